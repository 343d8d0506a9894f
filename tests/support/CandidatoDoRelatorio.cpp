/*
 * Builds a fully populated examinee for report tests: identification fields, an evaluation with
 * fixed dates and hook counts by position, a marked sheet, a result filled by hand and an answer
 * in every qualitative group. It also supplies a sample interpretation text. The result is filled
 * independently of the sheet geometry, for services that do not measure.
 */
#include "CandidatoDoRelatorio.h"

#include <array>

#include <QDateTime>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TLaudoQualitativo.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TResultadoAvaliacao.h"

namespace {

// Gives each interval a productivity, three sizes, three slants and a stroke distance, then fills
// the line and margin series. For example, interval 1 gets 112, sizes 6.3, 8.45 and 5.15, and
// slants 89, 91.5 and 86.25.
void PreencherResultado(TResultadoAvaliacao &resultado) {
    const std::array<int, 5> produtividade{112, 125, 131, 128, 119};
    for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t) {
        resultado.AddProdutividade(t, produtividade[static_cast<std::size_t>(t - 1)]);
        for (double tamanho : {6.2 + t * 0.1, 8.45, 5.1 + t * 0.05})
            resultado.AddTamanho(t, tamanho);
        for (double inclinacao : {88.0 + t, 91.5, 86.25})
            resultado.AddInclinacao(t, inclinacao);
        // The stroke distance is 2.35 times the productivity, so interval 1 gets 263.2.
        resultado.AddDistanciaEntrePalos(t, 2.35 * produtividade[static_cast<std::size_t>(t - 1)]);
    }
    for (double d : {9.8, 10.25, 11.1})
        resultado.AddDistanciaEntreLinhasEsquerda(d);
    for (double d : {10.4, 9.95})
        resultado.AddDistanciaEntreLinhasDireita(d);
    for (double m : {14.2, 15.35, 13.9})
        resultado.AddMargemEsquerda(m);
    for (double m : {8.1, 7.65})
        resultado.AddMargemDireita(m);
    for (double d : {1.5, -0.75, 2.25})
        resultado.AddDirecaoDaLinha(d);
    // Top margins 12.5 and 14.0 average 13.25, a value that needs rounding when printed with one
    // decimal.
    resultado.SetMargemSuperior(1, 12.5);
    resultado.SetMargemSuperior(2, 14.0);
    // These counts by position match the 4, 3, 2 and 1 set on the evaluation in
    // NovoCandidatoDoRelatorio.
    resultado.AddGanchosPorTipo(vSuperior, hEsquerdo, 4);
    resultado.AddGanchosPorTipo(vSuperior, hDireito, 3);
    resultado.AddGanchosPorTipo(vInferior, hEsquerdo, 2);
    resultado.AddGanchosPorTipo(vInferior, hDireito, 1);
}

// One sheet at 200 dpi with its three margins and, for each interval, two
// rows of strokes of varied sizes and slants, the second ending in the time
// mark: what the sheet measurement reads.
void MarcarFolha(TAvaliacao &avaliacao) {
    constexpr int kLinhasPorTempo = 2;
    // Strokes per row in each interval: the productivity rises and falls.
    constexpr std::array<int, 5> kPalosPorLinha{21, 24, 25, 23, 20};
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
    folha.SetSequencia(1);
    folha.SetNomeArquivo(QStringLiteral("F%1 - S00001.jpg").arg(avaliacao.NumeroFolhaAsString()));
    folha.SetDPI(200);
    folha.MargemEsquerda().SetCoordenadas(150, 100, 150, 2400);
    folha.MargemDireita().SetCoordenadas(1537, 100, 1537, 2400);
    // The top margin rises 2 px across the sheet, so it is not exactly horizontal.
    folha.MargemSuperior().SetCoordenadas(150, 180, 1537, 182);
    for (int linha = 0; linha < 5 * kLinhasPorTempo; ++linha) {
        // Ten rows sit 200 px apart with baselines from 300 to 2100, each starting 7 px further
        // right. Rows 0 and 1 belong to interval 1 and rows 8 and 9 to interval 5.
        const int base = 300 + linha * 200;
        const int inicio = 180 + 7 * linha;
        const int tempo = linha / kLinhasPorTempo + 1;
        const int palos = kPalosPorLinha[static_cast<std::size_t>(tempo - 1)];
        TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
        conjunto.SetTempo(tempo);
        // The base line length assumes 48 px per stroke, while the actual step below is 44 to 50
        // px.
        conjunto.Reta().SetCoordenadas(inicio - 10, base - 40, inicio + palos * 48, base - 40);
        int x = inicio;
        for (int p = 0; p < palos; ++p) {
            // Heights run from 55 to 83 px and tops lean up to 8 px. For example, the first stroke
            // of row 0 is 55 high and leans -2, so its top sits 8 px left.
            const int altura = 55 + (7 * p + 5 * linha) % 29;
            const int inclinacao = (p + linha) % 5 - 2;
            TPalo::Create(conjunto.Palos()).SetCoordenadas(x + 4 * inclinacao, base - altura, x, base);
            x += 44 + (p + linha) % 7;
        }
        if (linha % kLinhasPorTempo == kLinhasPorTempo - 1)
            THifen::Create(conjunto.HifenLista()).Reta().SetCoordenadas(x, base - 40, x + 30, base - 40);
    }
}

// Answers through a TLaudoQualitativo bound to the evaluation. Every group first gets option 1,
// then productivity is set to 3, the graph to 0, and the other irregularities to the bit set of
// options 1 and 3 (value 10).
void PreencherRespostas(TAvaliacao &avaliacao) {
    TLaudoQualitativo laudo;
    laudo.DefinirAvaliacao(avaliacao);
    for (int g = 0; g < kGrupoQualitativoCount; ++g)
        laudo.GetItems(static_cast<TGrupoQualitativo>(g)).SetOpcaoSelecionada(1);
    laudo.GetItems(gqProdutividade).SetOpcaoSelecionada(3);
    laudo.GetItems(gqGrafico).SetOpcaoSelecionada(0);
    laudo.GetItems(gqOutrasIrregularidades).SetOpcaoSelecionada((1 << 1) | (1 << 3));
}

} // namespace

std::unique_ptr<TCandidato> NovoCandidatoDoRelatorio() {
    auto candidato = std::make_unique<TCandidato>();
    candidato->SetNome(QStringLiteral("Joana Exemplo da Silva"));
    candidato->SetCPF(QStringLiteral("529.982.247-25"));
    candidato->SetIdade(34);
    candidato->SetSexo(sFeminino);
    candidato->SetNaturalidade(QStringLiteral("Belo Horizonte"));
    candidato->SetGrauDeInstrucao(QStringLiteral("Ensino Superior Completo"));
    candidato->SetUtilizaAlgumMedicamento(true);
    candidato->SetMedicamentosUtilizados(QStringLiteral("Controle da pressão arterial"));

    TAvaliacao &avaliacao = TAvaliacao::Create(*candidato);
    avaliacao.SetNumeroLote(12);
    avaliacao.SetNumeroFolha(345);
    avaliacao.SetDataAplicacaoDoTeste(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    avaliacao.SetDataInclusao(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    avaliacao.SetTipoAplicacao(taIndividual);
    avaliacao.SetMotivoAvaliacao(QStringLiteral("Obtenção da CNH"));
    avaliacao.SetComportamentoDuranteTeste(QStringLiteral("Tranquilo e atento às instruções"));
    avaliacao.SetNomeAvaliador(QStringLiteral("Carla Avaliadora"));
    avaliacao.SetPsicologoResponsavel(QStringLiteral("Paulo Responsável"));
    avaliacao.SetCRP(QStringLiteral("04/12345"));
    avaliacao.SetTabelaRegiao(rgSudeste);
    // With hooks analysed by position, the four positional counts below are the ones a
    // classification by type reads, as FakeLaudoService does.
    avaliacao.SetTipoAnaliseGancho(tagQuantitativoPorTipo);
    avaliacao.SetGanchosSuperiorEsquerdo(4);
    avaliacao.SetGanchosSuperiorDireito(3);
    avaliacao.SetGanchosInferiorEsquerdo(2);
    avaliacao.SetGanchosInferiorDireito(1);
    MarcarFolha(avaliacao);
    PreencherResultado(avaliacao.ResultadoAvaliacao());
    PreencherRespostas(avaliacao);
    return candidato;
}

// A fixed text of about three report lines, so that layout tests see a realistic wrap.
QString TextoDeClassificacaoTipico() {
    return QStringLiteral(
        "Indica um desempenho situado na faixa média da população de referência, compatível com um ritmo "
        "de trabalho regular e com a capacidade de manter o esforço ao longo da tarefa, sem sinais de "
        "fadiga acentuada ou de oscilações que mereçam atenção especial na interpretação.");
}
