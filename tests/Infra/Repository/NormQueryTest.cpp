/*
 * Checks the classification lookup against two norm databases: a small temporary file filled by
 * RunSqlite3, and the demonstration database named by WUMO_NORM_DATABASE. NormFacade opens a file
 * through the classification connection and turns each facade Find into one comparable string. The
 * NormQuery tests go through that facade only. The DemonstrationNorms tests also run SQL on the
 * underlying SQLite connection to check key coverage, range coverage and the stored texts. Each
 * test builds its own facade, so tests share nothing but the files.
 */
#include <memory>
#include <set>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "App/Repository/IConnection.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Domain/Model/TextEncoding.h"
#include "ExceptionMessage.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "Infra/Repository/TDAOConnection.h"
#include "TempDatabase.h"

namespace {

// The norm facade on the read-only connection to a norm database file.
class NormFacade {
public:
    // FConnection is declared before FFacade, so it is built first and the facade receives a live
    // pointer. The path is set and Connect is called only after both exist, so an EDBError from
    // opening, as with a file missing a table, escapes this constructor.
    explicit NormFacade(const QString &path) : FConnection(CreateClassificacaoConnection()), FFacade(FConnection) {
        FConnection->SetDatabase(path);
        FConnection->Connect();
    }

    // "found|code|name|text" or "not found|..." with what the classification holds afterwards.
    QString Find(TClassificacaoQuantitativa &classificacao) {
        // Find's result is formatted together with the fields as they stand afterwards, so a miss
        // also shows whether the code, name and text were touched.
        const bool found = FFacade.Find(classificacao);
        return QStringLiteral("%1|%2|%3|%4")
            .arg(found ? QStringLiteral("found") : QStringLiteral("not found"), classificacao.CodigoTabela(),
                 classificacao.Nome(), classificacao.Texto());
    }

    TDAOClassificacaoQuantitativaFacade &Facade() { return FFacade; }
    // A dynamic_cast to a reference throws std::bad_cast if the connection is not a
    // TDAOConnection. The SQL checks in the demonstration tests need this raw connection.
    SqliteConnection &Connection() { return dynamic_cast<TDAOConnection &>(*FConnection).Connection(); }

private:
    std::shared_ptr<IConnection> FConnection;
    TDAOClassificacaoQuantitativaFacade FFacade;
};

// A small norm database: two ranges with a gap between them for (GE, PR,
// A, ?), and two overlapping ones for (GE, NR, A, ?).
class NormQuery : public testing::Test {
protected:
    // FFolder is declared before FPath, so the temporary folder exists when its file path is
    // taken. Each test gets a fresh folder and file.
    NormQuery() : FPath(FFolder.filePath(QStringLiteral("Normas.dat"))) {
        // TbClasQuant picks a table per region and variable, TbClasQuantItem holds ranges per
        // group and sub-group, and ClassQuant holds name and text per variable and class. T-PR
        // leaves a gap from 12.3 to 12.5, and T-NR overlaps from 5 to 10.
        RunSqlite3(
            FPath,
            QStringLiteral("CREATE TABLE TbClasQuant (Id INTEGER PRIMARY KEY, Codigo TEXT, Regiao TEXT, Variavel TEXT);"
                           "CREATE TABLE TbClasQuantItem (TabelaId INTEGER, Grupo TEXT, SubGrupo TEXT, "
                           "FaixaInicial REAL, FaixaFinal REAL, Classificacao INTEGER);"
                           "CREATE TABLE ClassQuant (Variavel TEXT, Classificacao INTEGER, Nome TEXT, Texto TEXT);"
                           "INSERT INTO TbClasQuant VALUES (1, 'T-PR', 'GE', 'PR'), (2, 'T-NR', 'GE', 'NR');"
                           "INSERT INTO TbClasQuantItem VALUES (1, 'A', '?', 10.0, 12.3, 1), (1, 'A', '?', 12.5, "
                           "15.0, 2), (2, 'A', '?', 0, 10, 1), (2, 'A', '?', 5, 20, 2);"
                           "INSERT INTO ClassQuant VALUES ('PR', 1, 'Baixa', 'Texto baixa'), ('PR', 2, 'Alta', "
                           "'Texto alta'), ('NR', 1, 'Um', 'x'), ('NR', 2, 'Dois', 'y');"));
    }

    QTemporaryDir FFolder;
    QString FPath;
};

TEST_F(NormQuery, AValueBelongsToTheOneRangeThatHoldsItBothEndsIncluded) {
    struct Case {
        TVariavel Variavel;
        double Valor;
        const char *Expected;
    };
    // 12.4 falls in the gap, 9.9 lies below the first range, and 7.0 lies inside both NR ranges,
    // so all three are misses; more than one matching row counts as none. 15.0 lies only in the
    // second NR range, 5 to 20.
    const std::vector<Case> cases = {
        {vaProdutividade, 10.0, "found|T-PR|Baixa|Texto baixa"},
        {vaProdutividade, 12.3, "found|T-PR|Baixa|Texto baixa"},
        {vaProdutividade, 12.4, "not found|antes|antes|antes"},
        {vaProdutividade, 12.5, "found|T-PR|Alta|Texto alta"},
        {vaProdutividade, 15.0, "found|T-PR|Alta|Texto alta"},
        {vaProdutividade, 9.9, "not found|antes|antes|antes"},
        {vaNOR, 7.0, "not found|antes|antes|antes"},
        {vaNOR, 15.0, "found|T-NR|Dois|y"},
    };
    NormFacade normas(FPath);
    for (const Case &c : cases) {
        // The expected strings require rgGeral, gcAmostraTotal, sgcNaoSeAplica, vaProdutividade
        // and vaNOR to select the GE, A, ?, PR and NR rows.
        TClassificacaoQuantitativa classificacao(rgGeral, c.Variavel, gcAmostraTotal, sgcNaoSeAplica, c.Valor);
        // Presetting the ID and the three texts shows what a lookup leaves alone: the ID must stay
        // 77 in every case, and on a miss the texts must stay "antes".
        classificacao.SetID(77);
        classificacao.SetIsDirty(true);
        for (auto setter : {&TClassificacaoQuantitativa::SetCodigoTabela, &TClassificacaoQuantitativa::SetNome,
                            &TClassificacaoQuantitativa::SetTexto})
            (classificacao.*setter)(QStringLiteral("antes"));
        EXPECT_EQ(QString::fromUtf8(c.Expected), normas.Find(classificacao))
            << EnumName(c.Variavel).toStdString() << " " << c.Valor;
        EXPECT_EQ(77, classificacao.ID());
    }
    // Other keys of the same value find nothing.
    TClassificacaoQuantitativa outraRegiao(rgSul, vaProdutividade, gcAmostraTotal, sgcNaoSeAplica, 11.0);
    TClassificacaoQuantitativa outroGrupo(rgGeral, vaProdutividade, gcFeminino, sgcNaoSeAplica, 11.0);
    TClassificacaoQuantitativa outroSubGrupo(rgGeral, vaProdutividade, gcAmostraTotal, sgcGanchoTotal, 11.0);
    EXPECT_FALSE(normas.Facade().Find(outraRegiao));
    EXPECT_FALSE(normas.Facade().Find(outroGrupo));
    EXPECT_FALSE(normas.Facade().Find(outroSubGrupo));
}

TEST_F(NormQuery, TheNormFileIsOnlyReadAndNeedsItsTables) {
    {
        // The block destroys the facade and its connection before the table is dropped from the
        // file.
        NormFacade normas(FPath);
        // The norm connection must refuse writes, so a DELETE through the facade's own connection
        // throws EDBError.
        EXPECT_THROW(normas.Facade().GetConnection()->ExecSql(QStringLiteral("DELETE FROM ClassQuant;"),
                                                              QStringLiteral("Erro")),
                     EDBError);
    }
    RunSqlite3(FPath, QStringLiteral("DROP TABLE ClassQuant;"));
    // With ClassQuant gone, building the facade already throws, before any lookup.
    EXPECT_THROW(NormFacade{FPath}, EDBError);
}

// The demonstration database built with the program.
class DemonstrationNorms : public testing::Test {
protected:
    DemonstrationNorms() : FNormas(QStringLiteral(WUMO_NORM_DATABASE)) {}

    NormFacade FNormas;
};

TEST_F(DemonstrationNorms, CoversEveryKeyWithExactlyOneRowForEveryValueOnTheTenthsGrid) {
    // Every key the program can ask for is there, and nothing else.
    SqliteQuery keys(FNormas.Connection(),
                     QStringLiteral("SELECT count(DISTINCT t.Regiao), count(DISTINCT t.Variavel), "
                                    "count(DISTINCT i.Grupo), count(DISTINCT t.Regiao || t.Variavel || '|' || i.Grupo "
                                    "|| '|' || i.SubGrupo) FROM TbClasQuant t JOIN TbClasQuantItem i ON t.Id = "
                                    "i.TabelaId"));
    keys.Open();
    // Seven regions, twelve variables, six groups and 882 distinct keys. Since 882 = 7 × 6 × 21,
    // each region and group pair averages 21 variable and sub-group keys. The key string has no
    // separator between region and variable.
    EXPECT_EQ(QStringLiteral("7 12 6 882"), QStringLiteral("%1 %2 %3 %4")
                                                .arg(keys.Field(0).AsInteger())
                                                .arg(keys.Field(1).AsInteger())
                                                .arg(keys.Field(2).AsInteger())
                                                .arg(keys.Field(3).AsInteger()));
    for (int r = rgLegado; r <= rgNorte; ++r)
        for (int v = 0; v < kVariavelCount; ++v)
            for (int g = gcAmostraTotal; g <= gcEnsinoSuperior; ++g)
                for (int s = 0; s < kSubGrupoClassificacaoCount; ++s) {
                    // Only two forms of key are asked for: vaGancho with a sub-group other than
                    // sgcNaoSeAplica, or any other variable with sgcNaoSeAplica. Find at 0.0 must
                    // succeed for exactly those and fail for every other combination.
                    const bool asked = (v == vaGancho) == (s != sgcNaoSeAplica);
                    TClassificacaoQuantitativa classificacao(static_cast<TRegiao>(r), static_cast<TVariavel>(v),
                                                             static_cast<TGrupoClassificacao>(g),
                                                             static_cast<TSubGrupoClassificacao>(s), 0.0);
                    EXPECT_EQ(asked, FNormas.Facade().Find(classificacao)) << r << " " << v << " " << g << " " << s;
                }

    // Around every limit and between them, every value on the tenths grid
    // matches exactly one row through the joins the norm query uses.
    SqliteQuery sweep(
        FNormas.Connection(),
        QStringLiteral(
            "WITH RECURSIVE chave AS (SELECT t.Regiao, t.Variavel, i.Grupo, i.SubGrupo, min(i.FaixaFinal) - 10 AS "
            "Inicio, max(i.FaixaInicial) + 10 AS Fim FROM TbClasQuant t JOIN TbClasQuantItem i ON t.Id = i.TabelaId "
            "GROUP BY t.Id, i.Grupo, i.SubGrupo), "
            "valor (Regiao, Variavel, Grupo, SubGrupo, Valor, Fim) AS (SELECT Regiao, Variavel, Grupo, SubGrupo, "
            "round(Inicio, 1), Fim FROM chave UNION ALL SELECT Regiao, Variavel, Grupo, SubGrupo, round(Valor + 0.1, "
            "1), Fim FROM valor WHERE Valor < Fim) "
            "SELECT count(*), sum((SELECT count(*) FROM TbClasQuant t JOIN TbClasQuantItem i ON t.Id = i.TabelaId "
            "JOIN ClassQuant c on c.Variavel = t.Variavel AND c.Classificacao = i.Classificacao WHERE t.Regiao = "
            "v.Regiao AND t.Variavel = v.Variavel AND i.Grupo = v.Grupo AND i.SubGrupo = v.SubGrupo AND v.Valor "
            "BETWEEN i.FaixaInicial AND i.FaixaFinal) <> 1) FROM valor v"));
    // For each table, group and sub-group, the sweep runs from 10 below the lowest upper limit to
    // 10 above the highest lower limit; ranges 10.0 to 12.3 and 12.5 to 15.0 would give 2.3 to
    // 22.5. Each step adds 0.1 and rounds to one decimal, so repeated addition stays on the tenths
    // grid. The second column counts values that do not match exactly one row once joined to
    // ClassQuant.
    sweep.Open();
    // The value count guards against a sweep that covered few values and so checked little.
    EXPECT_LT(200000, sweep.Field(0).AsInteger());
    EXPECT_EQ(0, sweep.Field(1).AsInteger());

    // Far outside the limits too.
    for (const double valor : {-9999.9, 9999.9}) {
        // Values far below and far above every limit must still be found for this key, so its
        // outer ranges reach them.
        TClassificacaoQuantitativa classificacao(rgNorte, vaProdutividade, gcEnsinoSuperior, sgcNaoSeAplica, valor);
        EXPECT_TRUE(FNormas.Facade().Find(classificacao)) << valor;
    }
}

TEST_F(DemonstrationNorms, EveryTextSaysItIsAnExampleInWindows1252WithoutSeparatorsOrQuotes) {
    // The set holds the character each single Windows-1252 byte decodes to, so a character outside
    // it has no byte in that encoding.
    std::set<char16_t> windows1252;
    for (int b = 0; b < 256; ++b)
        windows1252.insert(DecodeWindows1252(QByteArray(1, static_cast<char>(b)))[0].unicode());
    SqliteQuery texts(FNormas.Connection(),
                      QStringLiteral("SELECT Codigo FROM TbClasQuant UNION ALL SELECT Nome FROM ClassQuant "
                                     "UNION ALL SELECT Texto FROM ClassQuant"));
    texts.Open();
    // 84 table codes, plus 60 names and 60 texts from ClassQuant.
    EXPECT_EQ(84 + 60 + 60, texts.RecordCount());
    for (; !texts.Eof(); texts.Next()) {
        const QString text = texts.Field(0).AsString();
        EXPECT_TRUE(text.contains(QStringLiteral("Exemplo")) && text.contains(QStringLiteral("não normativo")))
            << text.toStdString();
        for (const QChar c : text)
            EXPECT_TRUE(windows1252.count(c.unicode()) == 1 && c >= QLatin1Char(' ') && c != QLatin1Char('"') &&
                        c != QLatin1Char(';'))
                << text.toStdString();
    }
}

} // namespace
