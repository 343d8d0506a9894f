// The constant data of the qualitative checklist: group titles, option
// names and the report text of each option.

#include "Domain/Model/QualitativoTabelas.h"

namespace {

// One row of the checklist table. The rows below fill it by position, in the declaration order
// nome, quantidade, opcoes, laudos, so reordering the fields changes what every row means;
// swapping opcoes and laudos would still compile and quietly exchange option names with report
// texts.
struct TGrupoTabela {
    // The group title returned by NomeDoGrupoQualitativo, such as "Margem Direita" for
    // gqMargemDireita.
    QString nome;
    // How many entries of opcoes are real options. Each row states it by hand rather than counting
    // the lists, so adding or removing an option needs this number changed too; for example,
    // "Distância entre Palos" lists the none-applies option plus nine names, giving 10.
    int quantidade;
    // A fixed array of 31 slots whatever the group size. Slots without an initializer are
    // value-initialized, so they hold null, empty QStrings: "Inclinação dos Palos" lists three
    // names, leaving slots 3 to 30 empty, while "Pressão e Qualidade do Traçado" is the only row
    // that fills all 31.
    TMyArray opcoes;
    // Report texts matched to opcoes by index, so slot i describes option i: in "Produtividade",
    // slot 3 is "Número de Palos Normal" and its text speaks of normal intelligence and work
    // capacity. The none-applies option gets QString() in slot 0, so it adds no text.
    // "Emotividade" departs from this pairing, listing nine options but only four texts.
    TMyArray laudos;
};

// Single access point to the table. Every public accessor below calls it, so whichever accessor
// runs first builds the table and no separate setup call or call order is needed. The array holds
// kGrupoQualitativoCount rows. More than 15 initializers fail to compile, while fewer would leave
// the trailing rows value-initialized with an empty title, a count of 0 and empty arrays.
const std::array<TGrupoTabela, kGrupoQualitativoCount> &Tabelas() {
    // The option, first in most groups, that none of the others applies;
    // its report text is empty.
    const QString nenhuma =
        QStringLiteral("Selecione esta opção caso nenhuma das alternativas abaixo seja válida");
    // A function-local static, so the language initializes it exactly once, on the first call,
    // even if several threads make that first call together; nenhuma is copied into the rows only
    // at that moment. The outer braces belong to std::array and the inner ones to its built-in
    // array. Rows must follow the order of TGrupoQualitativo because the accessors index by
    // ordinal. For example, gqDirecaoLinhas is 5, so the sixth row must be "Direção das Linhas",
    // placed before "Distância entre Linhas" just as in the enumeration.
    static const std::array<TGrupoTabela, kGrupoQualitativoCount> tabelas = {{
        {QStringLiteral("Produtividade"),
         6,
         {nenhuma, QStringLiteral("Lentidão com Palos Ordenados"),
          QStringLiteral("Lentidão com Palos Desordenados"),
          QStringLiteral("Número de Palos Normal"), QStringLiteral("Rapidez com Palos Ordenados"),
          QStringLiteral("Rapidez com Palos Desordenados")},
         {QString(),
          QStringLiteral("Indica atividade calma, reflexiva e prudente, com capacidade de ordenar "
                         "e classificar e boa observação."),
          QStringLiteral("Sugere, em geral, desorganização emocional, podendo indicar também "
                         "lentidão de compreensão e falta de iniciativa."),
          QStringLiteral("Indica inteligência e capacidade de trabalho dentro da normalidade. "
                         "Quanto maior a ordem dos palos, melhor a qualidade do trabalho."),
          QStringLiteral("Indica atividade, vivacidade, facilidade de adaptação e rapidez nas "
                         "decisões."),
          QStringLiteral("Sugere atividade desorganizada e precipitada, inconstância e pouco "
                         "controle emocional.")}},
        {QStringLiteral("Gráfico de Rendimento"),
         8,
         {nenhuma, QStringLiteral("Horizontal Equilibrado"), QStringLiteral("Horizontal Rígido"),
          QStringLiteral("Ascendente ou Crescente"), QStringLiteral("Descendente ou Decrescente"),
          QStringLiteral("Convexa ou Parabólica"), QStringLiteral("Côncava"),
          QStringLiteral("Irregular ou Oscilante")},
         {QString(),
          QStringLiteral("NOR entre 4 e 6 com produtividade mediana. Indica distribuição "
                         "organizada e uniforme do esforço ao longo da tarefa."),
          QStringLiteral("NOR entre 0 e 3 com produção média ou baixa. Sugere apego excessivo aos "
                         "detalhes e personalidade rígida."),
          QStringLiteral("NOR acima de 6. Indica cautela diante de uma tarefa nova e rendimento "
                         "que cresce à medida que a confiança aumenta."),
          QStringLiteral("NOR acima de 6. Indica cansaço, fadiga ou estresse, podendo sugerir "
                         "tendência depressiva."),
          QStringLiteral("NOR acima de 6. Indica impulso inicial que não se mantém, planejamento "
                         "deficiente e tendência a deixar tarefas inacabadas."),
          QStringLiteral("NOR acima de 6. Indica início elevado, perda de disposição no decorrer "
                         "da tarefa e recuperação à medida que ela avança."),
          QStringLiteral("NOR acima de 6. Indica ritmo de trabalho irregular, estresse, baixa "
                         "motivação e interferência de fatores emocionais.")}},
        {QStringLiteral("Distância entre Palos"),
         10,
         {nenhuma, QStringLiteral("Irregular ou desigual"),
          QStringLiteral("Diminuição Progressiva"), QStringLiteral("Aumento Progressivo"),
          QStringLiteral("Acentuada Irregularidade com Avanços Bruscos"),
          QStringLiteral("Agrupamento com Irregularidade nas Distâncias"),
          QStringLiteral("Agrupamento"), QStringLiteral("Agrupamento para Contagem"),
          QStringLiteral("Cruzamentos"), QStringLiteral("Contra-Impulso")},
         {QString(),
          QStringLiteral("Indica insegurança nas decisões, ambivalência e pouco planejamento do "
                         "tempo e das atividades."),
          QStringLiteral("Indica personalidade aberta e espontânea que tende a se conter."),
          QStringLiteral("Indica reserva inicial que se transforma em espontaneidade."),
          QStringLiteral("Indica impulsividade."),
          QStringLiteral("Indica pessoa impulsiva, conduzida mais pelo sentimento do que pela "
                         "razão."),
          QStringLiteral("Indica adaptação às dificuldades que surgem e afastamento do "
                         "convencional, podendo sugerir capacidade inventiva."),
          QStringLiteral("Indica facilidade com números e capacidade inventiva, ou agrupamento "
                         "feito para facilitar a contagem quando a atenção diminui."),
          QStringLiteral("Indica insegurança, indecisão e lentidão de pensamento. Quando "
                         "acentuados, sugerem estado confusional."),
          QStringLiteral("Pode indicar problemas neurológicos ou forte inibição.")}},
        {QStringLiteral("Inclinação dos Palos"),
         3,
         {nenhuma, QStringLiteral("Oscilante ou Mista"), QStringLiteral("Mudança de Inclinação")},
         {QString(),
          QStringLiteral("Indica capacidade de adaptação e diplomacia, ou ambivalência. Variações "
                         "leves sugerem sensibilidade e variações acentuadas sugerem dúvida."),
          QStringLiteral("A passagem da inclinação à direita para a vertical ou para a esquerda "
                         "indica espontaneidade contida. A passagem inversa indica reserva "
                         "inicial que se abre com o tempo.")}},
        {QStringLiteral("Tamanho dos Palos"),
         5,
         {nenhuma, QStringLiteral("Irregular"), QStringLiteral("Grandes e Pequenos Alternados"),
          QStringLiteral("Crescente"), QStringLiteral("Decrescente")},
         {QString(),
          QStringLiteral("Indica emotividade. Quando as variações são bruscas, sugere "
                         "impulsividade."),
          QStringLiteral("Indica insegurança quanto ao próprio valor e tentativas de impor a "
                         "própria vontade."),
          QStringLiteral("Com palos regulares, indica franqueza e expansividade. Caso contrário, "
                         "sugere falta de tato e exagero."),
          QStringLiteral("Indica pessoa analítica, perspicaz e diplomática, podendo sugerir "
                         "também dissimulação, ansiedade ou fadiga.")}},
        {QStringLiteral("Direção das Linhas"),
         8,
         {nenhuma, QStringLiteral("Rígida"), QStringLiteral("Irregular ou Desigual"),
          QStringLiteral("Côncava"), QStringLiteral("Convexa"),
          QStringLiteral("Serpentina ou Ondulante"), QStringLiteral("Sinuosa"),
          QStringLiteral("Em Forma de Leque")},
         {QString(),
          QStringLiteral("Indica ideias e conduta rígidas e formalismo, podendo sugerir traços "
                         "obsessivos."),
          QStringLiteral("Indica conflito interno, com euforia alternada com desânimo, e "
                         "insegurança."),
          QStringLiteral("Indica disposição perdida durante a tarefa e recuperada ao seu final, "
                         "sugerindo fadiga."),
          QStringLiteral("Indica início eufórico que não se mantém diante dos obstáculos reais e "
                         "projetos deixados inacabados."),
          QStringLiteral("Indica tato, flexibilidade e bom humor. Acompanhada de sinais "
                         "negativos, sugere inconstância."),
          QStringLiteral("Indica emotividade, inquietação e dificuldade com tarefas "
                         "organizadas."),
          QStringLiteral("Indica estresse, cansaço e propensão à fadiga, em geral de caráter "
                         "situacional.")}},
        {QStringLiteral("Distância entre Linhas"),
         5,
         {nenhuma, QStringLiteral("Linhas que se Tocam ou Sobrepostas"),
          QStringLiteral("Irregular"), QStringLiteral("Crescente"), QStringLiteral("Decrescente")},
         {QString(),
          QStringLiteral("Indica forte dificuldade em respeitar limites na relação com os outros "
                         "e comportamento invasivo."),
          QStringLiteral("Indica relacionamentos instáveis, com reserva alternada com "
                         "aproximação."),
          QStringLiteral("Indica facilidade no primeiro contato, que se torna formal e distante "
                         "com o tempo."),
          QStringLiteral("Indica cautela no primeiro contato, que se torna mais sociável com o "
                         "tempo.")}},
        {QStringLiteral("Margem Esquerda"),
         6,
         {nenhuma, QStringLiteral("Retilínea"), QStringLiteral("Irregular"),
          QStringLiteral("Crescente ou Alargando"), QStringLiteral("Decrescente ou Estreitando"),
          QStringLiteral("Ausência de Margem Esquerda")},
         {QString(), QStringLiteral("Indica rigidez, obediência às regras e pontualidade."),
          QStringLiteral("Indica falta de ordem e de disciplina e comportamento contraditório."),
          QStringLiteral("Indica necessidade crescente de independência e de autoafirmação, e "
                         "impaciência."),
          QStringLiteral("Indica introversão, pessimismo, pouca autoconfiança e inibição."),
          QStringLiteral("Indica pouca espontaneidade, desconfiança e retraimento. Sem margem "
                         "direita, sugere também possessividade.")}},
        {QStringLiteral("Margem Direita"),
         5,
         {nenhuma, QStringLiteral("Irregular"), QStringLiteral("Crescente ou Alargando"),
          QStringLiteral("Decrescente ou Estreitando"), QStringLiteral("Precipitada")},
         {QString(),
          QStringLiteral("Indica contato social instável e ansiedade para se adaptar e decidir."),
          QStringLiteral("Indica busca inicial de contato que dá lugar à reserva, sugerindo "
                         "imaturidade."),
          QStringLiteral("Indica indecisão e reserva que diminui com a familiaridade, com "
                         "adaptação lenta."),
          QStringLiteral("Indica agressividade, reações bruscas e iniciativa que desconsidera a "
                         "segurança.")}},
        {QStringLiteral("Pressão e Qualidade do Traçado"),
         31,
         {QStringLiteral("Forte"),
          QStringLiteral("Média ou normal"),
          QStringLiteral("Fraca, leve ou delicada"),
          QStringLiteral("Irregular"),
          QStringLiteral("Traços firmes e grossos que se mantém até o final do teste"),
          QStringLiteral("Traços firmes e grossos no início e que se tornam mais fracos durante "
                         "o teste"),
          QStringLiteral("Traços com pressão normal no início e que se tornam mais espessos e "
                         "firmes durante o teste"),
          QStringLiteral("Interrompida ou descontínua"),
          QStringLiteral("Traços firmes ou retos"),
          QStringLiteral("Traços frouxos, curvos ou brandos"),
          QStringLiteral("Traços côncavos"),
          QStringLiteral("Traços convexos"),
          QStringLiteral("Forte e reto"),
          QStringLiteral("Forte e curvo"),
          QStringLiteral("Médio e reto"),
          QStringLiteral("Médio e curvo"),
          QStringLiteral("Leve e reto"),
          QStringLiteral("Leve e curvo"),
          QStringLiteral("Retos com velocidade média e bom nível de organização"),
          QStringLiteral("Retos, bem ordenados e com lentidão"),
          QStringLiteral("Grossos e com lentidão"),
          QStringLiteral("Grossos, firmes e organizados"),
          QStringLiteral("Frouxos e terminados em ponta aguda"),
          QStringLiteral("Muito finos"),
          QStringLiteral("Inchados ou fusiformes"),
          QStringLiteral("Torcidos ou sinuosos"),
          QStringLiteral("Alternância entre retos e torcidos"),
          QStringLiteral("Terminam mais grossos"),
          QStringLiteral("Terminam em forma de ponta aguda"),
          QStringLiteral("Com pontas em forma de agulha ou punhal"),
          QStringLiteral("Com pontas engrossadas")},
         {QStringLiteral("Indica grande vigor e força física, pensamento concreto e energia."),
          QStringLiteral("Indica vitalidade, senso prático, persistência e energia equilibrada."),
          QStringLiteral("Indica pouca vitalidade, preferência por atividades intelectuais, "
                         "sensibilidade e insegurança."),
          QStringLiteral("Indica instabilidade, pouca persistência, humor variável e "
                         "impulsividade."),
          QStringLiteral("Indica excelente vitalidade e boa saúde."),
          QStringLiteral("Indica vitalidade que perde o ímpeto e facilidade para a fadiga."),
          QStringLiteral("Indica esforço crescente e tenacidade."),
          QStringLiteral("Pode indicar desequilíbrio neurovegetativo ou doença circulatória ou "
                         "respiratória. Esporádica, sugere nervosismo. Presente em todos os "
                         "tempos, pode ter caráter patológico."),
          QStringLiteral("Indica determinação, firmeza e energia bem canalizada."),
          QStringLiteral("Indica flexibilidade, falta de firmeza e tendência a ceder aos outros."),
          QStringLiteral("Indica aceitação dos outros, amabilidade e capacidade de adaptação."),
          QStringLiteral("Indica desconfiança, orgulho, oposição e intolerância."),
          QStringLiteral("Indica muita energia, expressa com facilidade, e forte vontade de "
                         "realização."),
          QStringLiteral("Indica boa energia mantida contida, o que gera desgaste."),
          QStringLiteral("Indica boa energia expressa com controle, e dinamismo."),
          QStringLiteral("Indica boa energia utilizada com dificuldade."),
          QStringLiteral("Indica energia moderada bem aproveitada, cansaço fácil e delicadeza."),
          QStringLiteral("Indica pouca energia, mal aproveitada, e baixo dinamismo."),
          QStringLiteral("Indica controle dinâmico, energia e resistência a influências "
                         "externas."),
          QStringLiteral("Indica lentidão, apego à rotina e conservadorismo."),
          QStringLiteral("Indica lentidão de pensamento e de ação, podendo sugerir indolência."),
          QStringLiteral("Indica forte tensão mantida sob controle. Quando irregulares, sugerem "
                         "descargas explosivas."),
          QStringLiteral("Indica fraqueza diante de problemas práticos e descontentamento."),
          QStringLiteral("Indica energia e vitalidade deficientes."),
          QStringLiteral("Constantes, indicam busca de prazeres físicos. Ocasionais, sugerem "
                         "desejos súbitos e violentos."),
          QStringLiteral("Indica tônus vital fraco, insegurança e pouca concentração."),
          QStringLiteral("Indica energia irregular e atitudes instáveis."),
          QStringLiteral("Indica emoção contida, com risco de descarga súbita."),
          QStringLiteral("Indica reações agressivas impulsivas e baixa tolerância à frustração."),
          QStringLiteral("Indica pouco autocontrole, combatividade e desejo de dominar."),
          QStringLiteral("Indica tensão acumulada e explosões descontroladas.")}},
        {QStringLiteral("Irregularidades do Traçado"),
         4,
         {nenhuma, QStringLiteral("Tremor Inicial"), QStringLiteral("Tremor Constante"),
          QStringLiteral("Tremor Acentuado")},
         {QString(),
          QStringLiteral("Indica reação emocional diante de situações novas, com medo e "
                         "insegurança."),
          QStringLiteral("Pode indicar sinais associados a distúrbios do sistema nervoso "
                         "central, ao uso de substâncias ou a doença neurológica."),
          QStringLiteral("Pode indicar lesões ou traumas neurológicos, crises emocionais intensas "
                         "ou lesões musculares.")}},
        {QStringLiteral("Outras Irregularidades"),
         8,
         {nenhuma, QStringLiteral("Palos Quebrados"), QStringLiteral("Laços"),
          QStringLiteral("Linhas Espelhadas"), QStringLiteral("Correções e Retoques"),
          QStringLiteral("Reforço da Linha"), QStringLiteral("Traçado Repassado"),
          QStringLiteral("Chaminés")},
         {QString(), QStringLiteral("Pode indicar problemas neurológicos."),
          QStringLiteral("Indica energia contida."),
          QStringLiteral("Indica rigidez mental. Quando aparecem apenas no início, sugerem "
                         "dificuldade de adaptação a situações novas."),
          QStringLiteral("Indica insegurança e insatisfação, às vezes agressividade."),
          QStringLiteral("Indica ansiedade."),
          QStringLiteral("Indica dificuldade para decidir e rigidez mental."),
          QStringLiteral("Pode indicar ansiedade ou angústia, desde que confirmada por outros "
                         "sinais.")}},
        {QStringLiteral("Organização ou Ordem"),
         5,
         {QStringLiteral("Muito Boa"), QStringLiteral("Boa"), QStringLiteral("Regular"),
          QStringLiteral("Ruim"), QStringLiteral("Muito Ruim")},
         {QStringLiteral("Indica trabalho excelente, ordenado e meticuloso, podendo sugerir "
                         "rigidez."),
          QStringLiteral("Indica trabalho cuidadoso e metódico, ideias claras e humor estável."),
          QStringLiteral("Indica qualidade média e pouco cuidado com a ordem e a apresentação."),
          QStringLiteral("Indica trabalho descuidado e sem método."),
          QStringLiteral("Indica falta de cuidado com a qualidade, a ordem e o método, com "
                         "necessidade de supervisão.")}},
        {QStringLiteral("Emotividade"),
         9,
         {nenhuma, QStringLiteral("Irregularidades da inclinação"),
          QStringLiteral("Irregularidades na pressão"),
          QStringLiteral("Irregularidades no tamanho"),
          QStringLiteral("Irregularidades na distância entre os palos"),
          QStringLiteral("Irregularidade generalizada em todos os traços"),
          QStringLiteral("Irregularidades nas distâncias entre linhas"),
          QStringLiteral("Irregularidades no alinhamento dos palos"),
          QStringLiteral("Presença de ganchos, brisados ou tremor")},
         {QStringLiteral("Emotividade - Muito Aumentada."),
          QStringLiteral("Emotividade - Aumentada."), QStringLiteral("Emotividade - Média."),
          QStringLiteral("Emotividade - Diminuída.")}},
        {QStringLiteral("Ganchos"),
         4,
         {QStringLiteral("Muito Aumentada"), QStringLiteral("Aumentada"), QStringLiteral("Média"),
          QStringLiteral("Diminuída")},
         {QStringLiteral("Indicativo de Agressividade Muito Aumentada."),
          QStringLiteral("Indicativo de Agressividade Aumentada."),
          QStringLiteral("Indicativo de Agressividade dentro da Média."),
          QStringLiteral("Indicativo de Agressividade Diminuída.")}},
    }};
    // Returns the static object itself, not a copy. It lives until static destruction at program
    // exit, so the references that OpcoesDoGrupo and LaudosDoGrupo pass on stay valid for the
    // whole run.
    return tabelas;
}

} // namespace

// Returns a copy of the row's title; for example, gqPressaoQualidade, ordinal 9, gives "Pressão e
// Qualidade do Traçado".
QString NomeDoGrupoQualitativo(TGrupoQualitativo grupo) {
    // std::array::at checks the ordinal against the 15 rows. The enumeration has the fixed
    // underlying type std::uint8_t, so a cast can produce any value up to 255. A value of 15 or
    // more throws std::out_of_range, a standard library exception rather than one of the program's
    // own E... kinds. The three other accessors index the same way.
    return Tabelas().at(grupo).nome;
}

// Reads the row's hand-written quantidade, which is the bound for reading OpcoesDoGrupo since that
// array always has 31 slots. For example, gqGanchos gives 4, so its options are slots 0 to 3,
// "Muito Aumentada" to "Diminuída", and slot 4 is already empty.
int QuantidadeDeOpcoesDoGrupo(TGrupoQualitativo grupo) {
    // Like the other accessors it goes through Tabelas, so it may be the call that builds the
    // whole table. Across the rows the result ranges from 3 ("Inclinação dos Palos") to 31
    // ("Pressão e Qualidade do Traçado").
    return Tabelas().at(grupo).quantidade;
}

// Returns a reference into the static table, so no copy of 31 strings is made. The caller gets the
// full fixed-size array, empty tail included, and only the first QuantidadeDeOpcoesDoGrupo slots
// are options. For gqOrganizacao that is five, "Muito Boa" to "Muito Ruim", with no none-applies
// entry in front.
const TMyArray &OpcoesDoGrupo(TGrupoQualitativo grupo) {
    // The same array object comes back on every call for a given group, so a caller may keep its
    // address as a PMyArray for as long as the table lives.
    return Tabelas().at(grupo).opcoes;
}

// Returns a reference into the same row as OpcoesDoGrupo, so option i and text i always come from
// one row. Where slot 0 is the none-applies option, its text is empty. "Pressão e Qualidade do
// Traçado", "Organização ou Ordem" and "Ganchos" have no such option, so each of their listed
// options has a text. For gqEmotividade the option count is 9 but only slots 0 to 3 hold text, so
// reading texts up to that count yields five empty strings.
const TMyArray &LaudosDoGrupo(TGrupoQualitativo grupo) {
    // Texts that name NOR ranges, as in "Gráfico de Rendimento", are fixed prose. Nothing here
    // checks a NOR value against the option chosen, and the text comes back the same whatever the
    // scores are.
    return Tabelas().at(grupo).laudos;
}
