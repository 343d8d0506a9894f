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
    EXPECT_EQ(QStringLiteral("'Ana'|'52998224725'|NULL|'M'|'Ensino Médio Completo'|'Y'|'Nenhum'"),
              Sql(QStringLiteral("SELECT quote(Nome), quote(CPF), quote(Naturalidade), quote(Sexo), "
                                 "quote(GrauDeInstrucao), quote(UtilizaAlgumMedicamento), "
                                 "quote(MedicamentosUtilizados) FROM Candidato WHERE ID = %1;")
                      .arg(id)));
    EXPECT_EQ(
        QStringLiteral("'2023-12-31 23:59:58'|'I'|'N'|NULL|'C'|42|'N'|1|2|'SE'|'P'|4|-1|2|NULL|'06/123456'"),
        Sql(QStringLiteral("SELECT quote(DataAplicacaoDoTeste), quote(TipoAplicacao), "
                           "quote(CompreendeuAsIntrucoesDoTeste), quote(ComportamentoDuranteTeste), "
                           "quote(Status), NumeroLote, quote(Bloqueada), Grupo_ID, TipoTabelaProdutividade, "
                           "quote(TabelaRegiao), quote(TipoAnaliseGancho), GanchosSuperiorDireito, GanchosTotal, "
                           "GanchosT5, quote(MotivoAvaliacao), quote(CRP) FROM Avaliacao WHERE Candidato_ID = %1;")
                .arg(id)));
    EXPECT_EQ(QStringLiteral("100|51|1501|50|0|0|0|0|200"),
              Sql(QStringLiteral("SELECT MargemSuperiorX1, MargemSuperiorY1, MargemSuperiorX2, MargemSuperiorY2, "
                                 "MargemEsquerdaX1, MargemEsquerdaY1, MargemDireitaX2, MargemDireitaY2, DPI "
                                 "FROM FolhaDeTeste;")));
    EXPECT_EQ(QStringLiteral("3|10|21|301|21"), Sql(QStringLiteral("SELECT NumeroTempo, X1, Y1, X2, Y2 FROM "
                                                                   "ConjuntoDePalos;")));
    EXPECT_EQ(QStringLiteral("13|10|0|31|'Y'|'N'|'N'|'Y'"),
              Sql(QStringLiteral("SELECT X1, Y1, X2, Y2, quote(GanchoInferiorEsquerdo), quote(GanchoInferiorDireito), "
                                 "quote(GanchoSuperiorEsquerdo), quote(GanchoSuperiorDireito) FROM Palo;")));
    EXPECT_EQ(QStringLiteral("281|22|299|22"), Sql(QStringLiteral("SELECT X1, Y1, X2, Y2 FROM Hifen;")));
    EXPECT_EQ(QStringLiteral("4|3"), Sql(QStringLiteral("SELECT NumeroGrupo_ID, ValorGrupo FROM Qualitativo;")));

    const std::unique_ptr<TCandidato> lido = LoadTree(*FFacade, id);
    EXPECT_TRUE(lido->Equals(FCandidato.get()));
    EXPECT_EQ(QString(), lido->Naturalidade());
    const TAvaliacao &avaliacao = *lido->Avaliacao();
    EXPECT_TRUE(avaliacao.Equals(FCandidato->Avaliacao()));
    EXPECT_EQ(2, avaliacao.GanchosT5());
    const TFolhaDeTeste &folha = avaliacao.FolhasDeTeste()[0];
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
    EXPECT_TRUE(conjunto.Detectado()) << "read back, it keeps the strokes it was stored with";
    EXPECT_FALSE(FCandidato->Avaliacao()->FolhasDeTeste()[0].ConjuntoDePalosLista()[0].Detectado());
    EXPECT_EQ(QStringLiteral("3 (10, 21)-(301, 21)"), QStringLiteral("%1 (%2, %3)-(%4, %5)")
                                                          .arg(conjunto.Tempo())
                                                          .arg(conjunto.Reta().P1().X())
                                                          .arg(conjunto.Reta().P1().Y())
                                                          .arg(conjunto.Reta().P2().X())
                                                          .arg(conjunto.Reta().P2().Y()));
    const TPalo &palo = conjunto.Palos()[0];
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

TEST_F(RoundTrip, StoredValuesTheProgramNeverWritesAreReadOrRefusedByTheirRules) {
    struct Case {
        const char *Change;
        const char *Error;
    };
    const std::vector<Case> cases = {
        {"UPDATE Avaliacao SET TabelaRegiao = 'se', TipoAplicacao = 'c';", ""},
        {"UPDATE Candidato SET Sexo = ' M';", "Valor inválido para o campo Sexo: [ M]"},
        {"UPDATE Avaliacao SET Status = 'X';", "Valor inválido para o campo StatusAvaliacao: [X]"},
        {"UPDATE Avaliacao SET TipoAnaliseGancho = NULL;", "Valor inválido para o campo TipoAnaliseGancho: []"},
        {"UPDATE Avaliacao SET TipoTabelaProdutividade = 3;",
         "Valor inválido para o campo TipoTabelaProdutividade: [3]"},
        {"UPDATE Candidato SET GrauDeInstrucao = 'Doutorado';",
         "O candidato Ana tem um grau de instrução inválido: [Doutorado]."},
    };
    const QString original = Sql(QStringLiteral("SELECT * FROM Candidato JOIN Avaliacao;"));
    for (const Case &c : cases) {
        Sql(QStringLiteral("PRAGMA ignore_check_constraints = ON; %1").arg(QString::fromUtf8(c.Change)));
        QString error = QStringLiteral("<no exception>");
        try {
            const std::unique_ptr<TCandidato> lido = LoadTree(*FFacade, FCandidato->ID());
            EXPECT_EQ(rgSudeste, lido->Avaliacao()->TabelaRegiao()) << c.Change;
            EXPECT_EQ(taColetiva, lido->Avaliacao()->TipoAplicacao()) << c.Change;
        } catch (const EConvertError &e) {
            error = e.Message();
        } catch (const EAppBusinessException &e) {
            error = e.Message();
        }
        EXPECT_EQ(*c.Error == '\0' ? QStringLiteral("<no exception>") : QString::fromUtf8(c.Error), error) << c.Change;
        Sql(QStringLiteral("UPDATE Candidato SET Sexo = 'M', GrauDeInstrucao = 'Ensino Médio Completo'; "
                           "UPDATE Avaliacao SET Status = 'C', TipoAnaliseGancho = 'P', TipoTabelaProdutividade = 2;"));
    }
    Sql(QStringLiteral("UPDATE Avaliacao SET TabelaRegiao = 'SE', TipoAplicacao = 'I';"));
    EXPECT_EQ(original, Sql(QStringLiteral("SELECT * FROM Candidato JOIN Avaliacao;")));
}

} // namespace
