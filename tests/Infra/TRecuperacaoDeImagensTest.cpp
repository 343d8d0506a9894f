/*
 * Checks start-up image recovery against a real database and evaluations folder. The fixture
 * stores one candidate whose four sheet rows name A to D. Each case writes files whose content is
 * their own path, runs TRecuperacaoDeImagens, and lists every file afterward as "where it is <-
 * what it was written as". Executar(true) stands for a database created in this start and must
 * move nothing; Executar(false) is a normal start. File operations go through
 * OperacoesDeArquivoComFalha, which can be made to fail. The logger's info and warning counts, and
 * its last info line, tie each outcome to its summary.
 */
#include "Infra/TRecuperacaoDeImagens.h"

#include <cerrno>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "OperacoesDeArquivoComFalha.h"
#include "RealServices.h"
#include "TestFiles.h"

namespace {

class TRecuperacaoDeImagensTest : public testing::Test {
protected:
    // Sheet rows naming A, B, C and D.
    TRecuperacaoDeImagensTest() {
        auto candidato = NewCandidato(QStringLiteral("Eva"));
        AddSheets(*candidato->Avaliacao(), 4, 1, 1);
        TFolhasDeTeste &folhas = candidato->Avaliacao()->FolhasDeTeste();
        folhas[0].SetNomeArquivo(kA);
        folhas[1].SetNomeArquivo(kB);
        folhas[2].SetNomeArquivo(kC);
        folhas[3].SetNomeArquivo(kD);
        // Stored before any test runs, so recovery finds these four names among the rows.
        FBanco.Guardar(*candidato);
    }

    QString Pasta() const { return FBanco.Pasta.FilePath(QStringLiteral("Avaliacoes")); }

    // The content is the name itself, so after a move the file still tells where it was written.
    void Escrever(const QString &nome) { WriteFileBytes(FBanco.Imagem(nome), nome.toUtf8()); }

    // Every file under the evaluations folder, sub-folders included, with
    // the name it was written under as its content.
    QStringList Arquivos() const { return FilesWithContent(Pasta()); }

    // Builds a fresh recovery on each call. false says the database was not created by this start.
    void Recuperar(std::shared_ptr<IOperacoesDeArquivo> operacoes) {
        TRecuperacaoDeImagens(FBanco.Facade, FBanco.Configuracao, std::move(operacoes),
                              FBanco.Logger)
            .Executar(false);
    }

    void EscreverTodos(const QStringList &nomes) {
        for (const QString &nome : nomes) {
            // Sub-folders such as Recuperadas/ or antigas/ are made first, because Escrever writes
            // only the file.
            QDir().mkpath(QFileInfo(FBanco.Imagem(nome)).path());
            Escrever(nome);
        }
    }

    // Files no start-up recovery touches: named by a row; names the program
    // does not give; files set aside by someone else; files neither directly
    // in the folder nor directly in Recuperadas; a file in Recuperadas that
    // no row names.
    static QStringList Alheios() {
        // The variants of F0000009 - S00002.jpg differ only in case, digit count, extension or
        // suffix. They check that only the exact form the program gives is treated as its image.
        return {kC,
                QStringLiteral("notas.txt"),
                QStringLiteral("notas.txt.excluindo"),
                QStringLiteral("Minha foto.jpg"),
                QStringLiteral("Minha foto.jpg.excluindo"),
                QStringLiteral(".excluindo"),
                QStringLiteral("F0000009 - S00002.jpeg.excluindo"),
                QStringLiteral("F0000009 - S00002.jpg.excluindo.excluindo"),
                QStringLiteral("f0000009 - s00002.jpg"),
                QStringLiteral("F000009 - S00002.jpg"),
                QStringLiteral("F0000009 - S00002.jpg.Xa1b2C"),
                QStringLiteral("F0000009 - S00002.jpg\n.excluindo"),
                QStringLiteral("antigas/F0000009 - S00004.jpg"),
                QStringLiteral("antigas/F0000009 - S00005.jpg.excluindo"),
                QStringLiteral("antigas/") + kD,
                QStringLiteral("Recuperadas/antigas/") + kD,
                QStringLiteral("Recuperadas/F0000009 - S00005.jpg")};
    }

    // Intacto(x) reads x <- x: a file still at the path it was written under.
    static QString Intacto(const QString &nome) { return nome + QStringLiteral(" <- ") + nome; }
    static QStringList Intactos(const QStringList &nomes) {
        QStringList intactos;
        for (const QString &nome : nomes)
            intactos.append(Intacto(nome));
        return intactos;
    }
    // Movido(de, para) reads para <- de, the same shape as Arquivos gives: the current path, then
    // the content written at the start.
    static QString Movido(const QString &de, const QString &para) {
        return para + QStringLiteral(" <- ") + de;
    }
    // The three counts are images restored from a set-aside name, images brought back from
    // Recuperadas, and files moved into Recuperadas.
    static QString Resumo(int restauradas, int devolvidas, int movidas) {
        return QStringLiteral("Recuperação de imagens concluída: %1 restaurada(s), %2 trazida(s) "
                              "de volta de [Recuperadas], %3 movida(s) para [Recuperadas].")
            .arg(restauradas)
            .arg(devolvidas)
            .arg(movidas);
    }

    static inline const QString kA = QStringLiteral("F0000001 - S00001.jpg");
    static inline const QString kB = QStringLiteral("F0000001 - S00002.jpg");
    static inline const QString kC = QStringLiteral("L000002 F0000003 - S00001.jpg");
    static inline const QString kD = QStringLiteral("F0000001 - S00003.jpg");
    // The suffix of a file set aside during a deletion. kA + kAoLado, with kA absent, is a
    // deletion that rolled back and is restored to kA.
    static inline const QString kAoLado = QStringLiteral(".excluindo");
    static inline const QString kRecuperadas = QStringLiteral("Recuperadas/");
    RealServices FBanco;
};

TEST_F(TRecuperacaoDeImagensTest, SetsTheFolderBackInAgreementWithTheRowsAndMovesNothingElse) {
    struct Caso {
        const char *nome;
        bool bancoCriado;
        // Written with their own names as content.
        QStringList antes;
        QStringList depois;
        // A symbolic link to a missing file, where an image's place is.
        QString ligacao;
        QString resumo;
        qsizetype infos;
        qsizetype avisos;
    };
    // When a name is already taken in Recuperadas, " (2)" goes before the extension, so F0000009 -
    // S00004.jpg.excluindo lands as F0000009 - S00004 (2).jpg. Infos are one per handled file plus
    // the summary, for example 3 for two moves. The three warnings in the last case are for the
    // three taken places.
    std::vector<Caso> casos{
        {"foreign files", false, Alheios(), Intactos(Alheios()), {}, Resumo(0, 0, 0), 1, 0},
        {"a deletion that rolled back",
         false,
         {kA + kAoLado},
         {Movido(kA + kAoLado, kA)},
         {},
         Resumo(1, 0, 0),
         2,
         0},
        {"an image and one set aside under its name",
         false,
         {kB, kB + kAoLado},
         {Intacto(kB), Movido(kB + kAoLado, kRecuperadas + kB + kAoLado)},
         {},
         Resumo(0, 0, 1),
         2,
         0},
        // A committed deletion looks the same as the image of another
        // database: kept under the image's own name.
        {"deletions no row names",
         false,
         {QStringLiteral("F0000009 - S00001.jpg.excluindo"),
          QStringLiteral("F0000009 - S00004.jpg.excluindo"),
          QStringLiteral("Recuperadas/F0000009 - S00004.jpg")},
         {Movido(QStringLiteral("F0000009 - S00001.jpg.excluindo"),
                 QStringLiteral("Recuperadas/F0000009 - S00001.jpg")),
          Movido(QStringLiteral("F0000009 - S00004.jpg.excluindo"),
                 QStringLiteral("Recuperadas/F0000009 - S00004 (2).jpg")),
          Intacto(QStringLiteral("Recuperadas/F0000009 - S00004.jpg"))},
         {},
         Resumo(0, 0, 2),
         3,
         0},
        {"images no row names",
         false,
         {QStringLiteral("F0000009 - S00002.jpg"), QStringLiteral("L000001 F0000009 - S00003.jpg"),
          QStringLiteral("Recuperadas/F0000009 - S00002.jpg")},
         {Movido(QStringLiteral("F0000009 - S00002.jpg"),
                 QStringLiteral("Recuperadas/F0000009 - S00002 (2).jpg")),
          Movido(QStringLiteral("L000001 F0000009 - S00003.jpg"),
                 QStringLiteral("Recuperadas/L000001 F0000009 - S00003.jpg")),
          Intacto(QStringLiteral("Recuperadas/F0000009 - S00002.jpg"))},
         {},
         Resumo(0, 0, 2),
         3,
         0},
        {"an image in Recuperadas a row names, its place empty",
         false,
         {kRecuperadas + kD},
         {Movido(kRecuperadas + kD, kD)},
         {},
         Resumo(0, 1, 0),
         2,
         0},
        // Its place taken by a file, by a link, and by an image that has
        // just come back.
        {"images in Recuperadas rows name, their places taken",
         false,
         {kC, kRecuperadas + kC, kRecuperadas + kD, kA + kAoLado, kRecuperadas + kA},
         {Intacto(kC), Intacto(kRecuperadas + kC), Intacto(kRecuperadas + kD),
          Movido(kA + kAoLado, kA), Intacto(kRecuperadas + kA)},
         kD,
         Resumo(1, 0, 0),
         2,
         3},
    };
    // A database created by this start names nothing of the folder.
    Caso criado{"a start that created the database",
                true,
                {},
                {},
                kD,
                QStringLiteral("Recuperação de imagens: o banco de dados foi criado nesta "
                               "abertura e não nomeia os arquivos da pasta [%1]; nada é movido.")
                    .arg(Pasta()),
                1,
                0};
    // The created-database case starts from every file of the other cases at once, duplicates
    // removed, and expects each to stay where it is.
    for (const Caso &caso : casos)
        criado.antes += caso.antes;
    criado.antes.removeDuplicates();
    criado.depois = Intactos(criado.antes);
    casos.push_back(criado);

    for (Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The folder is emptied and remade so no case sees another's files.
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        EscreverTodos(caso.antes);
        if (!caso.ligacao.isEmpty()) {
            // nenhum.jpg is never written, so this is a dangling link in kD's place, and it must
            // still be a link afterward.
            ASSERT_TRUE(QFile::link(QStringLiteral("nenhum.jpg"), FBanco.Imagem(caso.ligacao)));
        }
        const auto logger = std::make_shared<FakeLogger>();

        TRecuperacaoDeImagens(FBanco.Facade, FBanco.Configuracao,
                              std::make_shared<OperacoesDeArquivoComFalha>(), logger)
            .Executar(caso.bancoCriado);

        caso.depois.sort();
        EXPECT_EQ(caso.depois, Arquivos());
        if (!caso.ligacao.isEmpty()) {
            EXPECT_TRUE(QFileInfo(FBanco.Imagem(caso.ligacao)).isSymLink());
        }
        const QStringList infos = logger->TextsAt(FakeLogger::lvInfo);
        EXPECT_EQ(caso.infos, infos.size());
        // value returns an empty string when there are no info lines, instead of reading out of
        // range.
        EXPECT_EQ(caso.resumo, infos.value(infos.size() - 1));
        EXPECT_EQ(caso.avisos, logger->TextsAt(FakeLogger::lvWarn).size());
    }
}

TEST_F(TRecuperacaoDeImagensTest, AFileThatCannotBeHandledIsLoggedAndTheOthersAreStillHandled) {
    Escrever(kA + QStringLiteral(".excluindo"));
    Escrever(kB + QStringLiteral(".excluindo"));
    Escrever(kC);
    auto operacoes = std::make_shared<OperacoesDeArquivoComFalha>();
    // One file operation fails with EACCES. Recovery must log a single warning that mentions the
    // next opening and still handle the other file.
    operacoes->Falhar(1, EACCES);

    Recuperar(operacoes);

    // The folder is read in no fixed order: one of the two came back.
    const QStringList arquivos = Arquivos();
    EXPECT_EQ(3, arquivos.size());
    // Exactly one file still holds its .excluindo content at its original place. Which one depends
    // on the order the folder is read.
    EXPECT_EQ(1, arquivos.filter(QStringLiteral(".excluindo <- ")).size());
    EXPECT_EQ(1, FBanco.Logger->TextsAt(FakeLogger::lvWarn).size());
    EXPECT_TRUE(FBanco.Logger->TextsAt(FakeLogger::lvWarn)
                    .first()
                    .contains(QStringLiteral("próxima abertura")));
}

} // namespace
