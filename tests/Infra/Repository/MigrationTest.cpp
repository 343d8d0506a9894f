/*
 * Tests the migration that TDAOConnectionWithMigration runs. It checks that reaching version 30
 * from many start versions gives the golden schema and the demonstration rows, that a database
 * already at the version is left untouched, that a newer one is refused, and that a failing
 * version is rolled back whole. It also checks the data conversions of particular versions and
 * what the schema refuses. Databases are advanced with TempDatabase::MigrateTo and inspected with
 * the sqlite3 command, whose output Trimmed strips of surrounding whitespace.
 */
#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "SchemaDump.h"
#include "TempDatabase.h"

namespace {

// WUMO_TEST_DATA_DIR comes from the build. Throwing makes a missing file fail the test instead of
// comparing against an empty string.
QString Golden() {
    QFile file(QStringLiteral(WUMO_TEST_DATA_DIR "/schema-v30.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("golden schema missing");
    return QString::fromUtf8(file.readAll());
}

// A byte-level hash catches any write that reached the file, even one that changes no rows.
QByteArray FileHash(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("file missing");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString Trimmed(const QString &text) { return text.trimmed(); }

// The golden schema, reached from an empty file and from databases the
// runner itself stopped at an earlier version.
class SchemaAfterMigration : public testing::TestWithParam<int> {};

// Parameter 0 starts from an empty file. Any other value first stops the runner at that version
// and then continues, so each path through the versions is exercised. The Versao check requires 30
// rows numbered 1 to 30.
TEST_P(SchemaAfterMigration, MatchesTheVersion30SchemaAndPassesTheChecks) {
    const TempDatabase db;
    if (GetParam() > 0)
        db.MigrateTo(GetParam());
    db.MigrateTo(30);

    EXPECT_EQ(Golden().toStdString(), DumpSchema(db.Path()).toStdString());
    EXPECT_EQ(QString(), db.Sqlite3(QStringLiteral("PRAGMA foreign_key_check;")));
    EXPECT_EQ(QStringLiteral("ok"), Trimmed(db.Sqlite3(QStringLiteral("PRAGMA integrity_check;"))));
    EXPECT_EQ(QStringLiteral("30|1|30"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT count(*), min(NumVersao), max(NumVersao) FROM Versao;"))));
}

INSTANTIATE_TEST_SUITE_P(FromVersion, SchemaAfterMigration, testing::Values(0, 7, 16, 17, 18, 23, 25, 26, 28));

TEST(Migration, AnEmptyFileGetsTheRootGroupAndTheTwoDemonstrationEvaluations) {
    const TempDatabase db;
    db.MigrateTo(30);

    EXPECT_EQ(QStringLiteral("1|Wumo|"), Trimmed(db.Sqlite3(QStringLiteral("SELECT * FROM Grupo;"))));
    EXPECT_EQ(QStringLiteral("1|Exemplo 1|52998224725|29|São Paulo|F|Ensino Superior Completo|N|\n"
                             "2|Exemplo 2|11144477735|35|São Paulo|M|Ensino Médio Completo|N|"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT * FROM Candidato ORDER BY ID;"))));
    // The demonstration evaluations are dated on the day they are migrated, so the expected rows
    // use today's date for both date columns.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(QStringLiteral("1|1|%1|136417|C|I|N|Adequado|Psicólogo 1|%1|Pesquisa|Psicólogo 1|XX/XXX|||N|1|0|GE|0|?|"
                             "0|0|0|0|0|0|0|0|0|0\n"
                             "2|2|%1|11452|C|I|N|Adequado|Psicólogo 1|%1|Pesquisa|Psicólogo 1|XX/XXX|||N|1|0|GE|0|?|"
                             "0|0|0|0|0|0|0|0|0|0")
                  .arg(today),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT * FROM Avaliacao ORDER BY ID;"))));
    EXPECT_EQ(QStringLiteral("1|1|1|F0136417 - S00001.jpg|0|0|0|0|0|0|0|0|0|0|0|0|200\n"
                             "2|2|1|F0011452 - S00001.jpg|0|0|0|0|0|0|0|0|0|0|0|0|200"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT * FROM FolhaDeTeste ORDER BY ID;"))));
    // Each version is one row, written in ascending order.
    EXPECT_EQ(QStringLiteral("30|30"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT count(*), sum(ID = NumVersao) FROM Versao WHERE DataVersao "
                                                "= strftime('%Y-%m-%d %H:%M:%S', DataVersao);"))));
}

TEST(Migration, TheDemonstrationSheetsNamedByTheRowsShipAsGrey200DpiJpegs) {
    const TempDatabase db;
    db.MigrateTo(30);
    // The file names come from the database rows themselves, so a row naming a file that does not
    // ship fails the test.
    for (const QString &name : db.Sqlite3(QStringLiteral("SELECT NomeArquivo FROM FolhaDeTeste;")).trimmed().split('\n')) {
        QFile file(QStringLiteral(WUMO_SOURCE_DIR "/assets/demo/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray jpeg = file.readAll();
        // JFIF header: density in dots per inch (unit 1), 200 by 200.
        const qsizetype jfif = jpeg.indexOf(QByteArray("JFIF\0", 5));
        ASSERT_GE(jfif, 0) << name.toStdString();
        EXPECT_EQ(1, jpeg[jfif + 7]);
        EXPECT_EQ(200, (uchar(jpeg[jfif + 8]) << 8) | uchar(jpeg[jfif + 9]));
        EXPECT_EQ(200, (uchar(jpeg[jfif + 10]) << 8) | uchar(jpeg[jfif + 11]));
        // Baseline frame header: height, width, one component (grey).
        const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
        ASSERT_GE(sof, 0) << name.toStdString();
        EXPECT_EQ(2511, (uchar(jpeg[sof + 5]) << 8) | uchar(jpeg[sof + 6]));
        EXPECT_EQ(1687, (uchar(jpeg[sof + 7]) << 8) | uchar(jpeg[sof + 8]));
        EXPECT_EQ(1, jpeg[sof + 9]);
    }
}

TEST(Migration, ADatabaseAlreadyAtTheRequiredVersionIsNotWritten) {
    const TempDatabase db;
    db.MigrateTo(30);
    const QByteArray before = FileHash(db.Path());
    // A second run at the required version must only read the file.
    db.MigrateTo(30);
    EXPECT_EQ(before, FileHash(db.Path()));
}

TEST(Migration, ANewerDatabaseIsRefusedUntouchedAndTheConnectionStaysOpen) {
    const TempDatabase db;
    // The runner can go past the version that connections require, which is how a newer file is
    // produced here.
    db.MigrateTo(31);
    const QByteArray before = FileHash(db.Path());

    const auto connection = db.Connection(30);
    try {
        connection->Connect();
        FAIL() << "no error";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Versão [31] incompatível com a versão necessária do banco de dados [30]."),
                  e.Message());
    }
    // The connection stays open after the refusal, so it still reads 31 and must be disconnected
    // before the hash is compared.
    EXPECT_EQ(31, connection->GetModelVersion());
    connection->Disconnect();
    EXPECT_EQ(before, FileHash(db.Path()));
}

// A version that fails at its last step (recording its number) leaves the
// database exactly as the version before it left it, and foreign keys on.
class FailingVersion : public testing::TestWithParam<int> {};

TEST_P(FailingVersion, LeavesTheDatabaseAtThePreviousVersionWithNoneOfItsChanges) {
    const int versao = GetParam();
    const TempDatabase db;
    db.MigrateTo(versao - 1);
    // The trigger aborts only the insert of this version's number into Versao, which is that
    // version's last step. It belongs to the database, so it appears in both dumps.
    db.Sqlite3(QStringLiteral("CREATE TRIGGER Falha BEFORE INSERT ON Versao WHEN NEW.NumVersao = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;")
                   .arg(versao));
    const QString before = db.Sqlite3(QStringLiteral(".dump"));

    const auto connection = db.Connection(30);
    try {
        connection->Connect();
        FAIL() << "no error";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("Falha ao inserir na tabela Versao. [falha injetada]"), e.Message());
    }
    // After the failure the connection reports the previous version and still enforces foreign
    // keys. Evaluation 999 does not exist, so the insert must be refused.
    EXPECT_EQ(versao - 1, connection->GetModelVersion());
    try {
        connection->ExecSql(QStringLiteral("INSERT INTO Qualitativo (Avaliacao_ID, NumeroGrupo_ID, ValorGrupo) "
                                           "VALUES (999, 1, 1);"),
                            QStringLiteral("chave estrangeira recusada"));
        // ADD_FAILURE lets the test go on to disconnect and compare the dumps, where FAIL would
        // return here.
        ADD_FAILURE() << "foreign keys are off after the failed version";
    } catch (const EDBError &e) {
        EXPECT_EQ(QStringLiteral("chave estrangeira recusada"), e.Message());
    }
    connection->Disconnect();
    // An identical dump shows that every change the version made was undone.
    EXPECT_EQ(before, db.Sqlite3(QStringLiteral(".dump")));

    // Once the trigger is gone, the same file must reach the golden schema.
    db.Sqlite3(QStringLiteral("DROP TRIGGER Falha;"));
    db.MigrateTo(30);
    EXPECT_EQ(Golden().toStdString(), DumpSchema(db.Path()).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Version, FailingVersion, testing::Values(11, 17, 18, 19, 24, 27, 29));

// Insert prefixes that use only the version-17 columns, so rows can be written before later
// versions add theirs.
const char *const kCandidatoV17 = "INSERT INTO Candidato (ID, Nome, DataNascimento, Naturalidade, Sexo, "
                                  "GrauDeInstrucao, UtilizaAlgumMedicamento, CPF) VALUES ";
const char *const kAvaliacaoV17 =
    "INSERT INTO Avaliacao (ID, Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, TipoAplicacao, Status, "
    "CompreendeuAsIntrucoesDoTeste, NomeAvaliador, DataInclusao, PsicologoResponsavel) VALUES ";

// IDs 1 of Candidato, Avaliacao and FolhaDeTeste are taken by user rows, so only the second
// demonstration rows (ID 2) are added, and the user rows keep their values.
TEST(Migration, AUsedDatabaseFromBeforeVersion18KeepsItsRowsAndGetsOnlyTheFreeDemonstrationKeys) {
    const TempDatabase db;
    db.MigrateTo(17);
    db.Sqlite3(QString::fromUtf8(kCandidatoV17) +
               QStringLiteral("(1, 'Ana', '1990-05-01 00:00:00', NULL, 'F', 'Ensino Médio Completo', 'N', "
                              "'12345678909'), (3, 'Bia', 'ilegível', NULL, 'F', '', 'N', '98765432100');") +
               QString::fromUtf8(kAvaliacaoV17) +
               QStringLiteral("(1, 1, '2015-03-02', 555, 'I', 'C', 'Y', 'Eva', '2015-03-02', 'Eva');"
                              "INSERT INTO FolhaDeTeste (ID, Avaliacao_ID, Sequencia, NomeArquivo) VALUES "
                              "(1, 1, 1, 'F0000555 - S00001.jpg');"));

    db.MigrateTo(30);

    // The age is the difference of calendar years: a 1990 birth date gives the current year minus
    // 1990, whatever the month. An unreadable date such as Bia's gives 0.
    const int age = QDate::currentDate().year() - 1990;
    EXPECT_EQ(QStringLiteral("1|Ana|%1\n2|Exemplo 2|35\n3|Bia|0").arg(age),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT ID, Nome, Idade FROM Candidato ORDER BY ID;"))));
    EXPECT_EQ(QStringLiteral("1|555|C|LG|Q\n2|11452|I|GE|?"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT ID, NumeroFolha, Status, TabelaRegiao, TipoAnaliseGancho "
                                                "FROM Avaliacao ORDER BY ID;"))));
    // The user's sheet gets resolution 600 and the demonstration sheet 200.
    EXPECT_EQ(QStringLiteral("1|F0000555 - S00001.jpg|600\n2|F0011452 - S00001.jpg|200"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT ID, NomeArquivo, DPI FROM FolhaDeTeste ORDER BY ID;"))));
    EXPECT_EQ(QString(), db.Sqlite3(QStringLiteral("PRAGMA foreign_key_check;")));
}

// Only a text date such as '1990-05-01' gives an age. Integer or real day numbers and a bare year
// all give 0.
TEST(Migration, ABirthDateStoredAsANumberGivesAge0AsAnUnreadableOneDoes) {
    const TempDatabase db;
    db.MigrateTo(17);
    db.Sqlite3(QString::fromUtf8(kCandidatoV17) +
               QStringLiteral("(3, 'Julian', 2447893, NULL, 'F', '', 'N', '1'), (4, 'Real', 2447893.5, NULL, 'F', "
                              "'', 'N', '2'), (5, 'Texto', '1990', NULL, 'F', '', 'N', '3'), (6, 'Data', "
                              "'1990-05-01', NULL, 'F', '', 'N', '4');"));

    db.MigrateTo(30);

    EXPECT_EQ(QStringLiteral("3|0\n4|0\n5|0\n6|%1").arg(QDate::currentDate().year() - 1990),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT ID, Idade FROM Candidato WHERE ID > 2 ORDER BY ID;"))));
}

// Item is the NumeroGrupo_ID of the answer, and Before and After are its ValorGrupo values.
// StatusAfter is the evaluation's status after the versions up to 22.
struct QualitativeCase {
    const char *Name;
    int Item;
    int Before;
    // -1 when the answer is removed.
    int After;
    const char *StatusAfter;
};

class QualitativeRecoding : public testing::TestWithParam<QualitativeCase> {};

TEST_P(QualitativeRecoding, RecodesTheAnswerAndReopensTheEvaluationWhenItIsRemoved) {
    const QualitativeCase &c = GetParam();
    const TempDatabase db;
    db.MigrateTo(18);
    // Evaluation 1 is marked complete and gets two answers: the one under test, and a control
    // answer on item 1 with value 3 that must survive unchanged.
    db.Sqlite3(QStringLiteral("UPDATE Avaliacao SET Status = 'C' WHERE ID = 1;"
                              "INSERT INTO Qualitativo (Avaliacao_ID, NumeroGrupo_ID, ValorGrupo) VALUES (1, %1, %2);"
                              "INSERT INTO Qualitativo (Avaliacao_ID, NumeroGrupo_ID, ValorGrupo) VALUES (1, 1, 3);")
                   .arg(c.Item)
                   .arg(c.Before));

    db.MigrateTo(22);

    // A removed answer prints no row, so -1 maps to the empty string.
    const QString after = c.After < 0 ? QString() : QString::number(c.After);
    EXPECT_EQ(after, Trimmed(db.Sqlite3(
                         QStringLiteral("SELECT ValorGrupo FROM Qualitativo WHERE NumeroGrupo_ID = %1;").arg(c.Item))));
    EXPECT_EQ(QStringLiteral("3"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT ValorGrupo FROM Qualitativo WHERE NumeroGrupo_ID = 1;"))));
    // Removing an answer reopens the evaluation ('C' becomes 'I'). A recoded answer, such as
    // pressure 4 becoming 8, leaves it complete.
    EXPECT_EQ(QString::fromUtf8(c.StatusAfter),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT Status FROM Avaliacao WHERE ID = 1;"))));
}

INSTANTIATE_TEST_SUITE_P(
    Item, QualitativeRecoding,
    testing::Values(QualitativeCase{"Gancho0Removed", 14, 0, -1, "I"}, QualitativeCase{"Gancho3To2", 14, 3, 2, "C"},
                    QualitativeCase{"EmotividadeRemoved", 13, 2, -1, "I"},
                    QualitativeCase{"Organizacao0Removed", 12, 0, -1, "I"},
                    QualitativeCase{"Organizacao2To1", 12, 2, 1, "C"},
                    QualitativeCase{"Irregularidades2To4", 11, 2, 4, "C"},
                    QualitativeCase{"Irregularidades0To1", 11, 0, 1, "C"},
                    QualitativeCase{"Pressao0To2", 9, 0, 2, "C"}, QualitativeCase{"Pressao3To4", 9, 3, 4, "C"},
                    QualitativeCase{"Pressao4To8", 9, 4, 8, "C"}),
    [](const testing::TestParamInfo<QualitativeCase> &info) { return std::string(info.param.Name); });

TEST(Migration, Version26KeepsAnExistingResolutionColumnAndAddsAMissingLotNumber) {
    const TempDatabase db;
    db.MigrateTo(24);
    // A database from a branch that had the resolution column already and
    // recorded version 25 without the lot number.
    db.Sqlite3(QStringLiteral("ALTER TABLE FolhaDeTeste ADD COLUMN DPI INTEGER NOT NULL DEFAULT 600;"
                              "UPDATE FolhaDeTeste SET DPI = 300 WHERE ID = 2;"
                              "INSERT INTO Versao (NumVersao, DataVersao) VALUES (25, '2020-01-01 00:00:00');"));

    db.MigrateTo(26);

    // The existing resolutions stay (600 by default, 300 on sheet 2), NumeroLote is added as 0 on
    // both evaluations, and the index lists NumeroFolha, NumeroLote and ID in that order.
    EXPECT_EQ(QStringLiteral("1|600\n2|300"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT ID, DPI FROM FolhaDeTeste ORDER BY ID;"))));
    EXPECT_EQ(QStringLiteral("0\n0"), Trimmed(db.Sqlite3(QStringLiteral("SELECT NumeroLote FROM Avaliacao;"))));
    EXPECT_EQ(QStringLiteral("NumeroFolha\nNumeroLote\nID"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT name FROM pragma_index_info('XIF2Avaliacao');"))));
}

TEST(Migration, Version27DiscardsTheMarkingOfTheUntouchedDemonstrationSheetsOnly) {
    const TempDatabase db;
    db.MigrateTo(26);
    // Evaluation 3 and its sheet are the user's. Every evaluation is marked complete, and every
    // sheet gets a margin and one stroke set with one stroke and one hyphen.
    db.Sqlite3(QStringLiteral("INSERT INTO Candidato (ID, Nome, CPF, Idade, Sexo, GrauDeInstrucao, "
                              "UtilizaAlgumMedicamento) VALUES (3, 'Ana', '12345678909', 30, 'F', '', 'N');") +
               QString::fromUtf8(kAvaliacaoV17) +
               QStringLiteral("(3, 3, '2015-03-02', 555, 'I', 'C', 'Y', 'Eva', '2015-03-02', 'Eva');"
                              "UPDATE Avaliacao SET Status = 'C';"
                              "INSERT INTO FolhaDeTeste (ID, Avaliacao_ID, Sequencia, NomeArquivo, MargemSuperiorX1) "
                              "VALUES (3, 3, 1, 'F0000555 - S00001.jpg', 7);"
                              "UPDATE FolhaDeTeste SET MargemSuperiorX1 = 7;"
                              "INSERT INTO ConjuntoDePalos (ID, FolhaDeTeste_ID, NumeroTempo, X1, Y1, X2, Y2) VALUES "
                              "(1, 1, 1, 0, 0, 9, 9), (2, 2, 1, 0, 0, 9, 9), (3, 3, 1, 0, 0, 9, 9);"
                              "INSERT INTO Palo (ConjuntoDePalos_ID, X1, Y1, X2, Y2, GanchoInferiorEsquerdo, "
                              "GanchoInferiorDireito, GanchoSuperiorEsquerdo, GanchoSuperiorDireito) VALUES "
                              "(1, 1, 1, 1, 5, 'N', 'N', 'N', 'N'), (2, 1, 1, 1, 5, 'N', 'N', 'N', 'N'), "
                              "(3, 1, 1, 1, 5, 'N', 'N', 'N', 'N');"
                              "INSERT INTO Hifen (ConjuntoDePalos_ID, X1, Y1, X2, Y2) VALUES (1, 1, 1, 5, 1), "
                              "(2, 1, 1, 5, 1), (3, 1, 1, 5, 1);"));

    db.MigrateTo(27);

    // Both demonstration sheets go back to margin 0 at 200 dpi, while the user's sheet keeps 600
    // and 7.
    EXPECT_EQ(QStringLiteral("1|F0136417 - S00001.jpg|200|0\n2|F0011452 - S00001.jpg|200|0\n"
                             "3|F0000555 - S00001.jpg|600|7"),
              Trimmed(db.Sqlite3(
                  QStringLiteral("SELECT ID, NomeArquivo, DPI, MargemSuperiorX1 FROM FolhaDeTeste ORDER BY ID;"))));
    // The join only yields rows for a set that still has both a stroke and a hyphen, so "3|3|3"
    // means only the user's set survives.
    EXPECT_EQ(QStringLiteral("3|3|3"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT group_concat(c.ID), group_concat(p.ConjuntoDePalos_ID), "
                                                "group_concat(h.ConjuntoDePalos_ID) FROM ConjuntoDePalos c JOIN Palo p "
                                                "ON p.ConjuntoDePalos_ID = c.ID JOIN Hifen h ON "
                                                "h.ConjuntoDePalos_ID = c.ID;"))));
    // The demonstration evaluations are reopened, and the user's evaluation stays complete.
    EXPECT_EQ(QStringLiteral("I\nI\nC"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT Status FROM Avaliacao ORDER BY ID;"))));
}

TEST(Migration, Version29KeepsEveryCopiedColumnAndStartsTheIntervalHooksAtZero) {
    const TempDatabase db;
    db.MigrateTo(28);
    // Evaluation 2 gets a non-default value in every copied column, so a column dropped or shifted
    // while version 29 copies the table would change the comparison.
    db.Sqlite3(QStringLiteral(
        "UPDATE Avaliacao SET ComportamentoDuranteTeste = 'Agitado', MotivoAvaliacao = 'Trânsito', "
        "OutroMotivo = 'Outro', Observacao = 'Obs', Bloqueada = 'Y', TipoTabelaProdutividade = 2, "
        "TabelaRegiao = 'NE', NumeroLote = 12, TipoAnaliseGancho = 'P', GanchosInferiorDireito = 1, "
        "GanchosInferiorEsquerdo = 2, GanchosSuperiorDireito = 3, GanchosSuperiorEsquerdo = 4, GanchosTotal = 10 "
        "WHERE ID = 2;"));
    const QString copied = QStringLiteral(
        "SELECT ID, Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, TipoAplicacao, Status, "
        "CompreendeuAsIntrucoesDoTeste, ComportamentoDuranteTeste, NomeAvaliador, DataInclusao, MotivoAvaliacao, "
        "PsicologoResponsavel, CRP, OutroMotivo, Observacao, Bloqueada, Grupo_ID, TipoTabelaProdutividade, "
        "TabelaRegiao, NumeroLote, TipoAnaliseGancho, GanchosInferiorDireito, GanchosInferiorEsquerdo, "
        "GanchosSuperiorDireito, GanchosSuperiorEsquerdo, GanchosTotal FROM Avaliacao ORDER BY ID;");
    const QString before = db.Sqlite3(copied);

    db.MigrateTo(29);

    EXPECT_EQ(before, db.Sqlite3(copied));
    EXPECT_EQ(QStringLiteral("0|0|0|0|0\n0|0|0|0|0"),
              Trimmed(db.Sqlite3(QStringLiteral(
                  "SELECT GanchosT1, GanchosT2, GanchosT3, GanchosT4, GanchosT5 FROM Avaliacao ORDER BY ID;"))));
    // The children still point at the rebuilt table.
    EXPECT_EQ(QStringLiteral("Avaliacao\nAvaliacao"),
              Trimmed(db.Sqlite3(QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_list('FolhaDeTeste') UNION "
                                                "ALL SELECT \"table\" FROM pragma_foreign_key_list('Qualitativo');"))));
}

// Version 30 gives the untouched demonstration evaluation 2 'GE' and '?', but leaves evaluation 1
// at 'LG' and 'Q' because its psychologist was edited.
TEST(Migration, Version30LeavesADemonstrationEvaluationWhosePsychologistWasEdited) {
    const TempDatabase db;
    db.MigrateTo(29);
    db.Sqlite3(QStringLiteral("UPDATE Avaliacao SET PsicologoResponsavel = 'Dra. Lia' WHERE ID = 1;"));

    db.MigrateTo(30);

    EXPECT_EQ(QStringLiteral("1|LG|Q\n2|GE|?"),
              Trimmed(db.Sqlite3(
                  QStringLiteral("SELECT ID, TabelaRegiao, TipoAnaliseGancho FROM Avaliacao ORDER BY ID;"))));
}

// What the schema itself refuses, through the program's own connection
// (foreign keys on), after a set-up written with the sqlite3 command.
struct ConstraintCase {
    const char *Name;
    const char *Setup;
    const char *Sql;
    bool Accepted;
};

class SchemaConstraint : public testing::TestWithParam<ConstraintCase> {};

TEST_P(SchemaConstraint, AcceptsOrRefusesTheStatement) {
    const TempDatabase db;
    db.MigrateTo(30);
    db.Sqlite3(QString::fromUtf8(GetParam().Setup));
    const auto connection = db.Connection();
    connection->Connect();
    bool accepted = true;
    try {
        connection->ExecSql(QString::fromUtf8(GetParam().Sql), QStringLiteral("recusado"));
    } catch (const EDBError &) {
        accepted = false;
    }
    EXPECT_EQ(GetParam().Accepted, accepted) << GetParam().Sql;
}

// One stroke set on sheet 1 for the stroke cases to point at.
#define STROKE_SET "INSERT INTO ConjuntoDePalos (ID, FolhaDeTeste_ID, NumeroTempo, X1, Y1, X2, Y2) VALUES (1, 1, 1, 0, 0, 9, 9);"
// The arguments are pasted between string literals, so they must themselves be string literals.
#define STROKE(x1, hook)                                                                                               \
    "INSERT INTO Palo (ConjuntoDePalos_ID, X1, Y1, X2, Y2, GanchoInferiorEsquerdo, GanchoInferiorDireito, "            \
    "GanchoSuperiorEsquerdo, GanchoSuperiorDireito) VALUES (1, " x1 ", 0, 0, 0, 'N', 'N', 'N', '" hook "');"

INSTANTIATE_TEST_SUITE_P(
    Statement, SchemaConstraint,
    testing::Values(
        ConstraintCase{"CandidateWithEvaluation", "", "DELETE FROM Candidato WHERE ID = 1;", false},
        ConstraintCase{"GroupWithEvaluation", "", "DELETE FROM Grupo WHERE ID = 1;", false},
        ConstraintCase{"GroupWithChildGroup",
                       "INSERT INTO Grupo (ID, NomeGrupo, GrupoPai) VALUES (5, 'A', 1), (6, 'B', 5);",
                       "DELETE FROM Grupo WHERE ID = 5;", false},
        ConstraintCase{"ValidStroke", STROKE_SET, STROKE("0", "Y"), true},
        ConstraintCase{"NegativeStrokeCoordinate", STROKE_SET, STROKE("-1", "Y"), false},
        ConstraintCase{"HookFlagX", STROKE_SET, STROKE("0", "X"), false},
        ConstraintCase{"SecondSheetSameSequence", "",
                       "INSERT INTO FolhaDeTeste (Avaliacao_ID, Sequencia, NomeArquivo) VALUES (1, 1, 'b.jpg');",
                       false},
        ConstraintCase{"SecondAnswerSameItem",
                       "INSERT INTO Qualitativo (Avaliacao_ID, NumeroGrupo_ID, ValorGrupo) VALUES (1, 4, 1);",
                       "INSERT INTO Qualitativo (Avaliacao_ID, NumeroGrupo_ID, ValorGrupo) VALUES (1, 4, 2);", false},
        ConstraintCase{"HookAnalysisI", "", "UPDATE Avaliacao SET TipoAnaliseGancho = 'I';", true},
        ConstraintCase{"HookAnalysisNull", "", "UPDATE Avaliacao SET TipoAnaliseGancho = NULL;", true},
        ConstraintCase{"HookAnalysisX", "", "UPDATE Avaliacao SET TipoAnaliseGancho = 'X';", false},
        ConstraintCase{"RegionXX", "", "UPDATE Avaliacao SET TabelaRegiao = 'XX';", false}),
    [](const testing::TestParamInfo<ConstraintCase> &info) { return std::string(info.param.Name); });

// The connection migrates the fresh file on Connect, so candidate 1 exists. The insert leaves out
// Grupo_ID, TabelaRegiao and TipoAnaliseGancho, and the column defaults supply 1, 'LG' and 'Q'.
TEST(Migration, AnEvaluationInsertedWithoutGroupOrRegionBelongsToTheRootAndTheLegacyTable) {
    const TempDatabase db;
    const auto connection = db.Connection();
    connection->Connect();
    connection->ExecSql(QStringLiteral("INSERT INTO Avaliacao (ID, Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, "
                                       "TipoAplicacao, Status, CompreendeuAsIntrucoesDoTeste, NomeAvaliador, "
                                       "DataInclusao) VALUES (3, 1, '2020-01-01', 7, 'I', 'I', 'N', 'Eva', "
                                       "'2020-01-01');"),
                        QStringLiteral("recusado"));
    EXPECT_EQ(QStringLiteral("1|LG|Q"), Trimmed(db.Sqlite3(QStringLiteral(
                                            "SELECT Grupo_ID, TabelaRegiao, TipoAnaliseGancho FROM Avaliacao WHERE ID = 3;"))));
}

} // namespace
