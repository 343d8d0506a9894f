/*
 * Tests the qualitative-report checklist: the per-group tables of option names and report texts,
 * and the items built from them. A single-choice item stores the chosen index, while
 * multiple-choice items store a bit mask with one bit per option. Once an item is bound to an
 * answer list, marking writes that value as the group's answer, and PopularLaudo fills a list with
 * the report lines of the marked options. Invalid options and option counts throw
 * EOpcaoQualitativaInvalida and leave the item and the stored answers as they were.
 */
#include "Domain/Model/TLaudoQualitativoItemAbstract.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TLaudoQualitativo.h"
#include "Domain/Model/TLaudoQualitativoItemMultiplaEscolha.h"
#include "Domain/Model/TLaudoQualitativoItemPadrao.h"
#include "Domain/Model/TLaudoQualitativoOutrasIrregularidades.h"
#include "Domain/Model/TQualitativoLista.h"
#include "ExceptionMessage.h"

namespace {

// Text of option 0 in every group that has a none-applies option.
const QString kNenhuma =
    QStringLiteral("Selecione esta opção caso nenhuma das alternativas abaixo seja válida");

// Every group except these three opens with the none-applies option.
bool TemOpcaoNenhuma(TGrupoQualitativo g) {
    return g != gqPressaoQualidade && g != gqOrganizacao && g != gqGanchos;
}

// Printable, encodable in Windows-1252, and safe inside a CSV field.
bool TextoSeguro(const QString &texto) {
    // Rejects control characters, the 0x7F to 0x9F range, anything above 0xFF, double quotes and
    // semicolons.
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u > 0x7e && u < 0xa0) || u > 0xff || u == u'"' || u == u';')
            return false;
    }
    return true;
}

TEST(QualitativoTabelas, EveryGroupHasItsNamesAndTexts) {
    const struct {
        TGrupoQualitativo grupo;
        const char *titulo;
        int opcoes;
    } grupos[] = {
        {gqProdutividade, "Produtividade", 6},
        {gqGrafico, "Gráfico de Rendimento", 8},
        {gqDistanciaPalos, "Distância entre Palos", 10},
        {gqInclinacaoPalos, "Inclinação dos Palos", 3},
        {gqTamanhoPalos, "Tamanho dos Palos", 5},
        {gqDirecaoLinhas, "Direção das Linhas", 8},
        {gqDistanciaLinhas, "Distância entre Linhas", 5},
        {gqMargemEsquerda, "Margem Esquerda", 6},
        {gqMargemDireita, "Margem Direita", 5},
        {gqPressaoQualidade, "Pressão e Qualidade do Traçado", 31},
        {gqIrregularidade, "Irregularidades do Traçado", 4},
        {gqOutrasIrregularidades, "Outras Irregularidades", 8},
        {gqOrganizacao, "Organização ou Ordem", 5},
        {gqEmotividade, "Emotividade", 9},
        {gqGanchos, "Ganchos", 4},
    };
    // The list above must have one entry for each of the kGrupoQualitativoCount groups.
    ASSERT_EQ(kGrupoQualitativoCount, static_cast<int>(std::size(grupos)));
    for (const auto &g : grupos) {
        const std::string nome = g.titulo;
        EXPECT_EQ(QString::fromUtf8(g.titulo), NomeDoGrupoQualitativo(g.grupo));
        ASSERT_EQ(g.opcoes, QuantidadeDeOpcoesDoGrupo(g.grupo)) << nome;
        const TMyArray &opcoes = OpcoesDoGrupo(g.grupo);
        const TMyArray &laudos = LaudosDoGrupo(g.grupo);
        std::set<QString> distintas;
        // Every table has 31 entries. Options are non-empty exactly below the group's count, and
        // all of them are distinct. A report text exists for every real option except the
        // none-applies one, while Emotividade has texts only at its first four entries.
        for (int i = 0; i < 31; ++i) {
            const QString &opcao = opcoes[static_cast<std::size_t>(i)];
            const QString &laudo = laudos[static_cast<std::size_t>(i)];
            EXPECT_TRUE(TextoSeguro(opcao)) << nome << " option " << i;
            EXPECT_TRUE(TextoSeguro(laudo)) << nome << " text " << i;
            EXPECT_EQ(i < g.opcoes, !opcao.isEmpty()) << nome << " option " << i;
            if (i < g.opcoes)
                distintas.insert(opcao);
            bool temTexto = i < g.opcoes && !(i == 0 && TemOpcaoNenhuma(g.grupo));
            if (g.grupo == gqEmotividade)
                temTexto = i < 4; // the four level texts
            EXPECT_EQ(temTexto, !laudo.isEmpty()) << nome << " text " << i;
        }
        EXPECT_EQ(static_cast<std::size_t>(g.opcoes), distintas.size()) << nome;
        EXPECT_EQ(TemOpcaoNenhuma(g.grupo), opcoes[0] == kNenhuma) << nome;
    }
    EXPECT_EQ(QStringLiteral("Emotividade - Muito Aumentada."), LaudosDoGrupo(gqEmotividade)[0]);
    EXPECT_EQ(QStringLiteral("Emotividade - Diminuída."), LaudosDoGrupo(gqEmotividade)[3]);
    EXPECT_EQ(QStringLiteral("Linhas Espelhadas"), OpcoesDoGrupo(gqOutrasIrregularidades)[3]);
    EXPECT_EQ(QStringLiteral("Com pontas engrossadas"), OpcoesDoGrupo(gqPressaoQualidade)[30]);
}

// Builds an item of the given type from the group's shared tables, bound to no answer list.
template <typename TItem> std::unique_ptr<TItem> Item(TGrupoQualitativo grupo) {
    return std::make_unique<TItem>(grupo, QuantidadeDeOpcoesDoGrupo(grupo), OpcoesDoGrupo(grupo),
                                   LaudosDoGrupo(grupo));
}

// A checklist bound to an evaluation without answers.
struct Vinculado {
    // avaliacao is declared first, so it is built before laudo is bound to it and is destroyed
    // after laudo.
    TAvaliacao avaliacao;
    TLaudoQualitativo laudo;
    Vinculado() { laudo.DefinirAvaliacao(avaliacao); }
    TQualitativoLista &Respostas() { return avaliacao.Qualitativos(); }
};

QString Texto(TGrupoQualitativo g, int i) {
    return LaudosDoGrupo(g)[static_cast<std::size_t>(i)];
}
// For multiple-choice groups, each marked option adds this marker line followed by its text.
QString Marca(TGrupoQualitativo g, int i) {
    return QStringLiteral(">> ") + OpcoesDoGrupo(g)[static_cast<std::size_t>(i)];
}

using Passo = std::function<void(TLaudoQualitativoItemAbstract &)>;
// Steps run in order on one item, so a single case can mark, change and unmark.
Passo Ligar(int o) {
    return [o](TLaudoQualitativoItemAbstract &i) {
        i.LigarOpcao(o);
    };
}
Passo Desligar(int o) {
    return [o](TLaudoQualitativoItemAbstract &i) {
        i.DesligarOpcao(o);
    };
}
Passo Selecionar(int o) {
    return [o](TLaudoQualitativoItemAbstract &i) {
        i.SetOpcaoSelecionada(o);
    };
}

// Stands for no stored answer; no case expects -99 as a real value.
constexpr int kSemResposta = -99;

TEST(TLaudoQualitativoItem, MarkingWritesTheAnswerAndTheReportLines) {
    // Worked values: options 0 and 3 of other irregularities store 1 + 8 = 9, pressure option 30
    // stores 1 << 30, and setting 6 whole turns on bits 1 and 2. Unmarking a single choice, even
    // through another option, drops the answer. An emptied multiple choice keeps an answer of 0,
    // and option 0 marks the item but adds no lines.
    const struct {
        const char *name;
        TGrupoQualitativo grupo;
        std::vector<Passo> passos;
        int resposta; // kSemResposta: the group has no answer
        bool marcado;
        QStringList linhas;
    } cases[] = {
        {"single choice", gqProdutividade, {Ligar(3)}, 3, true, {Texto(gqProdutividade, 3)}},
        {"single choice changed",
         gqGrafico,
         {Ligar(3), Selecionar(7)},
         7,
         true,
         {Texto(gqGrafico, 7)}},
        {"single choice cleared",
         gqProdutividade,
         {Ligar(3), Desligar(3)},
         kSemResposta,
         false,
         {}},
        {"cleared through another option",
         gqMargemDireita,
         {Ligar(2), Desligar(4)},
         kSemResposta,
         false,
         {}},
        {"none applies", gqDirecaoLinhas, {Ligar(0)}, 0, true, {}},
        {"no none-applies option",
         gqOrganizacao,
         {Selecionar(4)},
         4,
         true,
         {Texto(gqOrganizacao, 4)}},
        {"hooks",
         gqGanchos,
         {Ligar(2)},
         2,
         true,
         {QStringLiteral("Indicativo de Agressividade dentro da Média.")}},
        {"other irregularities",
         gqOutrasIrregularidades,
         {Ligar(0), Ligar(3)},
         9,
         true,
         {Marca(gqOutrasIrregularidades, 3), Texto(gqOutrasIrregularidades, 3)}},
        {"other irregularities unmarked",
         gqOutrasIrregularidades,
         {Ligar(0), Ligar(3), Desligar(3)},
         1,
         true,
         {}},
        {"pressure",
         gqPressaoQualidade,
         {Ligar(3), Ligar(0)},
         9,
         true,
         {Marca(gqPressaoQualidade, 0), Texto(gqPressaoQualidade, 0), Marca(gqPressaoQualidade, 3),
          Texto(gqPressaoQualidade, 3)}},
        {"last pressure option",
         gqPressaoQualidade,
         {Ligar(30)},
         1 << 30,
         true,
         {Marca(gqPressaoQualidade, 30), Texto(gqPressaoQualidade, 30)}},
        {"multiple choice emptied", gqPressaoQualidade, {Ligar(5), Desligar(5)}, 0, false, {}},
        {"multiple choice set whole",
         gqOutrasIrregularidades,
         {Selecionar(6)},
         6,
         true,
         {Marca(gqOutrasIrregularidades, 1), Texto(gqOutrasIrregularidades, 1),
          Marca(gqOutrasIrregularidades, 2), Texto(gqOutrasIrregularidades, 2)}},
    };
    for (const auto &c : cases) {
        Vinculado v;
        TLaudoQualitativoItemAbstract &item = v.laudo.GetItems(c.grupo);
        for (const Passo &passo : c.passos)
            passo(item);
        const TQualitativo *resposta = v.Respostas().FindByGrupo(c.grupo);
        EXPECT_EQ(c.resposta, resposta ? resposta->ValorGrupo() : kSemResposta) << c.name;
        EXPECT_EQ(c.resposta == kSemResposta ? 0 : 1, v.Respostas().Count()) << c.name;
        EXPECT_EQ(c.marcado, item.Marcado()) << c.name;
        // The list starts with a stale line, which shows PopularLaudo replaces the contents rather
        // than appending. Laudo gives the same lines joined by CR.
        QStringList linhas = {QStringLiteral("antiga")};
        item.PopularLaudo(linhas);
        EXPECT_EQ(c.linhas, linhas) << c.name;
        EXPECT_EQ(c.linhas.join(QLatin1Char('\r')), item.Laudo()) << c.name;
    }
}

TEST(TLaudoQualitativoItem, SingleChoiceNamesAndTests) {
    auto item = Item<TLaudoQualitativoItemPadrao>(gqTamanhoPalos);
    // An unmarked single-choice item reports -1 and an empty name and text.
    EXPECT_EQ(-1, item->OpcaoSelecionada());
    EXPECT_EQ(QString(), item->NomeOpcaoSelecionada());
    EXPECT_EQ(QString(), item->Laudo());
    EXPECT_FALSE(item->OpcaoLigada(-1));
    item->LigarOpcao(4);
    EXPECT_EQ(QStringLiteral("Decrescente"), item->NomeOpcaoSelecionada());
    EXPECT_TRUE(item->OpcaoLigada(4));
    EXPECT_FALSE(item->OpcaoLigada(3));
    // GetNomeCompleto puts the given number and a parenthesis before the group name.
    EXPECT_EQ(QStringLiteral("5) Tamanho dos Palos"), item->GetNomeCompleto(5));
    QStringList opcoes = {QStringLiteral("antiga")};
    // PopularOpcoes also replaces the list, leaving exactly the group's five options.
    item->PopularOpcoes(opcoes);
    EXPECT_EQ((QStringList{kNenhuma, QStringLiteral("Irregular"),
                           QStringLiteral("Grandes e Pequenos Alternados"),
                           QStringLiteral("Crescente"), QStringLiteral("Decrescente")}),
              opcoes);
}

TEST(TLaudoQualitativoItem, InvalidOptionsChangeNeitherTheItemNorTheAnswers) {
    const struct {
        TGrupoQualitativo grupo;
        int opcao;
        const char *message;
    } cases[] = {
        {gqProdutividade, 6, "Opção 6 inválida para o grupo Qualitativo Produtividade."},
        {gqProdutividade, -1, "Opção -1 inválida para o grupo Qualitativo Produtividade."},
        {gqGanchos, 4, "Opção 4 inválida para o grupo Qualitativo Ganchos."},
        {gqPressaoQualidade, -1,
         "Opção -1 inválida para o grupo Qualitativo Pressão e Qualidade do Traçado."},
    };
    for (const auto &c : cases) {
        Vinculado v;
        TLaudoQualitativoItemAbstract &item = v.laudo.GetItems(c.grupo);
        TQualitativoLista &respostas = v.Respostas();
        // Option 1 is marked, and then the answer and the list are made clean. Any write by the
        // failing calls would therefore show up as dirt or as a changed answer.
        item.LigarOpcao(1);
        respostas.Items(0).SetIsDirty(false);
        respostas.SetIsDirty(false);
        EXPECT_EQ(QString::fromUtf8(c.message), ExceptionMessage<EOpcaoQualitativaInvalida>(
                                                    [&] { item.SetOpcaoSelecionada(c.opcao); }));
        // Marking rejects the same options as setting: -1, or an index equal to the count (6 for
        // Produtividade, 4 for Ganchos).
        EXPECT_THROW(item.LigarOpcao(c.opcao), EOpcaoQualitativaInvalida) << c.message;
        EXPECT_TRUE(item.OpcaoLigada(1)) << c.message;
        ASSERT_EQ(1, respostas.Count()) << c.message;
        EXPECT_FALSE(respostas.IsDirty()) << c.message;
        EXPECT_FALSE(respostas.Items(0).IsDirty()) << c.message;
    }
}

TEST(TLaudoQualitativoItem, AMultipleChoiceHasNoSingleSelectedName) {
    auto item = Item<TLaudoQualitativoItemMultiplaEscolha>(gqPressaoQualidade);
    // A multiple-choice item starts with mask 0, and with nothing marked it has no single name.
    EXPECT_EQ(0, item->OpcaoSelecionada());
    EXPECT_EQ(QString(), item->NomeOpcaoSelecionada());
    item->LigarOpcao(2);
    EXPECT_EQ(
        QStringLiteral("Existem mais de uma opção selecionada para o Teste de MultiplaEscolha."),
        ExceptionMessage<EOpcaoQualitativaInvalida>([&] { item->NomeOpcaoSelecionada(); }));
    // LigarOpcao(2) set bit 2, and option 34 reads that same bit because 34 mod 32 = 2.
    EXPECT_TRUE(item->OpcaoLigada(34)) << "option bits are taken modulo 32";
}

TEST(TLaudoQualitativoItem, AnUnboundItemChangesOnlyItself) {
    auto item = Item<TLaudoQualitativoItemPadrao>(gqMargemEsquerda);
    // Without an answer list the item still keeps its own state: option 5 as an index, and option
    // 7 of a mask item as 1 << 7 = 128.
    item->LigarOpcao(5);
    EXPECT_EQ(5, item->OpcaoSelecionada());
    item->DesligarOpcao(5);
    EXPECT_FALSE(item->Marcado());
    auto multipla = Item<TLaudoQualitativoOutrasIrregularidades>(gqOutrasIrregularidades);
    multipla->LigarOpcao(7);
    EXPECT_EQ(128, multipla->OpcaoSelecionada());
}

TEST(TLaudoQualitativoItem, ResetLeavesTheAnswersAlone) {
    TQualitativoLista respostas(nullptr);
    auto item = Item<TLaudoQualitativoItemPadrao>(gqIrregularidade);
    item->SetQualitativoLista(&respostas);
    item->LigarOpcao(2);
    // Reset clears only the item; the answer of 2 written earlier stays in the list.
    item->Reset();
    EXPECT_FALSE(item->Marcado());
    ASSERT_NE(nullptr, respostas.FindByGrupo(gqIrregularidade));
    EXPECT_EQ(2, respostas.FindByGrupo(gqIrregularidade)->ValorGrupo());
}

TEST(TLaudoQualitativoItem, OptionCountsOutsideTheTablesAreRefused) {
    const TMyArray &opcoes = OpcoesDoGrupo(gqGanchos);
    const TMyArray &laudos = LaudosDoGrupo(gqGanchos);
    // Counts of 0, -3 and 32 lie outside the 31-entry tables, and the constructor throws for each
    // of them.
    for (int quantidade : {0, -3, 32}) {
        EXPECT_EQ(
            QStringLiteral("Quantidade de opções %1 inválida para o grupo Qualitativo Ganchos.")
                .arg(quantidade),
            ExceptionMessage<EOpcaoQualitativaInvalida>(
                [&] { TLaudoQualitativoItemPadrao item(gqGanchos, quantidade, opcoes, laudos); }));
    }
}

} // namespace
