/*
 * Saves one candidate tree through the facade, checks each stored column with SQL, then reads the
 * tree back with LoadTree and compares. The second test writes values the program never writes
 * straight into the rows and loads the tree. It then checks which unknown value ends up on the
 * candidate or its evaluation, and that saving that tree fails without touching the rows. Each
 * case restores the fixture's stored values, so the next case starts from the same rows and the
 * final snapshot must match the first.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "ExceptionMessage.h"
#include "MainDatabase.h"

namespace {

// One candidate tree holding every value form once: codes, flags, blank and
// filled optional texts, dates, a table type, hook counts, a margin, a set,
// a stroke with two hooks, a hyphen and one answer, all with fractional
// coordinates.
class RoundTrip : public MainDatabase {
protected:
    // Naturalidade is set to blanks to show that blank text is stored as NULL. Coordinates end in
    // .4, .5 or .6 to show rounding. Values never set, such as GanchosTotal and the left and right
    // margins, keep their defaults.
    RoundTrip() : FCandidato(NewCandidato(QStringLiteral("Ana"))) {
        RemoveDemonstrationRows();
        FCandidato->SetSexo(sMasculino);
        FCandidato->SetNaturalidade(QStringLiteral("   "));
        FCandidato->SetUtilizaAlgumMedicamento(true);
        FCandidato->SetMedicamentosUtilizados(QStringLiteral("Nenhum"));
        TAvaliacao &avaliacao = *FCandidato->Avaliacao();
        avaliacao.SetDataAplicacaoDoTeste(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
        avaliacao.SetTipoAplicacao(taIndividual);
        avaliacao.SetStatus(saCompleta);
        avaliacao.SetTabelaRegiao(rgSudeste);
        avaliacao.SetTipoAnaliseGancho(tagQuantitativoPorTipo);
        avaliacao.SetTipoTabelaQuantitativa(ttqSexo);
        avaliacao.SetGanchosSuperiorDireito(4);
        avaliacao.SetGanchosT5(2);
        avaliacao.SetNumeroLote(42);
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
        folha.SetSequencia(1);
        folha.SetNomeArquivo(QStringLiteral("F0000001 - S00001.jpg"));
        folha.SetDPI(200);
        folha.MargemSuperior().SetCoordenadas(100.4, 50.5, 1500.6, 49.5);
        TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
        conjunto.SetTempo(3);
        conjunto.Reta().SetCoordenadas(10.4, 20.6, 300.5, 21.2);
        TPalo &palo = TPalo::Create(conjunto.Palos());
        palo.RetaPalo().SetCoordenadas(12.5, 10.49, 0.4, 30.5);
        palo.SetGanchoInferiorEsquerdo(true);
        palo.SetGanchoSuperiorDireito(true);
        THifen::Create(conjunto.HifenLista()).Reta().SetCoordenadas(280.5, 21.5, 299.4, 21.5);
        avaliacao.Qualitativos().DefinirValorGrupo(4, 3);
        SaveTree(*FFacade, *FCandidato);
    }

    std::unique_ptr<TCandidato> FCandidato;
};

TEST_F(RoundTrip, EachValueIsStoredInItsFormAndReadBackEqual) {
    const int id = FCandidato->ID();
    // The blank Naturalidade is stored as NULL and the flag as 'Y'; CPF and schooling are the
    // values NewCandidato set.
    EXPECT_EQ(QStringLiteral("'Ana'|'52998224725'|NULL|'M'|'Ensino Médio Completo'|'Y'|'Nenhum'"),
              Sql(QStringLiteral("SELECT quote(Nome), quote(CPF), quote(Naturalidade), quote(Sexo), "
                                 "quote(GrauDeInstrucao), quote(UtilizaAlgumMedicamento), "
                                 "quote(MedicamentosUtilizados) FROM Candidato WHERE ID = %1;")
                      .arg(id)));
    // taIndividual is stored as 'I', saCompleta as 'C', rgSudeste as 'SE', tagQuantitativoPorTipo
    // as 'P' and ttqSexo as 2 in TipoTabelaProdutividade. GanchosTotal, never set, is -1, and the
    // date is stored as text to the second.
    EXPECT_EQ(
        QStringLiteral("'2023-12-31 23:59:58'|'I'|'N'|NULL|'C'|42|'N'|1|2|'SE'|'P'|4|-1|2|NULL|'06/123456'"),
        Sql(QStringLiteral("SELECT quote(DataAplicacaoDoTeste), quote(TipoAplicacao), "
                           "quote(CompreendeuAsIntrucoesDoTeste), quote(ComportamentoDuranteTeste), "
                           "quote(Status), NumeroLote, quote(Bloqueada), Grupo_ID, TipoTabelaProdutividade, "
                           "quote(TabelaRegiao), quote(TipoAnaliseGancho), GanchosSuperiorDireito, GanchosTotal, "
                           "GanchosT5, quote(MotivoAvaliacao), quote(CRP) FROM Avaliacao WHERE Candidato_ID = %1;")
                .arg(id)));
    // Coordinates are stored as whole numbers rounded half away from zero: 50.5 gives 51, 49.5
    // gives 50, 100.4 gives 100 and 1500.6 gives 1501. Unset margins are 0.
    EXPECT_EQ(QStringLiteral("100|51|1501|50|0|0|0|0|200"),
              Sql(QStringLiteral("SELECT MargemSuperiorX1, MargemSuperiorY1, MargemSuperiorX2, MargemSuperiorY2, "
                                 "MargemEsquerdaX1, MargemEsquerdaY1, MargemDireitaX2, MargemDireitaY2, DPI "
                                 "FROM FolhaDeTeste;")));
    EXPECT_EQ(QStringLiteral("3|10|21|301|21"), Sql(QStringLiteral("SELECT NumeroTempo, X1, Y1, X2, Y2 FROM "
                                                                   "ConjuntoDePalos;")));
    // 12.5 gives 13, 10.49 gives 10 and 0.4 gives 0. Each hook flag is stored as 'Y' or 'N' text.
    EXPECT_EQ(QStringLiteral("13|10|0|31|'Y'|'N'|'N'|'Y'"),
              Sql(QStringLiteral("SELECT X1, Y1, X2, Y2, quote(GanchoInferiorEsquerdo), quote(GanchoInferiorDireito), "
                                 "quote(GanchoSuperiorEsquerdo), quote(GanchoSuperiorDireito) FROM Palo;")));
    EXPECT_EQ(QStringLiteral("281|22|299|22"), Sql(QStringLiteral("SELECT X1, Y1, X2, Y2 FROM Hifen;")));
    // DefinirValorGrupo(4, 3) becomes one Qualitativo row for group 4 with value 3.
    EXPECT_EQ(QStringLiteral("4|3"), Sql(QStringLiteral("SELECT NumeroGrupo_ID, ValorGrupo FROM Qualitativo;")));

    const std::unique_ptr<TCandidato> lido = LoadTree(*FFacade, id);
    EXPECT_TRUE(lido->Equals(FCandidato.get()));
    // Read back, the NULL becomes an empty string, not the three blanks that were set.
    EXPECT_EQ(QString(), lido->Naturalidade());
    const TAvaliacao &avaliacao = *lido->Avaliacao();
    EXPECT_TRUE(avaliacao.Equals(FCandidato->Avaliacao()));
    EXPECT_EQ(2, avaliacao.GanchosT5());
    const TFolhaDeTeste &folha = avaliacao.FolhasDeTeste()[0];
    // The loaded margins hold the rounded whole numbers, not the fractions set in memory.
    EXPECT_EQ(QStringLiteral("(100, 51)-(1501, 50) (0, 0)-(0, 0)"),
              QStringLiteral("(%1, %2)-(%3, %4) (%5, %6)-(%7, %8)")
                  .arg(folha.MargemSuperior().P1().X())
                  .arg(folha.MargemSuperior().P1().Y())
                  .arg(folha.MargemSuperior().P2().X())
                  .arg(folha.MargemSuperior().P2().Y())
                  .arg(folha.MargemDireita().P1().X())
                  .arg(folha.MargemDireita().P1().Y())
                  .arg(folha.MargemDireita().P2().X())
                  .arg(folha.MargemDireita().P2().Y()));
    const TConjuntoDePalos &conjunto = folha.ConjuntoDePalosLista()[0];
    // Detectado is true on the loaded set but false on the one built in memory.
    EXPECT_TRUE(conjunto.Detectado()) << "read back, it keeps the strokes it was stored with";
    EXPECT_FALSE(FCandidato->Avaliacao()->FolhasDeTeste()[0].ConjuntoDePalosLista()[0].Detectado());
    EXPECT_EQ(QStringLiteral("3 (10, 21)-(301, 21)"), QStringLiteral("%1 (%2, %3)-(%4, %5)")
                                                          .arg(conjunto.Tempo())
                                                          .arg(conjunto.Reta().P1().X())
                                                          .arg(conjunto.Reta().P1().Y())
                                                          .arg(conjunto.Reta().P2().X())
                                                          .arg(conjunto.Reta().P2().Y()));
    const TPalo &palo = conjunto.Palos()[0];
    // The four hook flags print as 1 or 0 in lower-left, lower-right, upper-left, upper-right
    // order, giving 1001.
    EXPECT_EQ(QStringLiteral("13 10 0 31 1001"), QStringLiteral("%1 %2 %3 %4 %5%6%7%8")
                                                     .arg(palo.x1())
                                                     .arg(palo.y1())
                                                     .arg(palo.x2())
                                                     .arg(palo.y2())
                                                     .arg(palo.GanchoInferiorEsquerdo())
                                                     .arg(palo.GanchoInferiorDireito())
                                                     .arg(palo.GanchoSuperiorEsquerdo())
                                                     .arg(palo.GanchoSuperiorDireito()));
    EXPECT_EQ(1, conjunto.HifenLista().Count());
    EXPECT_EQ(3, avaliacao.Qualitativos().FindByGrupo(4)->ValorGrupo());
}

// A value the program never writes is read by its rule when the rule knows
// it; otherwise the row is still read whole, the unknown value is kept on
// its entity as stored (its property keeps what it had) and the entity is
// never written back over the row.
TEST_F(RoundTrip, StoredValuesTheProgramDoesNotKnowAreKeptAsReadAndNeverWrittenBack) {
    struct Case {
        const char *Change;
        // "<entity>.<column>: [<text>]" of the value kept, empty for none.
        const char *Invalido;
    };
    // Case one uses lower-case 'se' and 'c', which are accepted and leave no unknown value. The
    // other cases store a value no rule accepts: ' M' with its leading space, an unknown schooling
    // text, the codes 'X', 3 and 'SUL', and NULL, which is recorded with empty text.
    const std::vector<Case> cases = {
        {"UPDATE Avaliacao SET TabelaRegiao = 'se', TipoAplicacao = 'c';", ""},
        {"UPDATE Candidato SET Sexo = ' M';", "Candidato.Sexo: [ M]"},
        {"UPDATE Candidato SET GrauDeInstrucao = 'Doutorado';", "Candidato.GrauDeInstrucao: [Doutorado]"},
        {"UPDATE Avaliacao SET TipoAplicacao = 'X';", "Avaliacao.TipoAplicacao: [X]"},
        {"UPDATE Avaliacao SET Status = 'X';", "Avaliacao.Status: [X]"},
        {"UPDATE Avaliacao SET TipoTabelaProdutividade = 3;", "Avaliacao.TipoTabelaProdutividade: [3]"},
        {"UPDATE Avaliacao SET TabelaRegiao = 'SUL';", "Avaliacao.TabelaRegiao: [SUL]"},
        {"UPDATE Avaliacao SET TipoAnaliseGancho = NULL;", "Avaliacao.TipoAnaliseGancho: []"},
    };
    // This snapshot of both rows joined is compared once every case has been restored.
    const QString original = Sql(QStringLiteral("SELECT * FROM Candidato JOIN Avaliacao;"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Change);
        Sql(QStringLiteral("PRAGMA ignore_check_constraints = ON; %1").arg(QString::fromUtf8(c.Change)));
        const QString alterado = Sql(QStringLiteral("SELECT * FROM Candidato JOIN Avaliacao;"));

        const std::unique_ptr<TCandidato> lido = LoadTree(*FFacade, FCandidato->ID());
        const TAvaliacao &avaliacao = *lido->Avaliacao();
        QString invalido;
        // At most one unknown value is expected per case, from either the candidate or the
        // evaluation, so appending both gives a single entry.
        if (const TValorInvalido *valor = lido->ValorInvalido())
            invalido = QStringLiteral("Candidato.%1: [%2]").arg(valor->Coluna, valor->Texto);
        if (const TValorInvalido *valor = avaliacao.ValorInvalido())
            invalido += QStringLiteral("Avaliacao.%1: [%2]").arg(valor->Coluna, valor->Texto);
        EXPECT_EQ(QString::fromUtf8(c.Invalido), invalido);
        // The other columns are read all the same; the unknown one keeps the
        // property's value from before the read.
        EXPECT_EQ(QStringLiteral("Ana"), lido->Nome());
        EXPECT_EQ(QDate(2023, 12, 31), avaliacao.DataAplicacaoDoTeste().date());
        const bool sexoInvalido =
            lido->ValorInvalido() != nullptr && lido->ValorInvalido()->Coluna == QStringLiteral("Sexo");
        // When Sexo is the unknown column, the loaded candidate holds sNaoInformado; otherwise 'M'
        // is read as sMasculino.
        EXPECT_EQ(sexoInvalido ? sNaoInformado : sMasculino, lido->Sexo());
        EXPECT_EQ(2, avaliacao.GanchosT5());

        // The save attempt runs only when an unknown value was found. In case one a save would
        // succeed and write the rows.
        if (!invalido.isEmpty()) {
            lido->SetNome(QStringLiteral("Ana Lima"));
            lido->Avaliacao()->SetNumeroLote(43);
            // Both the name and the lot are changed, yet neither row may change, even when only
            // one of the two entities holds the unknown value.
            const QString mensagem = ExceptionMessage<EDBError>([&] { SaveTree(*FFacade, *lido); });
            EXPECT_TRUE(mensagem.contains(QStringLiteral("tem um valor inválido em"))) << mensagem.toStdString();
            EXPECT_EQ(alterado, Sql(QStringLiteral("SELECT * FROM Candidato JOIN Avaliacao;")));
        }
        // This puts back every column the cases change, in the fixture's stored forms.
        Sql(QStringLiteral("UPDATE Candidato SET Sexo = 'M', GrauDeInstrucao = 'Ensino Médio Completo'; "
                           "UPDATE Avaliacao SET Status = 'C', TipoAnaliseGancho = 'P', TipoTabelaProdutividade = 2, "
                           "TabelaRegiao = 'SE', TipoAplicacao = 'I';"));
    }
    EXPECT_EQ(original, Sql(QStringLiteral("SELECT * FROM Candidato JOIN Avaliacao;")));
}

} // namespace
