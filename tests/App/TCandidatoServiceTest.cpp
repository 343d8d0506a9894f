/*
 * Runs TCandidatoService against the fixture's real services and database: saving and loading a
 * candidate's evaluation tree, the status a save gives it, the order of its SQL writes, and reuse
 * of stroke rows. It also covers saves and deletes that fail part way or meet another program's
 * lock, rows holding unknown stored values, searches by group tree, and reopening the database.
 * SqlWrites records each statement on the connection as a verb and a table, and Descrever and Dump
 * snapshot the objects and the database. Many checks compare snapshots taken before and after.
 */
#include "App/TCandidatoService.h"

#include <chrono>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "App/TGrupoService.h"
#include "App/TUtilityService.h"
#include "ArvoreDoCandidato.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TGrupos.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "ExceptionMessage.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "RealServices.h"
#include "SqlWrites.h"
#include "TestFiles.h"
#include "TravaDoBanco.h"

namespace {

class TCandidatoServiceTest : public testing::Test {
protected:
    TCandidatoService &Service() { return FService; }

    // The evaluation's sheets with an image file each, as step 2 leaves them.
    void GravarImagens(const TCandidato &candidato) {
        // Each placeholder image's bytes include the sheet's file name, so no two files are alike
        // and an image comparison shows which one changed.
        for (const TFolhaDeTeste &folha : candidato.Avaliacao()->FolhasDeTeste())
            WriteFileBytes(FBanco.Imagem(folha.NomeArquivo()),
                           "jpeg " + folha.NomeArquivo().toUtf8());
    }

    // A new sheet whose image file is written when its row is inserted, as
    // step 2 writes it.
    TFolhaDeTeste &NovaFolhaComImagem(TCandidato &candidato, const QString &nome) {
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(candidato.Avaliacao()->FolhasDeTeste());
        // The sequence follows the highest one already in the evaluation, so the new sheet sorts
        // after the existing ones.
        folha.SetSequencia(candidato.Avaliacao()->FolhasDeTeste().GetMaxSequencia() + 1);
        folha.SetNomeArquivo(nome);
        // The image is written from the insert callback, so its file appears only while the save
        // writes the sheet's row, inside the save's transaction.
        folha.SetOnInsert([this](TAbstractObject *sender) {
            // A reference dynamic_cast throws std::bad_cast if the sender is not a sheet.
            const auto &nova = dynamic_cast<const TFolhaDeTeste &>(*sender);
            FService.GravarImagemDaFolha(nova, "jpeg nova");
        });
        return folha;
    }

    // The database without the key counters, which deletions leave behind.
    QString DumpSemSequencias() const {
        // The sqlite_sequence counters keep growing after deletions, so they are stripped before
        // comparing a dump taken before an insert and delete with one taken after.
        static const QRegularExpression sequencia(
            QStringLiteral("INSERT INTO sqlite_sequence[^\\n]*\\n"));
        return FBanco.Dump().remove(sequencia);
    }

    // Every entry of the evaluations folder, hidden ones too.
    QStringList NomesDasImagens() const {
        return QDir(FBanco.Pasta.FilePath(QStringLiteral("Avaliacoes")))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    RealServices FBanco;
    // Declared after FBanco so that FBanco is built first and its members can be passed in.
    TCandidatoService FService{FBanco.Facade, FBanco.Configuracao, FBanco.Logger,
                               std::make_shared<TOperacoesDeArquivo>()};
};

// Each case spoils one part of a complete tree and expects an incomplete status. Loading the tree
// back by ID must describe the same objects, whatever the status.
TEST_F(TCandidatoServiceTest, SavesTheStatusTheTreeEarnsAndLoadsTheTreeBack) {
    const struct {
        const char *nome;
        std::function<void(TAvaliacao &)> alterar;
        TStatusAvaliacao status;
    } casos[] = {
        {"complete", [](TAvaliacao &) {}, saCompleta},
        {"no right margin",
         [](TAvaliacao &a) { a.FolhasDeTeste().First().MargemDireita().Clear(); }, saIncompleta},
        {"no top margin", [](TAvaliacao &a) { a.FolhasDeTeste().First().MargemSuperior().Clear(); },
         saIncompleta},
        {"an interval without strokes",
         [](TAvaliacao &a) { a.FolhasDeTeste().First().ConjuntoDePalosLista().Delete(4); },
         saIncompleta},
        {"thirteen answers", [](TAvaliacao &a) { a.Qualitativos().ExcluirValorGrupo(0); },
         saIncompleta},
        {"no sheet", [](TAvaliacao &a) { a.FolhasDeTeste().Clear(); }, saIncompleta},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto candidato = CandidatoCompleto(QString::fromUtf8(c.nome));
        // Set index 4 is the fifth interval, and removing the answer of group 0 leaves thirteen
        // answers, as the case names say.
        c.alterar(*candidato->Avaliacao());
        Service().Save(*candidato);
        EXPECT_EQ(c.status, candidato->Avaliacao()->Status());

        const auto carregado = Service().Load(candidato->ID());
        EXPECT_EQ(Descrever(*candidato), Descrever(*carregado));
    }
    // The first two informational log lines are the save's start and end.
    EXPECT_EQ((QStringList{QStringLiteral("Salvando o Candidato..."),
                           QStringLiteral("Candidato salvo.")}),
              FBanco.Logger->TextsAt(FakeLogger::lvInfo).mid(0, 2));
}

// Sheet number 12 is taken by the first save, and 0 is shared by two saves without complaint.
TEST_F(TCandidatoServiceTest, ASheetNumberUsedByAnotherEvaluationStopsTheSaveBeforeWriting) {
    auto primeiro = CandidatoCompleto(QStringLiteral("Ana"), 12);
    Service().Save(*primeiro);
    // Sheet number 0 is never looked up.
    auto semNumero1 = CandidatoCompleto(QStringLiteral("Bia"), 0);
    auto semNumero2 = CandidatoCompleto(QStringLiteral("Cris"), 0);
    Service().Save(*semNumero1);
    Service().Save(*semNumero2);

    auto repetido = CandidatoCompleto(QStringLiteral("Duda"), 12);
    const QString antes = FBanco.Dump();
    EXPECT_EQ(QStringLiteral("O Numero da Folha [12] já foi utilizado em outro teste. Favor "
                             "trocar o número da folha"),
              ExceptionMessage<EAppBusinessException>([&] { Service().Save(*repetido); }));
    // The refusal comes before any write: the dump is unchanged and the new candidate's ID stays
    // -1.
    EXPECT_EQ(antes, FBanco.Dump());
    EXPECT_EQ(-1, repetido->ID());

    // Its own number does not count against the evaluation itself.
    primeiro->SetNome(QStringLiteral("Ana Maria"));
    EXPECT_NO_THROW(Service().Save(*primeiro));
}

// A tree of two sheets of two sets, two strokes and a hyphen each, and one answer.
std::unique_ptr<TCandidato> ArvorePequena() {
    auto candidato = NewCandidato(QStringLiteral("Eva"));
    AddSheets(*candidato->Avaliacao(), 2, 2, 2);
    candidato->Avaliacao()->Qualitativos().DefinirValorGrupo(gqGrafico, 1);
    return candidato;
}

// Inserts run parent before child: candidate, evaluation, then for each sheet, each set followed
// by its two strokes and its hyphen, with the answer last.
TEST_F(TCandidatoServiceTest, WritesParentsBeforeChildrenAndDeletesChildrenBeforeParents) {
    const auto candidato = ArvorePequena();
    SqlWrites sql(FBanco.Connection->Connection().Handle());
    Service().Save(*candidato);
    QStringList esperado{QStringLiteral("BEGIN"), QStringLiteral("INSERT Candidato"),
                         QStringLiteral("INSERT Avaliacao")};
    for (int folha = 0; folha < 2; ++folha) {
        esperado.append(QStringLiteral("INSERT FolhaDeTeste"));
        for (int conjunto = 0; conjunto < 2; ++conjunto)
            esperado.append({QStringLiteral("INSERT ConjuntoDePalos"),
                             QStringLiteral("INSERT Palo"), QStringLiteral("INSERT Palo"),
                             QStringLiteral("INSERT Hifen")});
    }
    esperado.append({QStringLiteral("INSERT Qualitativo"), QStringLiteral("COMMIT")});
    EXPECT_EQ(esperado, sql.Writes());

    // The second sheet, a set and a hyphen of the first, an answer replaced.
    TAvaliacao &avaliacao = *candidato->Avaliacao();
    TFolhaDeTeste &primeira = avaliacao.FolhasDeTeste().First();
    primeira.ConjuntoDePalosLista().First().HifenLista().Delete(0);
    primeira.ConjuntoDePalosLista().Delete(1);
    avaliacao.FolhasDeTeste().Delete(1);
    avaliacao.Qualitativos().ExcluirValorGrupo(gqGrafico);
    avaliacao.Qualitativos().DefinirValorGrupo(gqGrafico, 2);
    sql.Clear();
    Service().Save(*candidato);
    const QString xPalo = QStringLiteral("DELETE Palo");
    const QString xHifen = QStringLiteral("DELETE Hifen");
    const QString xConjunto = QStringLiteral("DELETE ConjuntoDePalos");
    // The trace of the deletes: the hyphen removed by itself comes first. Then each deleted set
    // goes with its strokes and hyphen before the set row; that is one set of the first sheet and
    // both sets of the second sheet. Then comes the sheet row, and the replaced answer is deleted
    // and inserted rather than updated.
    EXPECT_EQ(
        (QStringList{QStringLiteral("BEGIN"), xHifen, xPalo, xPalo, xHifen, xConjunto, xPalo, xPalo,
                     xHifen, xConjunto, xPalo, xPalo, xHifen, xConjunto,
                     QStringLiteral("DELETE FolhaDeTeste"), QStringLiteral("DELETE Qualitativo"),
                     QStringLiteral("INSERT Qualitativo"), QStringLiteral("COMMIT")}),
        sql.Writes());
    // A committed save empties the lists of deleted items.
    EXPECT_EQ(0, avaliacao.FolhasDeTeste().DeletedCount());
    EXPECT_EQ(0, primeira.ConjuntoDePalosLista().DeletedCount());
    EXPECT_EQ(Descrever(*candidato), Descrever(*Service().Load(candidato->ID())));
}

TEST_F(TCandidatoServiceTest, ANewStrokeTakesOverTheRowOfTheStrokeRemovedLast) {
    const struct {
        const char *nome;
        int removidos;
        int updates;
        int deletes;
    } casos[] = {{"one removed, one added", 1, 1, 0}, {"two removed, one added", 2, 1, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto candidato = NewCandidato(QString::fromUtf8(c.nome));
        AddSheets(*candidato->Avaliacao(), 1, 1, 4);
        Service().Save(*candidato);
        TPalos &palos =
            candidato->Avaliacao()->FolhasDeTeste().First().ConjuntoDePalosLista().First().Palos();
        // The first stroke's ID is kept because, with one removal, that row is the one reused;
        // with two removals it is the row deleted.
        const int primeiro = palos.First().ID();
        int removidoPorUltimo = -1;
        for (int i = 0; i < c.removidos; ++i) {
            removidoPorUltimo = palos.First().ID();
            palos.Delete(0);
        }
        TPalo &novo = TPalo::Create(palos);
        novo.SetCoordenadas(500, 190, 502, 215);

        // Created after the first save, so only the second save's writes are counted.
        SqlWrites sql(FBanco.Connection->Connection().Handle());
        Service().Save(*candidato);
        EXPECT_EQ(removidoPorUltimo, novo.ID());
        EXPECT_EQ(0, sql.Count(QStringLiteral("INSERT Palo")));
        EXPECT_EQ(c.updates, sql.Count(QStringLiteral("UPDATE Palo")));
        EXPECT_EQ(c.deletes, sql.Count(QStringLiteral("DELETE Palo")));
        EXPECT_EQ(0, palos.DeletedCount());
        // The row of the other removed stroke is gone; the new stroke's row holds its line.
        EXPECT_EQ(
            c.removidos == 2 ? QStringLiteral("0") : QStringLiteral("1"),
            FBanco.Sql(QStringLiteral("SELECT COUNT(*) FROM Palo WHERE ID = %1;").arg(primeiro)));
        EXPECT_EQ(
            QStringLiteral("500|190|502|215"),
            FBanco.Sql(
                QStringLiteral("SELECT X1, Y1, X2, Y2 FROM Palo WHERE ID = %1;").arg(novo.ID())));
    }
}

struct CausaDeFalha {
    const char *nome;
    // Makes the save fail at its very end, and gives the message expected.
    std::function<QString(RealServices &)> provocar;
    // Undoes whatever the provoking function set up, so the retry can succeed.
    std::function<void(RealServices &)> remover;
};

void PrintTo(const CausaDeFalha &causa, std::ostream *os) {
    *os << causa.nome;
}

// Runs the failing-save test once for each cause given to INSTANTIATE_TEST_SUITE_P.
class SaveQueFalhaTest : public TCandidatoServiceTest,
                         public testing::WithParamInterface<CausaDeFalha> {};

// A stored, incomplete tree changed in every way a save handles, so that it
// becomes complete: a removed sheet with its image, a new sheet whose image
// is written during the save, a stroke that takes over a removed stroke's
// row, a new set, a new name, the missing answer. The save fails at its end;
// the database, the images and the objects (status included) are as they
// were before it, and the same save succeeds once the cause is gone.
TEST_P(SaveQueFalhaTest, LeavesDatabaseImagesAndObjectsAsTheyWereAndSucceedsOnRetry) {
    auto candidato = CandidatoCompleto(QStringLiteral("Eva"));
    TAvaliacao &avaliacao = *candidato->Avaliacao();
    // Adds a second sheet, which is the one removed below.
    AddSheets(avaliacao, 1, 1, 3);
    // Removing the answer makes the stored tree incomplete, so a status change on the failed save
    // would show in the object snapshot.
    avaliacao.Qualitativos().ExcluirValorGrupo(gqGrafico);
    Service().Save(*candidato);
    ASSERT_EQ(saIncompleta, avaliacao.Status());
    GravarImagens(*candidato);
    // The name is read before the deletion, because the index no longer reaches that sheet
    // afterwards.
    const QString removida = avaliacao.FolhasDeTeste()[1].NomeArquivo();

    candidato->SetNome(QStringLiteral("Eva Lima"));
    avaliacao.FolhasDeTeste().Delete(1);
    TConjuntoDePalosLista &conjuntos = avaliacao.FolhasDeTeste().First().ConjuntoDePalosLista();
    // Deleting a stroke and then creating one lets the new stroke take over the deleted stroke's
    // row.
    conjuntos.First().Palos().Delete(1);
    TPalo::Create(conjuntos.First().Palos()).SetCoordenadas(700, 190, 701, 210);
    TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(conjuntos);
    conjunto.SetTempo(2);
    conjunto.Reta().SetCoordenadas(100, 600, 1500, 601);
    TPalo::Create(conjunto.Palos()).SetCoordenadas(300, 590, 301, 610);
    TFolhaDeTeste &nova = NovaFolhaComImagem(*candidato, QStringLiteral("F0000001 - S00003.jpg"));
    nova.MargemEsquerda().SetCoordenadas(90, 100, 90, 2000);
    nova.MargemDireita().SetCoordenadas(1520, 100, 1520, 2000);
    avaliacao.Qualitativos().DefinirValorGrupo(gqGrafico, 2);

    const QString mensagem = GetParam().provocar(FBanco);
    const QString banco = FBanco.Dump();
    const QStringList imagens = FBanco.Imagens();
    const QStringList objetos = Descrever(*candidato);

    // Any EException is accepted, so a trigger error and a file error are checked the same way.
    EXPECT_EQ(mensagem, ExceptionMessage<EException>([&] { Service().Save(*candidato); }));
    EXPECT_EQ(banco, FBanco.Dump());
    EXPECT_EQ(imagens, FBanco.Imagens());
    EXPECT_EQ(objetos, Descrever(*candidato));

    // After the cause is gone, the very same objects are saved again, with nothing rebuilt.
    GetParam().remover(FBanco);
    Service().Save(*candidato);
    EXPECT_EQ(saCompleta, avaliacao.Status());
    EXPECT_FALSE(QFile::exists(FBanco.Imagem(removida)));
    // Only the kept first sheet's image and the new sheet's image remain; the removed sheet's
    // image is gone.
    EXPECT_EQ((QStringList{QStringLiteral("F0000001 - S00001.jpg"),
                           QStringLiteral("F0000001 - S00003.jpg")}),
              NomesDasImagens());

    // What a fresh connection reads is what the objects hold.
    const auto conexao = FBanco.Db.Connection();
    conexao->Connect();
    TCandidatoService outro(std::make_shared<TDAOFacade>(conexao), FBanco.Configuracao,
                            FBanco.Logger, std::make_shared<TOperacoesDeArquivo>());
    EXPECT_EQ(Descrever(*candidato), Descrever(*outro.Load(candidato->ID())));
}

// Another program holding the database, by an exclusive transaction or by a
// read that keeps the save from committing: a save that still finds it
// locked after the connection's wait fails as a business error and changes
// nothing, in the database or in the objects; a lock that goes within the
// wait is waited for, and the save succeeds.
TEST_F(TCandidatoServiceTest, ASaveWaitsForAnotherProgramsLockAndChangesNothingWhenItOutlastsTheWait) {
    // Two ways another program can hold the database: an exclusive transaction, or an open read
    // transaction that blocks the save's commit.
    const QString inicios[] = {QStringLiteral("BEGIN EXCLUSIVE;"),
                               QStringLiteral("BEGIN; SELECT count(*) FROM Candidato;")};
    int numeroFolha = 0;
    for (const QString &inicio : inicios) {
        SCOPED_TRACE(inicio.toStdString());
        // A distinct sheet number for each pass keeps the second pass's save from being refused as
        // a repeated number.
        auto candidato = CandidatoCompleto(QStringLiteral("Eva"), ++numeroFolha);
        Service().Save(*candidato);
        candidato->SetNome(QStringLiteral("Eva Lima"));
        AddSheets(*candidato->Avaliacao(), 1, 1, 2);
        const QString banco = FBanco.Dump();
        const QStringList objetos = Descrever(*candidato);

        // A 100 ms wait is shorter than the lock held below, so the save gives up.
        FBanco.Connection->Connection().SetEsperaPorBloqueio(std::chrono::milliseconds(100));
        {
            const TravaDoBanco trava(FBanco.Db.Path(), inicio);
            EXPECT_EQ(QStringLiteral("O banco de dados está em uso por outro programa. Nada foi gravado; tente "
                                     "salvar novamente em alguns instantes."),
                      ExceptionMessage<EAppBusinessException>([&] { Service().Save(*candidato); }));
        }
        EXPECT_EQ(banco, FBanco.Dump());
        EXPECT_EQ(objetos, Descrever(*candidato));

        // The default wait must outlast the 300 ms lock below for the save to succeed, which is
        // what this step checks.
        FBanco.Connection->Connection().SetEsperaPorBloqueio(SqliteConnection::kEsperaPorBloqueio);
        {
            const TravaDoBanco trava(FBanco.Db.Path(), inicio, std::chrono::milliseconds(300));
            Service().Save(*candidato);
        }
        EXPECT_EQ(QStringLiteral("Eva Lima"),
                  FBanco.Sql(QStringLiteral("SELECT Nome FROM Candidato WHERE ID = %1;").arg(candidato->ID())));
        EXPECT_EQ(Descrever(*candidato), Descrever(*Service().Load(candidato->ID())));
    }
}

// Rows holding a value the program does not know (a schooling text, a code)
// are listed among the others with everything else read; opening one is
// refused with a message naming the examinee, the column and the value, the
// log names the row and the column, and nothing stored is rewritten. Such a
// row can still be deleted.
TEST_F(TCandidatoServiceTest, ARowWithAnUnknownStoredValueIsListedButNotOpenedAndNothingIsRewritten) {
    const struct {
        const char *Nome;
        const char *Alterar;
        const char *Tabela;
        const char *Coluna;
        const char *Texto;
    } casos[] = {
        {"Bia", "UPDATE Candidato SET GrauDeInstrucao = 'Mestrado' WHERE ID = %1;", "Candidato", "GrauDeInstrucao",
         "Mestrado"},
        {"Cris", "UPDATE Candidato SET Sexo = 'X' WHERE ID = %1;", "Candidato", "Sexo", "X"},
        {"Duda", "UPDATE Avaliacao SET TabelaRegiao = 'SUL' WHERE Candidato_ID = %1;", "Avaliacao", "TabelaRegiao",
         "SUL"},
    };
    auto ana = CandidatoCompleto(QStringLiteral("Ana"));
    Service().Save(*ana);
    QList<int> ids;
    for (const auto &caso : casos) {
        auto candidato = CandidatoCompleto(QString::fromUtf8(caso.Nome));
        Service().Save(*candidato);
        ids << candidato->ID();
        FBanco.Sql(QStringLiteral("PRAGMA ignore_check_constraints = ON; ") +
                   QString::fromUtf8(caso.Alterar).arg(candidato->ID()));
    }
    const QString banco = FBanco.Dump();

    TCandidatos candidatos;
    Service().FindAll(candidatos, TCandidatosOrderBy::cobOrderByNome, TCandidatosAvaliacaoFilter::cfTodos);
    QStringList listados;
    for (const TCandidato &candidato : candidatos) {
        // The unknown value may sit on the candidate or on its evaluation, and the candidate's is
        // looked at first.
        const TValorInvalido *valor = candidato.ValorInvalido() != nullptr ? candidato.ValorInvalido()
                                                                          : candidato.Avaliacao()->ValorInvalido();
        listados << candidato.Nome() + QLatin1Char('/') + candidato.CPF() +
                        (valor != nullptr ? QLatin1Char('/') + valor->Coluna : QString());
    }
    // The Exemplo rows are already in the test database. Every row is listed in name order, and
    // rows with an unknown value carry its column.
    EXPECT_EQ((QStringList{QStringLiteral("Ana/52998224725"), QStringLiteral("Bia/52998224725/GrauDeInstrucao"),
                           QStringLiteral("Cris/52998224725/Sexo"), QStringLiteral("Duda/52998224725/TabelaRegiao"),
                           QStringLiteral("Exemplo 1/52998224725"), QStringLiteral("Exemplo 2/11144477735")}),
              listados);

    QStringList erros;
    for (int i = 0; i < ids.size(); ++i) {
        const auto &caso = casos[i];
        SCOPED_TRACE(caso.Nome);
        EXPECT_EQ(QStringLiteral("A avaliação de %1 tem um valor inválido em %2: [%3]. Ela não pode ser aberta.")
                      .arg(QString::fromUtf8(caso.Nome), QString::fromUtf8(caso.Coluna),
                           QString::fromUtf8(caso.Texto)),
                  ExceptionMessage<EAppBusinessException>([&] { Service().Load(ids[i]); }));
        // The log names the row of the table that holds the bad value: the candidate's ID, or the
        // ID of the evaluation found by its candidate.
        const int linha = QString::fromUtf8(caso.Tabela) == QStringLiteral("Candidato")
                              ? ids[i]
                              : FBanco.Sql(QStringLiteral("SELECT ID FROM Avaliacao WHERE Candidato_ID = %1;")
                                               .arg(ids[i]))
                                    .toInt();
        erros << QStringLiteral("O registro [%1] da tabela %2 tem um valor inválido na coluna %3: [%4].")
                     .arg(QString::number(linha), QString::fromUtf8(caso.Tabela), QString::fromUtf8(caso.Coluna),
                          QString::fromUtf8(caso.Texto));
    }
    EXPECT_EQ(erros, FBanco.Logger->TextsAt(FakeLogger::lvError));
    // Loading the invalid rows wrote nothing back to the database.
    EXPECT_EQ(banco, FBanco.Dump());

    // ids[1] is Cris, whose row holds an unknown Sexo value, and it is still deleted.
    Service().DeleteById(ids[1]);
    EXPECT_EQ(QStringLiteral("Ana\nBia\nDuda\nExemplo 1\nExemplo 2"),
              FBanco.Sql(QStringLiteral("SELECT Nome FROM Candidato ORDER BY Nome;")));
}

TEST_F(TCandidatoServiceTest, ADeleteThatFailsKeepsEverythingAndARetryDeletesTheTreeWithItsImages) {
    auto candidato = ArvorePequena();
    Service().Save(*candidato);
    GravarImagens(*candidato);
    // A sheet removed but not yet saved goes too.
    candidato->Avaliacao()->FolhasDeTeste().Delete(1);
    // The trigger makes the database refuse the candidate row, which is the delete's last step.
    FBanco.Db.Sqlite3(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON Candidato "
                                     "BEGIN SELECT RAISE(ABORT, 'exclusão recusada'); END;"));
    const QString banco = FBanco.Dump();
    const QStringList imagens = FBanco.Imagens();
    const QStringList objetos = Descrever(*candidato);

    EXPECT_EQ(QStringLiteral("exclusão recusada"),
              ExceptionMessage<EException>([&] { Service().Delete(*candidato); }));
    EXPECT_EQ(banco, FBanco.Dump());
    EXPECT_EQ(imagens, FBanco.Imagens());
    EXPECT_EQ(objetos, Descrever(*candidato));

    FBanco.Db.Sqlite3(QStringLiteral("DROP TRIGGER recusa;"));
    Service().Delete(*candidato);
    EXPECT_EQ(QStringList(), NomesDasImagens());
    // The strokes and sets tables are emptied whole, because this tree's rows were the only ones
    // in them.
    EXPECT_EQ(QStringLiteral("0|0|0|0|0|0"),
              FBanco.Sql(QStringLiteral(
                             "SELECT (SELECT COUNT(*) FROM Candidato WHERE Nome = 'Eva'), "
                             "(SELECT COUNT(*) FROM Avaliacao WHERE ID = %1), "
                             "(SELECT COUNT(*) FROM FolhaDeTeste WHERE Avaliacao_ID = %1), "
                             "(SELECT COUNT(*) FROM ConjuntoDePalos), (SELECT COUNT(*) FROM Palo), "
                             "(SELECT COUNT(*) FROM Qualitativo WHERE Avaliacao_ID = %1);")
                             .arg(candidato->Avaliacao()->ID())));
    EXPECT_EQ(0, candidato->Avaliacao()->FolhasDeTeste().DeletedCount());
}

TEST_F(TCandidatoServiceTest, DeleteByIdLoadsAndDeletesAndAnUnknownKeyDeletesNothing) {
    const QString antes = DumpSemSequencias();
    // An unknown key throws nothing and leaves the database as it was.
    EXPECT_NO_THROW(Service().DeleteById(987654));
    EXPECT_EQ(antes, DumpSemSequencias());

    auto candidato = ArvorePequena();
    Service().Save(*candidato);
    GravarImagens(*candidato);
    Service().DeleteById(candidato->ID());
    // Saving and then deleting by ID leaves the database as it was before, apart from the key
    // counters stripped from both dumps.
    EXPECT_EQ(antes, DumpSemSequencias());
    EXPECT_EQ(QStringList(), NomesDasImagens());
}

QStringList Nomes(const TCandidatos &candidatos) {
    QStringList nomes;
    for (const TCandidato &candidato : candidatos)
        nomes.append(candidato.Nome());
    return nomes;
}

// A group under A, the group tree's root: B with children C and D, each of
// the three with one candidate.
TEST_F(TCandidatoServiceTest, FindsTheCandidatesOfAGroupAndOfEachChildSubtreeOnce) {
    TGrupoService grupos(FBanco.Facade);
    // Saves a group under the given parent and returns the ID the save gave it.
    const auto novoGrupo = [&](const QString &nome, int pai) {
        TGrupo grupo;
        grupo.SetNomeGrupo(nome);
        grupo.SetGrupoPai(pai);
        grupos.Save(grupo);
        return grupo.ID();
    };
    const int b = novoGrupo(QStringLiteral("B"), 1);
    const int c = novoGrupo(QStringLiteral("C"), b);
    const int d = novoGrupo(QStringLiteral("D"), b);
    for (const auto &[nome, grupo] :
         {std::pair{"Zeca em D", d}, {"Yara em C", c}, {"Xavier em B", b}}) {
        auto candidato = NewCandidato(QString::fromUtf8(nome));
        candidato->Avaliacao()->SetGrupo_ID(grupo);
        Service().Save(*candidato);
    }
    TGrupos filhos;
    grupos.FindByGrupoPai(filhos, 1);
    grupos.FindByGrupoPai(filhos, b);
    EXPECT_EQ(2, filhos.Count());

    TCandidatos candidatos;
    const QStringList esperado{QStringLiteral("Xavier em B"), QStringLiteral("Yara em C"),
                               QStringLiteral("Zeca em D")};
    // The search from B reaches B and its children C and D, each group's candidate once.
    Service().FindByGroupHierarquico(candidatos, b, TCandidatosOrderBy::cobOrderByNome,
                                     TCandidatosAvaliacaoFilter::cfTodos);
    EXPECT_EQ(esperado, Nomes(candidatos));

    // A corrupt tree where B hangs under its own child D: each group once.
    FBanco.Db.Sqlite3(
        QStringLiteral("UPDATE Grupo SET GrupoPai = %1 WHERE ID = %2;").arg(d).arg(b));
    Service().FindByGroupHierarquico(candidatos, b, TCandidatosOrderBy::cobOrderByNome,
                                     TCandidatosAvaliacaoFilter::cfTodos);
    EXPECT_EQ(esperado, Nomes(candidatos));
    Service().FindByGroupHierarquico(candidatos, d, TCandidatosOrderBy::cobOrderByNome,
                                     TCandidatosAvaliacaoFilter::cfTodos);
    // From D the candidates come group by group in the order the walk reaches them, D, then B,
    // then C, rather than sorted by name across all groups.
    EXPECT_EQ((QStringList{QStringLiteral("Zeca em D"), QStringLiteral("Xavier em B"),
                           QStringLiteral("Yara em C")}),
              Nomes(candidatos));
}

// Back-up and restore close the main database and open it again.
TEST_F(TCandidatoServiceTest,
       ReopeningTheDatabaseLeavesItAtTheRequiredVersionAndTheServicesWorking) {
    auto candidato = CandidatoCompleto(QStringLiteral("Ana"));
    Service().Save(*candidato);
    TUtilityService utility(FBanco.Facade);
    utility.CloseDatabase();
    utility.OpenDatabase();
    // After reopening, the connection reports model version 30.
    EXPECT_EQ(30, FBanco.Connection->GetModelVersion());

    // The service is used after reopening without being rebuilt, through the same facade.
    candidato->SetNome(QStringLiteral("Ana Maria"));
    Service().Save(*candidato);
    TCandidatos candidatos;
    Service().FindByNome(candidatos, QStringLiteral("Ana Maria"),
                         TCandidatosOrderBy::cobOrderByNome, TCandidatosAvaliacaoFilter::cfTodos);
    EXPECT_EQ(QStringList{QStringLiteral("Ana Maria")}, Nomes(candidatos));
}

INSTANTIATE_TEST_SUITE_P(
    Causas, SaveQueFalhaTest,
    testing::Values(
        CausaDeFalha{"TheLastWriteRefused",
                     [](RealServices &banco) {
                         // Answers are inserted last, so this trigger fails the save only after
                         // every other write has run.
                         banco.Db.Sqlite3(QStringLiteral(
                             "CREATE TRIGGER recusa BEFORE INSERT ON Qualitativo "
                             "BEGIN SELECT RAISE(ABORT, 'resposta recusada'); END;"));
                         return QStringLiteral(
                             "Falha ao inserir na tabela Qualitativo. [resposta recusada]");
                     },
                     [](RealServices &banco) {
                         banco.Db.Sqlite3(QStringLiteral("DROP TRIGGER recusa;"));
                     }},
        CausaDeFalha{
            "TheRemovedImageCannotGo",
            [](RealServices &banco) {
                // Replacing the removed sheet's image with a folder of the same name makes the
                // file deletion fail during the save.
                const QString arquivo = banco.Imagem(QStringLiteral("F0000001 - S00002.jpg"));
                QFile::remove(arquivo);
                banco.Pasta.MakeFolder(QStringLiteral("Avaliacoes/F0000001 - S00002.jpg"));
                return QStringLiteral("Falha ao excluir o arquivo [%1]. Verifique a "
                                      "permissão de acesso a este arquivo.")
                    .arg(arquivo);
            },
            [](RealServices &banco) {
                // Removing the folder leaves no file at that path, which the retry's check
                // expects.
                QDir(banco.Imagem(QStringLiteral("F0000001 - S00002.jpg"))).removeRecursively();
            }}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
