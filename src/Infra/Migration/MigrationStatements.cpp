/*
 * Holds the SQL steps that bring the main database's schema and data up to a version, grouped in
 * one array per version number. Each TMigrationStatement pairs one SQL command with the Portuguese
 * message for its failure. VersionStatements maps a version to its array, and LotNumberStatements
 * exposes version 25's array on its own. kAddDPIColumn stands apart from every array. The macros
 * assemble repeated fragments by string-literal concatenation at compile time. Within each array
 * the order is the order of dependency: tables before their indexes, parents before children, and
 * rename, create, copy, drop and reindex in that order when a table is rebuilt.
 */
#include "Infra/Migration/MigrationStatements.h"

#include <array>

// Columns shared by the three forms of Avaliacao (versions 8, 17 and 29).
#define AVALIACAO_BASE_COLUMNS                                                                                         \
    "ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, Candidato_ID INTEGER NOT NULL, DataAplicacaoDoTeste DATETIME NOT NULL, " \
    "NumeroFolha INTEGER NOT NULL, "                                                                                   \
    "TipoAplicacao CHAR(1) NOT NULL CONSTRAINT vrTipoAplicacao CHECK( TipoAplicacao IN ('I', 'C')), "                  \
    "Status CHAR(1) NOT NULL CONSTRAINT vrStatusAvaliacao CHECK( Status IN ('I', 'C')), "                              \
    "CompreendeuAsIntrucoesDoTeste CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( CompreendeuAsIntrucoesDoTeste IN "      \
    "('Y', 'N')), "                                                                                                    \
    "ComportamentoDuranteTeste VARCHAR NULL, NomeAvaliador VARCHAR(100) NOT NULL, DataInclusao DATETIME NOT NULL, "

// Columns added by versions 12 to 14, plus Grupo_ID from version 17, in the order the rebuilt
// Avaliacao of versions 17 and 29 declares them. Grupo_ID defaults to 1, the group row that
// version 17 inserts. Like AVALIACAO_BASE_COLUMNS, it ends in ", " so that more columns or a
// constraint can follow directly.
#define AVALIACAO_GROUP_COLUMNS                                                                                        \
    "MotivoAvaliacao TEXT NULL, PsicologoResponsavel VARCHAR(100) NOT NULL DEFAULT '', "                               \
    "CRP VARCHAR(10) NOT NULL DEFAULT '', OutroMotivo TEXT NULL, Observacao TEXT NULL, "                               \
    "Bloqueada CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( Bloqueada IN ('Y', 'N')) DEFAULT 'N', "                     \
    "Grupo_ID INTEGER NOT NULL DEFAULT 1, "

// Has no trailing comma, so versions 17 and 29 join it to GRUPO_AVALIACAO_FK with ", ". With
// RESTRICT, a Candidato that still has evaluations cannot be deleted, nor can its ID be changed.
#define CANDIDATO_AVALIACAO_FK                                                                                         \
    "CONSTRAINT CandidatoAvaliacao FOREIGN KEY (Candidato_ID) REFERENCES Candidato (ID) ON UPDATE RESTRICT ON "        \
    "DELETE RESTRICT"

// Refers to the Grupo table, which version 17 creates before rebuilding Avaliacao, so the
// constraint names an existing table when Avaliacao is recreated.
#define GRUPO_AVALIACAO_FK                                                                                             \
    "CONSTRAINT GrupoAvaliacao FOREIGN KEY (Grupo_ID) REFERENCES Grupo (ID) ON UPDATE RESTRICT ON DELETE RESTRICT"

// The two corner points of a rectangle in pixels, each coordinate checked to be zero or more. It
// is shared by ConjuntoDePalos, Palo and Hifen, and ends in ", " so that the table's own columns
// or constraints follow.
#define PIXEL_COLUMNS                                                                                                  \
    "X1 integer NOT NULL CONSTRAINT vrPixel CHECK( X1 >= 0), Y1 integer NOT NULL CONSTRAINT vrPixel CHECK( Y1 >= 0), " \
    "X2 integer NOT NULL CONSTRAINT vrPixel CHECK( X2 >= 0), Y2 integer NOT NULL CONSTRAINT vrPixel CHECK( Y2 >= 0), "

// Every Avaliacao column as it stands after version 14, in declaration order. Version 17 copies
// exactly these, with a literal 1 for Grupo_ID, so every evaluation that existed before falls into
// group 1. AVALIACAO_DEMO inserts into the same list.
#define AVALIACAO_COLUMNS_TO_BLOQUEADA                                                                                 \
    "ID, Candidato_ID, DataAplicacaoDoTeste, NumeroFolha, TipoAplicacao, Status, CompreendeuAsIntrucoesDoTeste, "      \
    "ComportamentoDuranteTeste, NomeAvaliador, DataInclusao, MotivoAvaliacao, PsicologoResponsavel, CRP, "             \
    "OutroMotivo, Observacao, Bloqueada"

// Extends the list to the state after version 28. Version 29 copies exactly these, so the new
// GanchosT1 to GanchosT5 columns take their default of 0 in every copied row.
#define AVALIACAO_COLUMNS_TO_GANCHOS_TOTAL                                                                             \
    AVALIACAO_COLUMNS_TO_BLOQUEADA ", Grupo_ID, TipoTabelaProdutividade, TabelaRegiao, NumeroLote, "                   \
                                   "TipoAnaliseGancho, GanchosInferiorDireito, GanchosInferiorEsquerdo, "              \
                                   "GanchosSuperiorDireito, GanchosSuperiorEsquerdo, GanchosTotal"

#define CANDIDATO_DEMO(id, nome, cpf, idade, sexo, grau)                                                               \
    "INSERT INTO Candidato (ID, Nome, CPF, Idade, Naturalidade, Sexo, GrauDeInstrucao, UtilizaAlgumMedicamento, "      \
    "MedicamentosUtilizados) SELECT " id ", '" nome "', '" cpf "', " idade ", 'São Paulo', '" sexo "', '" grau         \
    "', 'N', NULL WHERE EXISTS (SELECT 1 FROM temp.DemoLivre WHERE ID = " id ");"

// Uses id both as the evaluation's ID and as its Candidato_ID, so demo evaluation n belongs to
// demo candidate n. Both dates are the local date at the moment the migration runs. The status is
// 'I' and the group is 1. The same DemoLivre check keeps it from taking a key that is already
// used.
#define AVALIACAO_DEMO(id, numeroFolha)                                                                                \
    "INSERT INTO Avaliacao (" AVALIACAO_COLUMNS_TO_BLOQUEADA ", Grupo_ID) SELECT " id ", " id                          \
    ", date('now', 'localtime'), " numeroFolha ", 'C', 'I', 'N', 'Adequado', 'Psicólogo 1', "                          \
    "date('now', 'localtime'), 'Pesquisa', 'Psicólogo 1', 'XX/XXX', NULL, NULL, 'N', 1 "                               \
    "WHERE EXISTS (SELECT 1 FROM temp.DemoLivre WHERE ID = " id ");"

// The sheet's ID and Avaliacao_ID are both id, with sequence 1 and all twelve margin columns zero.
// The DemoLivre check matches the one on its evaluation, so a sheet is inserted only together with
// its evaluation.
#define FOLHA_DEMO(id, arquivo)                                                                                        \
    "INSERT INTO FolhaDeTeste (ID, Avaliacao_ID, Sequencia, NomeArquivo, MargemSuperiorX1, MargemSuperiorY1, "         \
    "MargemSuperiorX2, MargemSuperiorY2, MargemDireitaX1, MargemDireitaY1, MargemDireitaX2, MargemDireitaY2, "         \
    "MargemEsquerdaX1, MargemEsquerdaY1, MargemEsquerdaX2, MargemEsquerdaY2) SELECT " id ", " id ", 1, '" arquivo      \
    "', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 WHERE EXISTS (SELECT 1 FROM temp.DemoLivre WHERE ID = " id ");"

// Renames a demo sheet from its tif name to its jpg name, sets DPI to 200 and zeroes the margins.
// Only a row whose evaluation ID and old tif name both match is changed, so any other sheet is
// left as it is. It writes the DPI column, so that column must exist when it runs.
#define FOLHA_DEMO_JPG(id, tif, jpg)                                                                                   \
    "UPDATE FolhaDeTeste SET NomeArquivo = '" jpg "', DPI = 200, MargemSuperiorX1 = 0, MargemSuperiorY1 = 0, "         \
    "MargemSuperiorX2 = 0, MargemSuperiorY2 = 0, MargemDireitaX1 = 0, MargemDireitaY1 = 0, MargemDireitaX2 = 0, "      \
    "MargemDireitaY2 = 0, MargemEsquerdaX1 = 0, MargemEsquerdaY1 = 0, MargemEsquerdaX2 = 0, MargemEsquerdaY2 = 0 "     \
    "WHERE Avaliacao_ID = " id " AND NomeArquivo = '" tif "';"

// Deletes the rows of table (Hifen or Palo) whose ConjuntoDePalos belongs to the demo sheet,
// matched by evaluation id and by the jpg name. It must therefore run after FOLHA_DEMO_JPG and
// before DELETE_DEMO_CONJUNTOS. Once the sets are gone the join finds nothing, and these rows
// would remain.
#define DELETE_DEMO_CHILD(table, id, jpg)                                                                              \
    "DELETE FROM " table " WHERE EXISTS (  SELECT cj.ID FROM ConjuntoDePalos cj JOIN FolhaDeTeste f ON "               \
    "cj.FolhaDeTeste_ID = f.ID  WHERE " table ".ConjuntoDePalos_ID = cj.ID AND f.Avaliacao_ID = " id                   \
    " AND NomeArquivo = '" jpg "');"

// Deletes the sets of marks on the demo sheet that now has the jpg name, after their Hifen and
// Palo rows have been removed.
#define DELETE_DEMO_CONJUNTOS(id, jpg)                                                                                 \
    "DELETE FROM ConjuntoDePalos WHERE EXISTS (  SELECT f.ID FROM FolhaDeTeste f WHERE ConjuntoDePalos.FolhaDeTeste_ID " \
    "= f.ID  AND f.Avaliacao_ID = " id " AND NomeArquivo = '" jpg "');"

// Puts the demo evaluation whose sheet has the jpg name back to status 'I'. It runs after the
// deletions that removed its sets of marks.
#define DEMO_INCOMPLETA(id, jpg)                                                                                       \
    "UPDATE Avaliacao SET Status = 'I' WHERE EXISTS (  SELECT f.ID FROM FolhaDeTeste f WHERE Avaliacao.ID = "          \
    "f.Avaliacao_ID  AND f.Avaliacao_ID = " id " AND NomeArquivo = '" jpg "');"

// Expands to a braced initializer, so writing TMigrationStatement ADD_AVALIACAO_COLUMN(...) reads
// as TMigrationStatement{...}. For example, ("NumeroLote", "INTEGER NOT NULL DEFAULT 0") gives
// "ALTER TABLE Avaliacao ADD COLUMN NumeroLote INTEGER NOT NULL DEFAULT 0;" paired with "Erro ao
// criar o campo NumeroLote na tabela Avaliacao".
#define ADD_AVALIACAO_COLUMN(column, definition)                                                                       \
    {"ALTER TABLE Avaliacao ADD COLUMN " column " " definition ";",                                                    \
     "Erro ao criar o campo " column " na tabela Avaliacao"}

namespace {

// The base schema. Every CREATE uses IF NOT EXISTS, so an object already present is kept
// unchanged. Candidato comes before Avaliacao, then FolhaDeTeste, ConjuntoDePalos and Palo, each
// table before the index on its foreign key. Every element is spelled TMigrationStatement so that
// std::array deduces one element type and the count.
const std::array kVersion8{
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XUK1Versao ON Versao (NumVersao DESC);",
                        "Erro ao criar o indice XUK1Versao"},
    TMigrationStatement{
        "CREATE TABLE IF NOT EXISTS Candidato ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, Nome VARCHAR(100) NOT "
        "NULL, DataNascimento DATETIME NOT NULL, Naturalidade VARCHAR(50) NULL, "
        "Sexo CHAR(1) NOT NULL CONSTRAINT vrSexo CHECK( Sexo IN ('?', 'M', 'F')), GrauDeInstrucao VARCHAR(50) NOT "
        "NULL, UtilizaAlgumMedicamento CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( UtilizaAlgumMedicamento IN ('Y', "
        "'N')), MedicamentosUtilizados TEXT NULL );",
        "Erro ao criar a tabela Candidato"},
    TMigrationStatement{"CREATE TABLE IF NOT EXISTS Avaliacao ( " AVALIACAO_BASE_COLUMNS CANDIDATO_AVALIACAO_FK " );",
                        "Erro ao criar a tabela Avaliacao"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1Avaliacao ON Avaliacao (Candidato_ID);",
                        "Erro ao criar o indice XIF1Avaliacao"},
    TMigrationStatement{
        "CREATE TABLE IF NOT EXISTS FolhaDeTeste ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, Avaliacao_ID INTEGER "
        "NOT NULL, Sequencia INTEGER NOT NULL CONSTRAINT vrPositivo CHECK( Sequencia >= 0), NomeArquivo "
        "VARCHAR(255) NOT NULL, MargemSuperiorX1 integer NULL, MargemSuperiorY1 integer NULL, MargemSuperiorX2 "
        "integer NULL, MargemSuperiorY2 integer NULL, MargemDireitaX1 integer NULL, MargemDireitaY1 integer NULL, "
        "MargemDireitaX2 integer NULL, MargemDireitaY2 integer NULL, MargemEsquerdaX1 integer NULL, "
        "MargemEsquerdaY1 integer NULL, MargemEsquerdaX2 integer NULL, MargemEsquerdaY2 integer NULL, "
        "CONSTRAINT AvaliacaoFolhaDeTeste FOREIGN KEY (Avaliacao_ID) REFERENCES Avaliacao (ID) ON UPDATE RESTRICT "
        "ON DELETE RESTRICT );",
        "Erro ao criar a tabela FolhaDeTeste"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1FolhaDeTeste ON FolhaDeTeste (Avaliacao_ID);",
                        "Erro ao criar o indice XIF1FolhaDeTeste"},
    TMigrationStatement{"CREATE TABLE IF NOT EXISTS ConjuntoDePalos ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                        "FolhaDeTeste_ID INTEGER NOT NULL, NumeroTempo INTEGER NOT NULL, " PIXEL_COLUMNS
                        "CONSTRAINT FolhaDeTesteConjuntoDePalos FOREIGN KEY (FolhaDeTeste_ID) REFERENCES "
                        "FolhaDeTeste (ID) ON UPDATE RESTRICT ON DELETE RESTRICT );",
                        "Erro ao criar a tabela ConjuntoDePalos"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1ConjuntoDePalos ON ConjuntoDePalos (FolhaDeTeste_ID);",
                        "Erro ao criar o indice XIF1ConjuntoDePalos"},
    TMigrationStatement{
        "CREATE TABLE IF NOT EXISTS Palo ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, ConjuntoDePalos_ID INTEGER NOT "
        "NULL, " PIXEL_COLUMNS
        "GanchoInferiorEsquerdo CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( GanchoInferiorEsquerdo IN ('Y', 'N')), "
        "GanchoInferiorDireito CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( GanchoInferiorDireito IN ('Y', 'N')), "
        "GanchoSuperiorEsquerdo CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( GanchoSuperiorEsquerdo IN ('Y', 'N')), "
        "GanchoSuperiorDireito CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( GanchoSuperiorDireito IN ('Y', 'N')), "
        "CONSTRAINT PaloConjuntoDePalos FOREIGN KEY (ConjuntoDePalos_ID) REFERENCES ConjuntoDePalos (ID) ON UPDATE "
        "RESTRICT ON DELETE RESTRICT );",
        "Erro ao criar a tabela Palo"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1Palo ON Palo (ConjuntoDePalos_ID);",
                        "Erro ao criar o indice XIF1Palo"},
};

// The unique index on (Avaliacao_ID, Sequencia) cannot be built while two sheets of one evaluation
// share a sequence number. SQLite then fails the statement, and its message applies.
const std::array kVersion9{
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF2Avaliacao ON Avaliacao (NumeroFolha, ID);",
                        "Erro ao criar o indice XIF2Avaliacao"},
    TMigrationStatement{"CREATE UNIQUE INDEX IF NOT EXISTS XIU1FolhaDeTeste ON FolhaDeTeste (Avaliacao_ID, Sequencia);",
                        "Erro ao criar o indice XIU1FolhaDeTeste"},
};

// One row per answered group of an evaluation's qualitative test. The group number and its value
// must both be zero or more.
const std::array kVersion10{
    TMigrationStatement{
        "CREATE TABLE IF NOT EXISTS Qualitativo ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, Avaliacao_ID INTEGER NOT "
        "NULL, NumeroGrupo_ID INTEGER NOT NULL CONSTRAINT vrPositivo CHECK( NumeroGrupo_ID >= 0), ValorGrupo "
        "INTEGER NOT NULL CONSTRAINT vrPositivo CHECK( ValorGrupo >= 0), CONSTRAINT AvaliacaoQualitativo FOREIGN "
        "KEY (Avaliacao_ID) REFERENCES Avaliacao (ID) ON UPDATE RESTRICT ON DELETE RESTRICT );",
        "Erro ao criar a tabela Qualitativo"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1Qualitativo ON Qualitativo (Avaliacao_ID);",
                        "Erro ao criar o indice XIF1Qualitativo"},
};

// SQLite adds a NOT NULL column only with a non-null default, so every existing candidate gets an
// empty CPF. The unique index then allows one value per group per evaluation.
const std::array kVersion11{
    TMigrationStatement{"ALTER TABLE Candidato ADD COLUMN CPF VARCHAR(11) NOT NULL DEFAULT '';",
                        "Erro ao criar o campo CPF na tabela Candidato"},
    TMigrationStatement{
        "CREATE UNIQUE INDEX IF NOT EXISTS XIU1Qualitativo ON Qualitativo (Avaliacao_ID, NumeroGrupo_ID);",
        "Erro ao criar o indice XIU1Qualitativo"},
};

const std::array kVersion12{
    TMigrationStatement ADD_AVALIACAO_COLUMN("MotivoAvaliacao", "TEXT NULL"),
};

// Observacao is written out rather than built with ADD_AVALIACAO_COLUMN because its message spells
// the field with an accent, which the macro's column-name text would not give.
const std::array kVersion13{
    TMigrationStatement ADD_AVALIACAO_COLUMN("PsicologoResponsavel", "VARCHAR(100) NOT NULL DEFAULT ''"),
    TMigrationStatement ADD_AVALIACAO_COLUMN("CRP", "VARCHAR(10) NOT NULL DEFAULT ''"),
    TMigrationStatement ADD_AVALIACAO_COLUMN("OutroMotivo", "TEXT NULL"),
    TMigrationStatement{"ALTER TABLE Avaliacao ADD COLUMN Observacao TEXT NULL;",
                        "Erro ao criar o campo Observação na tabela Avaliacao"},
};

// Existing evaluations take the default 'N', so none of them starts out locked.
const std::array kVersion14{
    TMigrationStatement ADD_AVALIACAO_COLUMN("Bloqueada",
                                             "CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( Bloqueada IN ('Y', 'N')) "
                                             "DEFAULT 'N'"),
};

// XIU1Hifen is unique on the same column as XIF1Hifen, so while it exists a set of marks holds at
// most one Hifen.
const std::array kVersion15{
    TMigrationStatement{"CREATE TABLE IF NOT EXISTS Hifen ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                        "ConjuntoDePalos_ID INTEGER NOT NULL, " PIXEL_COLUMNS
                        "CONSTRAINT HifenConjuntoDePalos FOREIGN KEY (ConjuntoDePalos_ID) REFERENCES "
                        "ConjuntoDePalos (ID) ON UPDATE RESTRICT ON DELETE RESTRICT );",
                        "Erro ao criar a tabela Hifen"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1Hifen ON Hifen (ConjuntoDePalos_ID);",
                        "Erro ao criar o indice XIF1Hifen"},
    TMigrationStatement{"CREATE UNIQUE INDEX IF NOT EXISTS XIU1Hifen ON Hifen (ConjuntoDePalos_ID);",
                        "Erro ao criar o indice XIU1Hifen"},
};

// Removes the hyphens whose four coordinates are all zero. It then drops the unique index, so from
// here on a set may hold several hyphens.
const std::array kVersion16{
    TMigrationStatement{"DELETE FROM Hifen WHERE X1=0 AND Y1=0 AND X2=0 AND Y2=0;", "Erro ao excluir Hifens zerados"},
    TMigrationStatement{"DROP INDEX IF EXISTS XIU1Hifen;", "Erro ao excluir o indice XIU1Hifen"},
};

// SQLite cannot add a foreign key to an existing table, so Avaliacao is rebuilt: rename, create
// with the group columns and both constraints, copy, then drop. Group 1 is inserted first so that
// the copied Grupo_ID of 1 refers to an existing row. Indexes follow a renamed table in SQLite and
// are dropped with Avaliacao_TMP, so the IF NOT EXISTS creations at the end do build them again on
// the new table.
const std::array kVersion17{
    TMigrationStatement{"CREATE TABLE IF NOT EXISTS Grupo ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, NomeGrupo "
                        "VARCHAR(100) NOT NULL, GrupoPai INTEGER NULL, CONSTRAINT Grupo_Pai FOREIGN KEY (GrupoPai) "
                        "REFERENCES Grupo (ID) ON UPDATE RESTRICT ON DELETE RESTRICT );",
                        "Erro ao criar a tabela Grupo"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1Grupo ON Grupo (GrupoPai);", "Erro ao criar o indice XIF1Grupo"},
    TMigrationStatement{"INSERT INTO Grupo (ID, NomeGrupo, GrupoPai) VALUES (1, 'Wumo', null);",
                        "Erro ao inserir o grupo pai"},
    TMigrationStatement{"ALTER TABLE Avaliacao RENAME TO Avaliacao_TMP;",
                        "Erro ao renomear a tabela Avaliacao para Avaliacao_TMP"},
    TMigrationStatement{"CREATE TABLE IF NOT EXISTS Avaliacao ( " AVALIACAO_BASE_COLUMNS AVALIACAO_GROUP_COLUMNS
                            CANDIDATO_AVALIACAO_FK ", " GRUPO_AVALIACAO_FK " );",
                        "Erro ao recriar a tabela Avaliacao"},
    TMigrationStatement{"INSERT INTO Avaliacao (" AVALIACAO_COLUMNS_TO_BLOQUEADA ", Grupo_ID) SELECT "
                        AVALIACAO_COLUMNS_TO_BLOQUEADA ", 1 FROM Avaliacao_TMP;",
                        "Erro ao importar os dados da tabela Avaliacao_TMP"},
    TMigrationStatement{"DROP TABLE Avaliacao_TMP;", "Erro ao dropar a tabela Avaliacao_TMP"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1Avaliacao ON Avaliacao (Candidato_ID);",
                        "Erro ao recriar o indice XIF1Avaliacao"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF2Avaliacao ON Avaliacao (NumeroFolha, ID);",
                        "Erro ao recriar o indice XIF2Avaliacao"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF3Avaliacao ON Avaliacao (Grupo_ID);",
                        "Erro ao criar o indice XIF3Avaliacao"},
};

// The demonstration rows go in only where their keys are free in all three
// tables, so that a database already holding rows 1 or 2 still migrates. The
// age comes only from a birth date stored as date text: strftime would read
// a number as a Julian day and give an age of thousands of years, so a
// number, like an unreadable text, gives 0.
const std::array kVersion18{
    TMigrationStatement{"ALTER TABLE Candidato RENAME TO Candidato_TMP;",
                        "Erro ao renomear a tabela Candidato para Candidato_TMP"},
    TMigrationStatement{
        "CREATE TABLE IF NOT EXISTS Candidato ( ID INTEGER PRIMARY KEY ASC AUTOINCREMENT, Nome VARCHAR(100) NOT "
        "NULL, CPF VARCHAR(11) NOT NULL, Idade INTEGER NOT NULL, Naturalidade VARCHAR(50) NULL, "
        "Sexo CHAR(1) NOT NULL CONSTRAINT vrSexo CHECK( Sexo IN ('?', 'M', 'F')), GrauDeInstrucao VARCHAR(50) NOT "
        "NULL, UtilizaAlgumMedicamento CHAR(1) NOT NULL CONSTRAINT vrSimNao CHECK( UtilizaAlgumMedicamento IN ('Y', "
        "'N')), MedicamentosUtilizados TEXT NULL );",
        "Erro ao criar a tabela Candidato"},
    TMigrationStatement{
        "INSERT INTO Candidato (ID, Nome, CPF, Idade, Naturalidade, Sexo, GrauDeInstrucao, UtilizaAlgumMedicamento, "
        "MedicamentosUtilizados) SELECT ID, Nome, CPF, CASE WHEN typeof(DataNascimento) = 'text' AND DataNascimento "
        "GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN IFNULL(strftime('%Y', 'now') - "
        "strftime('%Y',DataNascimento), 0) ELSE 0 END, Naturalidade, Sexo, GrauDeInstrucao, UtilizaAlgumMedicamento, "
        "MedicamentosUtilizados FROM Candidato_TMP;",
        "Erro ao importar os dados da tabela Candidato_TMP"},
    TMigrationStatement{"DROP TABLE Candidato_TMP;", "Erro ao dropar a tabela Candidato_TMP"},
    TMigrationStatement{"CREATE TEMP TABLE DemoLivre AS SELECT d.ID FROM (SELECT 1 AS ID UNION ALL SELECT 2) d "
                        "WHERE NOT EXISTS (SELECT 1 FROM Candidato c WHERE c.ID = d.ID) AND NOT EXISTS (SELECT 1 "
                        "FROM Avaliacao a WHERE a.ID = d.ID) AND NOT EXISTS (SELECT 1 FROM FolhaDeTeste f WHERE f.ID "
                        "= d.ID);",
                        "Erro ao criar a tabela DemoLivre"},
    TMigrationStatement{CANDIDATO_DEMO("1", "Exemplo 1", "52998224725", "29", "F", "Ensino Superior Completo"),
                        "Erro ao inserir candidado Demo 1"},
    TMigrationStatement{CANDIDATO_DEMO("2", "Exemplo 2", "11144477735", "35", "M", "Ensino Médio Completo"),
                        "Erro ao inserir candidado Demo 2"},
    TMigrationStatement{AVALIACAO_DEMO("1", "136417"), "Erro ao inserir avaliação Demo 1"},
    TMigrationStatement{AVALIACAO_DEMO("2", "11452"), "Erro ao inserir avaliação Demo 2"},
    TMigrationStatement{FOLHA_DEMO("1", "F0136417 - S00001.tif"), "Erro ao inserir folha de teste Demo 1"},
    TMigrationStatement{FOLHA_DEMO("2", "F0011452 - S00001.tif"), "Erro ao inserir folha de teste Demo 2"},
    TMigrationStatement{"DROP TABLE temp.DemoLivre;", "Erro ao dropar a tabela DemoLivre"},
};

// Reworks stored qualitative answers. For group 14, evaluations holding a 0 become incomplete, the
// 0 answers are deleted, and the rest move down by one (3 becomes 2). The order matters: the
// status update must read the 0 rows before they are deleted, and the delete must come before the
// decrement, or former 1s would turn into 0 and be lost. Group 13 loses all its answers, and its
// evaluations become incomplete. Group 11 turns an index into a bit (3 becomes 1 << 3 = 8).
const std::array kVersion19{
    TMigrationStatement{"UPDATE Avaliacao SET Status='I' WHERE ID IN (SELECT Avaliacao_ID FROM Qualitativo WHERE "
                        "NumeroGrupo_ID=14 AND ValorGrupo=0);",
                        "Erro ao ajustar o teste qualitativo Gancho, alterando o status das avaliações"},
    TMigrationStatement{"DELETE FROM Qualitativo WHERE NumeroGrupo_ID=14 AND ValorGrupo=0;",
                        "Erro ao ajustar o teste qualitativo Gancho, removendo a opção zero"},
    TMigrationStatement{"UPDATE Qualitativo SET ValorGrupo = ValorGrupo - 1 WHERE NumeroGrupo_ID=14;",
                        "Erro ao ajustar o teste qualitativo Gancho, ajustando as demais opções"},
    TMigrationStatement{"UPDATE Avaliacao SET Status='I' WHERE ID IN (SELECT Avaliacao_ID FROM Qualitativo WHERE "
                        "NumeroGrupo_ID=13);",
                        "Erro ao ajustar o teste qualitativo Emotividade, alterando o status das avaliações"},
    TMigrationStatement{"DELETE FROM Qualitativo WHERE NumeroGrupo_ID=13;",
                        "Erro ao ajustar o teste qualitativo Emotividade, removendo todas as opções"},
    TMigrationStatement{"UPDATE Qualitativo SET ValorGrupo = 1 << ValorGrupo WHERE NumeroGrupo_ID=11;",
                        "Erro ao ajustar o teste qualitativo Outras Irregularidades"},
};

// Every existing evaluation takes the default 0.
const std::array kVersion20{
    TMigrationStatement ADD_AVALIACAO_COLUMN("TipoTabelaProdutividade", "INTEGER NOT NULL DEFAULT 0"),
};

// The same three steps as group 14 in version 19, now for group 12. Evaluations holding 0 become
// incomplete, the 0 rows are deleted, then every other value drops by one (2 becomes 1), in that
// order for the same reason.
const std::array kVersion21{
    TMigrationStatement{
        "UPDATE Avaliacao SET Status='I' WHERE ID IN (SELECT Avaliacao_ID FROM Qualitativo WHERE NumeroGrupo_ID=12 "
        "AND ValorGrupo=0);",
        "Erro ao ajustar o teste qualitativo Organização e Ordem, alterando o status das avaliações"},
    TMigrationStatement{"DELETE FROM Qualitativo WHERE NumeroGrupo_ID=12 AND ValorGrupo=0;",
                        "Erro ao ajustar o teste qualitativo Organização e Ordem, removendo a opção zero"},
    TMigrationStatement{"UPDATE Qualitativo SET ValorGrupo = ValorGrupo - 1 WHERE NumeroGrupo_ID=12;",
                        "Erro ao ajustar o teste qualitativo Organização e Ordem, ajustando as demais opções"},
};

// Turns group 9's single answers into bits: a value v of 1 or more becomes 1 << (v - 1), so 1
// stays 1, 2 stays 2 and 3 becomes 4. The remaining 0 answers then become 2, so afterwards a
// former 0 and a former 2 hold the same value.
const std::array kVersion22{
    TMigrationStatement{"UPDATE Qualitativo SET ValorGrupo = 1 << (ValorGrupo-1) WHERE NumeroGrupo_ID=9 AND "
                        "ValorGrupo >= 1;",
                        "Erro ao ajustar o teste qualitativo Pressão e Qualidade do Traçado, alterando para multipla "
                        "escolha"},
    TMigrationStatement{"UPDATE Qualitativo SET ValorGrupo = 2 WHERE NumeroGrupo_ID=9 AND ValorGrupo=0;",
                        "Erro ao ajustar o teste qualitativo Pressão e Qualidade do Traçado, alterando a opção NDA"},
};

// Existing evaluations take 'LG', which is one of the values the check accepts.
const std::array kVersion23{
    TMigrationStatement ADD_AVALIACAO_COLUMN("TabelaRegiao",
                                             "CHAR(2) NOT NULL DEFAULT 'LG' CONSTRAINT vrTabelaRegiao CHECK( "
                                             "TabelaRegiao IN ('LG', 'GE', 'S', 'SE', 'CO', 'NE', 'N'))"),
};

// The index is dropped and then created again because IF NOT EXISTS would keep the old two-column
// XIF2Avaliacao under the same name. The new index takes NumeroLote between the sheet number and
// the ID. This array is also returned by LotNumberStatements.
const std::array kVersion25{
    TMigrationStatement ADD_AVALIACAO_COLUMN("NumeroLote", "INTEGER NOT NULL DEFAULT 0"),
    TMigrationStatement{"DROP INDEX IF EXISTS XIF2Avaliacao;", "Erro ao excluir o indice XIF2Avaliacao"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF2Avaliacao ON Avaliacao (NumeroFolha, NumeroLote, ID);",
                        "Erro ao criar o indice XIF2Avaliacao"},
};

// Each demo sheet is first renamed to its jpg name, because every later statement matches on that
// name. Hifen and Palo rows go before their ConjuntoDePalos, and the status reset comes last. A
// sheet that was never renamed matches none of them, so nothing else is touched.
const std::array kVersion27{
    TMigrationStatement{FOLHA_DEMO_JPG("1", "F0136417 - S00001.tif", "F0136417 - S00001.jpg"),
                        "Erro ao atualizar folha de teste Demo 1"},
    TMigrationStatement{FOLHA_DEMO_JPG("2", "F0011452 - S00001.tif", "F0011452 - S00001.jpg"),
                        "Erro ao atualizar folha de teste Demo 2"},
    TMigrationStatement{DELETE_DEMO_CHILD("Hifen", "1", "F0136417 - S00001.jpg"), "Erro ao deletar Hifen do teste Demo 1"},
    TMigrationStatement{DELETE_DEMO_CHILD("Hifen", "2", "F0011452 - S00001.jpg"), "Erro ao deletar Hifen do teste Demo 2"},
    TMigrationStatement{DELETE_DEMO_CHILD("Palo", "1", "F0136417 - S00001.jpg"), "Erro ao deletar Palos do teste Demo 1"},
    TMigrationStatement{DELETE_DEMO_CHILD("Palo", "2", "F0011452 - S00001.jpg"), "Erro ao deletar Palos do teste Demo 2"},
    TMigrationStatement{DELETE_DEMO_CONJUNTOS("1", "F0136417 - S00001.jpg"),
                        "Erro ao deletar ConjuntoDePalos do teste Demo 1"},
    TMigrationStatement{DELETE_DEMO_CONJUNTOS("2", "F0011452 - S00001.jpg"),
                        "Erro ao deletar ConjuntoDePalos do teste Demo 2"},
    TMigrationStatement{DEMO_INCOMPLETA("1", "F0136417 - S00001.jpg"), "Erro ao atualizar Avaliacao do teste Demo 1"},
    TMigrationStatement{DEMO_INCOMPLETA("2", "F0011452 - S00001.jpg"), "Erro ao atualizar Avaliacao do teste Demo 2"},
};

// TipoAnaliseGancho is nullable with a default of 'Q'. The five count columns are NOT NULL and
// start at 0 in every existing evaluation.
const std::array kVersion28{
    TMigrationStatement ADD_AVALIACAO_COLUMN("TipoAnaliseGancho", "CHAR(1) DEFAULT 'Q' CONSTRAINT vrTipoAnaliseGancho "
                                                                  "CHECK( TipoAnaliseGancho IN ('?', 'Q', 'T', 'P' ))"),
    TMigrationStatement ADD_AVALIACAO_COLUMN("GanchosInferiorDireito", "INTEGER NOT NULL DEFAULT 0"),
    TMigrationStatement ADD_AVALIACAO_COLUMN("GanchosInferiorEsquerdo", "INTEGER NOT NULL DEFAULT 0"),
    TMigrationStatement ADD_AVALIACAO_COLUMN("GanchosSuperiorDireito", "INTEGER NOT NULL DEFAULT 0"),
    TMigrationStatement ADD_AVALIACAO_COLUMN("GanchosSuperiorEsquerdo", "INTEGER NOT NULL DEFAULT 0"),
    TMigrationStatement ADD_AVALIACAO_COLUMN("GanchosTotal", "INTEGER NOT NULL DEFAULT 0"),
};

// SQLite cannot change a column's CHECK, so Avaliacao is rebuilt as in version 17: the new table
// accepts 'I' in TipoAnaliseGancho and adds GanchosT1 to GanchosT5. The copy lists columns only up
// to GanchosTotal, so the new ones take 0. All three indexes are built again because the old ones
// went with the dropped Avaliacao_TMP. XIF2Avaliacao keeps the three-column form from version 25.
const std::array kVersion29{
    TMigrationStatement{"ALTER TABLE Avaliacao RENAME TO Avaliacao_TMP;",
                        "Erro ao renomear a tabela Avaliacao para Avaliacao_TMP"},
    TMigrationStatement{
        "CREATE TABLE IF NOT EXISTS Avaliacao ( " AVALIACAO_BASE_COLUMNS AVALIACAO_GROUP_COLUMNS
        "TipoTabelaProdutividade INTEGER NOT NULL DEFAULT 0, TabelaRegiao CHAR(2) NOT NULL DEFAULT 'LG' CONSTRAINT "
        "vrTabelaRegiao CHECK( TabelaRegiao IN ('LG', 'GE', 'S', 'SE', 'CO', 'NE', 'N')), NumeroLote INTEGER NOT "
        "NULL DEFAULT 0, TipoAnaliseGancho CHAR(1) NULL DEFAULT 'Q' CONSTRAINT vrTipoAnaliseGancho CHECK( "
        "TipoAnaliseGancho IN ('?', 'Q', 'T', 'P', 'I')), GanchosInferiorDireito INTEGER NOT NULL DEFAULT 0, "
        "GanchosInferiorEsquerdo INTEGER NOT NULL DEFAULT 0, GanchosSuperiorDireito INTEGER NOT NULL DEFAULT 0, "
        "GanchosSuperiorEsquerdo INTEGER NOT NULL DEFAULT 0, GanchosTotal INTEGER NOT NULL DEFAULT 0, GanchosT1 "
        "INTEGER NOT NULL DEFAULT 0, GanchosT2 INTEGER NOT NULL DEFAULT 0, GanchosT3 INTEGER NOT NULL DEFAULT 0, "
        "GanchosT4 INTEGER NOT NULL DEFAULT 0, GanchosT5 INTEGER NOT NULL DEFAULT 0, " CANDIDATO_AVALIACAO_FK
        ", " GRUPO_AVALIACAO_FK " );",
        "Erro ao recriar a tabela Avaliacao"},
    TMigrationStatement{"INSERT INTO Avaliacao (" AVALIACAO_COLUMNS_TO_GANCHOS_TOTAL ") SELECT "
                        AVALIACAO_COLUMNS_TO_GANCHOS_TOTAL " FROM Avaliacao_TMP;",
                        "Erro ao importar os dados da tabela Avaliacao_TMP"},
    TMigrationStatement{"DROP TABLE Avaliacao_TMP;", "Erro ao dropar a tabela Avaliacao_TMP"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF1Avaliacao ON Avaliacao (Candidato_ID);",
                        "Erro ao recriar o indice XIF1Avaliacao"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF2Avaliacao ON Avaliacao (NumeroFolha, NumeroLote, ID);",
                        "Erro ao criar o indice XIF2Avaliacao"},
    TMigrationStatement{"CREATE INDEX IF NOT EXISTS XIF3Avaliacao ON Avaliacao (Grupo_ID);",
                        "Erro ao recriar o indice XIF3Avaliacao"},
};

// Changes a demo evaluation only when its ID, sheet number, psychologist and CRP all still match
// what AVALIACAO_DEMO inserted. A user's own evaluation 1 or 2 therefore stays as it is.
const std::array kVersion30{
    TMigrationStatement{"UPDATE Avaliacao SET TabelaRegiao = 'GE', TipoAnaliseGancho = '?' WHERE ID=1 AND "
                        "NumeroFolha=136417 AND PsicologoResponsavel='Psicólogo 1' AND CRP='XX/XXX' ;",
                        "Erro ao atualizar a tabela Avaliacao para o teste 1"},
    TMigrationStatement{"UPDATE Avaliacao SET TabelaRegiao = 'GE', TipoAnaliseGancho = '?' WHERE ID=2 AND "
                        "NumeroFolha=11452 AND PsicologoResponsavel='Psicólogo 1' AND CRP='XX/XXX' ;",
                        "Erro ao atualizar a tabela Avaliacao para o teste 2"},
};

} // namespace

// Existing sheets take a DPI of 600. VersionStatements never returns this statement, so it has to
// be run on its own, before version 27, whose updates write DPI.
const TMigrationStatement kAddDPIColumn{"ALTER TABLE FolhaDeTeste ADD COLUMN DPI INTEGER NOT NULL DEFAULT 600;",
                                        "Erro ao criar o campo DPI na tabela FolhaDeTeste"};

// The same three statements that VersionStatements(25) returns.
std::span<const TMigrationStatement> LotNumberStatements() { return kVersion25; }

// Returns a span over one of the static arrays, so it stays valid for the whole run. Versions with
// no steps return an empty span: below 8, 24, 26 and above 30. For example, 25 gives three
// statements and 24 gives none.
std::span<const TMigrationStatement> VersionStatements(int versao) {
    switch (versao) {
    case 8:
        return kVersion8;
    case 9:
        return kVersion9;
    case 10:
        return kVersion10;
    case 11:
        return kVersion11;
    case 12:
        return kVersion12;
    case 13:
        return kVersion13;
    case 14:
        return kVersion14;
    case 15:
        return kVersion15;
    case 16:
        return kVersion16;
    case 17:
        return kVersion17;
    case 18:
        return kVersion18;
    case 19:
        return kVersion19;
    case 20:
        return kVersion20;
    case 21:
        return kVersion21;
    case 22:
        return kVersion22;
    case 23:
        return kVersion23;
    case 25:
        return kVersion25;
    case 27:
        return kVersion27;
    case 28:
        return kVersion28;
    case 29:
        return kVersion29;
    case 30:
        return kVersion30;
    default:
        return {};
    }
}
