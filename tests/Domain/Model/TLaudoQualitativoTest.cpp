#include "Domain/Model/TLaudoQualitativo.h"

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TLaudoQualitativoItemEmotividade.h"
#include "Domain/Model/TLaudoQualitativoItemPadrao.h"
#include "Domain/Model/TLaudoQualitativoOutrasIrregularidades.h"
#include "Domain/Model/TQualitativoLista.h"
#include "ExceptionMessage.h"

namespace {

// Stores an answer as a loader does: clean, with a key.
void Armazenar(TAvaliacao &avaliacao, int id, int grupo, int valor) {
    // Create puts the new answer into the evaluation's list. SetIsDirty(false) comes last, after
    // SetID, so the answer looks stored and unchanged; the checks on dirty flags after binding
    // rely on this.
    TQualitativo &q = TQualitativo::Create(avaliacao.Qualitativos());
    q.SetNumeroGrupo(grupo);
    q.SetValorGrupo(valor);
    q.SetID(id);
    q.SetIsDirty(false);
}

// Marks option 1 of every group except hooks. Hooks is then the only group the completeness check
// can still find unmarked.
void MarcarTodosMenosGanchos(TLaudoQualitativo &laudo) {
    for (int g = 0; g < kGrupoQualitativoCount; ++g)
        if (g != gqGanchos)
            laudo.GetItems(static_cast<TGrupoQualitativo>(g)).LigarOpcao(1);
}

// Every item reports its own group and option count and starts unbound, with a null list. Three
// groups use specialised classes; all the others use the standard item.
TEST(TLaudoQualitativo, EachGroupHasItsItemClass) {
    const TLaudoQualitativo laudo;
    for (int g = 0; g < kGrupoQualitativoCount; ++g) {
        const auto grupo = static_cast<TGrupoQualitativo>(g);
        const TLaudoQualitativoItemAbstract &item = laudo.GetItems(grupo);
        EXPECT_EQ(grupo, item.Grupo());
        EXPECT_EQ(QuantidadeDeOpcoesDoGrupo(grupo), item.Count());
        EXPECT_EQ(nullptr, item.QualitativoLista());
        // True when the item is a TLaudoQualitativoItemPadrao. This is expected for every group
        // except pressure/quality, other irregularities and emotionality.
        const bool padrao = dynamic_cast<const TLaudoQualitativoItemPadrao *>(&item) != nullptr;
        EXPECT_EQ(grupo != gqPressaoQualidade && grupo != gqOutrasIrregularidades &&
                      grupo != gqEmotividade,
                  padrao)
            << g;
    }
    EXPECT_NE(nullptr, dynamic_cast<const TLaudoQualitativoOutrasIrregularidades *>(
                           &laudo.GetItems(gqOutrasIrregularidades)));
    EXPECT_NE(nullptr, dynamic_cast<const TLaudoQualitativoItemEmotividade *>(
                           &laudo.GetItems(gqEmotividade)));
    // Pressure/quality is at least a TLaudoQualitativoItemMultiplaEscolha, though not a standard
    // item.
    EXPECT_NE(nullptr, dynamic_cast<const TLaudoQualitativoItemMultiplaEscolha *>(
                           &laudo.GetItems(gqPressaoQualidade)));
}

TEST(TLaudoQualitativo, AnEvaluationWithoutAnswersShowsEveryItemUnmarked) {
    TAvaliacao avaliacao;
    TLaudoQualitativo laudo;
    EXPECT_EQ(QStringLiteral("Defina a Avaliação antes de chamar o método TodosEstaoMarcados."),
              ExceptionMessage<EAssertionFailed>([&] { laudo.TodosEstaoMarcados(); }));
    laudo.DefinirAvaliacao(avaliacao);
    for (int g = 0; g < kGrupoQualitativoCount; ++g) {
        const TLaudoQualitativoItemAbstract &item =
            laudo.GetItems(static_cast<TGrupoQualitativo>(g));
        const bool multipla =
            g == gqPressaoQualidade || g == gqOutrasIrregularidades || g == gqEmotividade;
        // Multiple-choice items report 0 when nothing is selected, while single-choice items
        // report -1.
        EXPECT_EQ(multipla ? 0 : -1, item.OpcaoSelecionada()) << g;
        EXPECT_FALSE(item.Marcado()) << g;
        EXPECT_EQ(&avaliacao.Qualitativos(), item.QualitativoLista()) << g;
    }
    EXPECT_FALSE(laudo.TodosEstaoMarcados());
    EXPECT_EQ(0, avaliacao.Qualitativos().Count());
}

// Binding shows the valid stored answers, skips invalid ones and leaves every answer and the list
// clean.
TEST(TLaudoQualitativo, StoredAnswersAreShownWithoutBeingWrittenBack) {
    TAvaliacao avaliacao;
    // For other irregularities the value is a bit set: 9 = 1 + 8 turns on options 0 and 3 and
    // leaves option 1 off.
    Armazenar(avaliacao, 1, gqOutrasIrregularidades, 9);
    Armazenar(avaliacao, 2, gqProdutividade, 3);
    // Group numbers outside the group range are skipped rather than raising.
    Armazenar(avaliacao, 3, 99, 1);                // not a group: ignored
    Armazenar(avaliacao, 4, -1, 1);                // not a group: ignored
    // 10 is one past the last index (0..9) of this group, so the item stays unmarked and Laudo is
    // empty.
    Armazenar(avaliacao, 5, gqDistanciaPalos, 10); // outside its 10 options
    Armazenar(avaliacao, 6, gqGanchos, -2);
    // For a multiple-choice group, a value of 0 has no bits set, so the item shows as unmarked.
    Armazenar(avaliacao, 7, gqPressaoQualidade, 0);
    // Cleared here so the IsDirty check after binding proves that binding does not set the list's
    // flag.
    avaliacao.Qualitativos().SetIsDirty(false);
    TLaudoQualitativo laudo;
    // Before binding, LigarOpcao only changes the item. The later check shows that
    // DefinirAvaliacao resets it anyway.
    laudo.GetItems(gqMargemDireita).LigarOpcao(2); // unbound: changes only the item
    laudo.DefinirAvaliacao(avaliacao);

    const TLaudoQualitativoItemAbstract &outras = laudo.GetItems(gqOutrasIrregularidades);
    EXPECT_TRUE(outras.OpcaoLigada(0));
    EXPECT_TRUE(outras.OpcaoLigada(3));
    EXPECT_FALSE(outras.OpcaoLigada(1));
    EXPECT_EQ(3, laudo.GetItems(gqProdutividade).OpcaoSelecionada());
    EXPECT_EQ(QStringLiteral("Número de Palos Normal"),
              laudo.GetItems(gqProdutividade).NomeOpcaoSelecionada());
    EXPECT_FALSE(laudo.GetItems(gqDistanciaPalos).Marcado());
    EXPECT_EQ(QString(), laudo.GetItems(gqDistanciaPalos).Laudo());
    EXPECT_FALSE(laudo.GetItems(gqGanchos).Marcado());
    EXPECT_FALSE(laudo.GetItems(gqPressaoQualidade).Marcado());
    EXPECT_FALSE(laudo.GetItems(gqMargemDireita).Marcado()) << "binding resets every item";

    // All seven answers stay in the list, including the skipped ones, and none of them becomes
    // dirty.
    EXPECT_EQ(7, avaliacao.Qualitativos().Count());
    EXPECT_FALSE(avaliacao.Qualitativos().IsDirty());
    for (const TQualitativo &q : avaliacao.Qualitativos())
        EXPECT_FALSE(q.IsDirty()) << q.NumeroGrupo();
}

// Once bound, LigarOpcao and DesligarOpcao write straight into the evaluation's answer list.
TEST(TLaudoQualitativo, MarkingThroughTheModelChangesTheEvaluationsAnswers) {
    TAvaliacao avaliacao;
    Armazenar(avaliacao, 8, gqIrregularidade, 1);
    TLaudoQualitativo laudo;
    laudo.DefinirAvaliacao(avaliacao);
    // Marking a group that has no answer creates one. It lands at index 0, ahead of the stored
    // irregularity answer, because the list is kept in group order.
    laudo.GetItems(gqProdutividade).LigarOpcao(3);
    const TQualitativo *produtividade = avaliacao.Qualitativos().FindByGrupo(gqProdutividade);
    ASSERT_NE(nullptr, produtividade);
    EXPECT_EQ(3, produtividade->ValorGrupo());
    EXPECT_EQ(&avaliacao.Qualitativos().Items(0), produtividade) << "kept in group order";
    // Unmarking the only selected option removes the answer. Because it had an ID, it moves to the
    // deleted list instead of being freed.
    laudo.GetItems(gqIrregularidade).DesligarOpcao(1);
    EXPECT_EQ(nullptr, avaliacao.Qualitativos().FindByGrupo(gqIrregularidade));
    EXPECT_EQ(1, avaliacao.Qualitativos().DeletedCount()) << "the stored answer waits for the save";

    // Rebinding resets every item, and later edits reach only the new evaluation. The first
    // evaluation keeps its single answer.
    TAvaliacao outra;
    laudo.DefinirAvaliacao(outra);
    EXPECT_FALSE(laudo.GetItems(gqProdutividade).Marcado());
    laudo.GetItems(gqGanchos).LigarOpcao(0);
    EXPECT_EQ(1, outra.Qualitativos().Count());
    EXPECT_EQ(1, avaliacao.Qualitativos().Count());
}

// The table gives, per hook analysis type, the expected completeness with every group but hooks
// marked. Only tagQualitativo makes the hooks group required.
TEST(TLaudoQualitativo, HooksCountOnlyWhenAssessedQualitatively) {
    const struct {
        TTipoAnaliseGancho tipo;
        bool semGanchos;
    } cases[] = {{tagNaoInformado, true},
                 {tagQualitativo, false},
                 {tagQuantitativoTotal, true},
                 {tagQuantitativoPorTipo, true},
                 {tagQuantitativoPorTempo, true}};
    for (const auto &c : cases) {
        TAvaliacao avaliacao;
        avaliacao.SetTipoAnaliseGancho(c.tipo);
        TLaudoQualitativo laudo;
        laudo.DefinirAvaliacao(avaliacao);
        MarcarTodosMenosGanchos(laudo);
        EXPECT_EQ(c.semGanchos, laudo.TodosEstaoMarcados()) << c.tipo;
        // Marking hooks completes the report for every type. Clearing the emotionality option
        // marked earlier makes it incomplete again.
        laudo.GetItems(gqGanchos).LigarOpcao(3);
        EXPECT_TRUE(laudo.TodosEstaoMarcados()) << c.tipo;
        laudo.GetItems(gqEmotividade).DesligarOpcao(1);
        EXPECT_FALSE(laudo.TodosEstaoMarcados()) << c.tipo;
    }
}

// The emotionality level depends on how many signs (options 1..8) are marked. rgLegado uses one
// table and every other region uses a second, stricter one.
TEST(TLaudoQualitativo, EmotionalityLevelFollowsTheRegionsThresholds) {
    const QString diminuida = QStringLiteral("Emotividade - Diminuída.");
    const QString media = QStringLiteral("Emotividade - Média.");
    const QString aumentada = QStringLiteral("Emotividade - Aumentada.");
    const QString muito = QStringLiteral("Emotividade - Muito Aumentada.");
    // Level for n = 0..8 signs marked (n = 0: only the none-applies option).
    const QString legado[] = {diminuida, diminuida, media,     media, media,
                              media,     aumentada, aumentada, muito};
    // With the regional table, four signs already give Aumentada, where the older table still
    // gives Média.
    const QString regional[] = {diminuida, media, media, media, aumentada,
                                muito,     muito, muito, muito};
    for (TRegiao regiao : {rgLegado, rgGeral, rgSul, rgNorte}) {
        for (int n = 0; n <= 8; ++n) {
            TAvaliacao avaliacao;
            avaliacao.SetTabelaRegiao(regiao);
            TLaudoQualitativo laudo;
            laudo.DefinirAvaliacao(avaliacao);
            auto &item =
                dynamic_cast<TLaudoQualitativoItemEmotividade &>(laudo.GetItems(gqEmotividade));
            EXPECT_EQ(regiao, item.Regiao());
            // Before any option is turned on, the item yields no text.
            EXPECT_EQ(QString(), item.Laudo()) << "nothing marked";
            // Option 0 is turned on in every run, so n = 0 still produces a level line.
            item.LigarOpcao(0);
            for (int opcao = 1; opcao <= n; ++opcao)
                item.LigarOpcao(opcao);
            const QString esperado = regiao == rgLegado ? legado[n] : regional[n];
            QStringList linhas;
            // PopularLaudo appends exactly one line, equal to what Laudo returns.
            item.PopularLaudo(linhas);
            EXPECT_EQ(QStringList{esperado}, linhas)
                << EnumName(regiao).toStdString() << " n=" << n;
            EXPECT_EQ(esperado, item.Laudo());
        }
    }
}

// Without a bound evaluation, or with a list whose evaluation is null, Regiao falls back to
// rgLegado.
TEST(TLaudoQualitativo, AnUnboundEmotionalityItemUsesTheOlderTable) {
    TLaudoQualitativo laudo;
    auto &item = dynamic_cast<TLaudoQualitativoItemEmotividade &>(laudo.GetItems(gqEmotividade));
    EXPECT_EQ(rgLegado, item.Regiao());
    TQualitativoLista semAvaliacao(nullptr);
    item.SetQualitativoLista(&semAvaliacao);
    EXPECT_EQ(rgLegado, item.Regiao());
    // Four signs select the older table's Média. The stored value 30 = 2 + 4 + 8 + 16 holds the
    // bits of options 1 to 4.
    for (int opcao = 1; opcao <= 4; ++opcao)
        item.LigarOpcao(opcao);
    EXPECT_EQ(QStringLiteral("Emotividade - Média."), item.Laudo());
    EXPECT_EQ(30, semAvaliacao.FindByGrupo(gqEmotividade)->ValorGrupo());
}

} // namespace
