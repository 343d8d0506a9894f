#include "Infra/TRecuperacaoDeImagens.h"

#include <cerrno>
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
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
    // Sheet rows naming A, B and C.
    TRecuperacaoDeImagensTest() {
        auto candidato = NewCandidato(QStringLiteral("Eva"));
        AddSheets(*candidato->Avaliacao(), 3, 1, 1);
        TFolhasDeTeste &folhas = candidato->Avaliacao()->FolhasDeTeste();
        folhas[0].SetNomeArquivo(kA);
        folhas[1].SetNomeArquivo(kB);
        folhas[2].SetNomeArquivo(kC);
        FBanco.Guardar(*candidato);
    }

    void Escrever(const QString &nome) { WriteFileBytes(FBanco.Imagem(nome), nome.toUtf8()); }

    // Every file under the evaluations folder, sub-folders included, with
    // the name it was written under as its content.
    QStringList Arquivos() const {
        const QDir pasta(FBanco.Pasta.FilePath(QStringLiteral("Avaliacoes")));
        QStringList arquivos;
        QDirIterator it(pasta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            arquivos.append(pasta.relativeFilePath(caminho) + QStringLiteral(" <- ") +
                            QString::fromUtf8(ReadFileBytes(caminho)));
        }
        arquivos.sort();
        return arquivos;
    }

    void Recuperar(std::shared_ptr<IOperacoesDeArquivo> operacoes, bool bancoCriado = false) {
        TRecuperacaoDeImagens(FBanco.Facade, FBanco.Configuracao, std::move(operacoes),
                              FBanco.Logger)
            .Executar(bancoCriado);
    }

    void EscreverTodos(const QStringList &nomes) {
        for (const QString &nome : nomes) {
            QDir().mkpath(QFileInfo(FBanco.Imagem(nome)).path());
            Escrever(nome);
        }
    }

    // Files no start-up recovery touches: named by a row; images no row
    // names, which may be the user's; names the program does not give;
    // files set aside by someone else; files not directly in the folder.
    static QStringList Alheios() {
        return {kC,
                QStringLiteral("F0000009 - S00002.jpg"),
                QStringLiteral("L000001 F0000009 - S00003.jpg"),
                QStringLiteral("Recuperadas/F0000009 - S00002.jpg"),
                QStringLiteral("notas.txt"),
                QStringLiteral("notas.txt.excluindo"),
                QStringLiteral("foto.jpg.excluindo"),
                QStringLiteral("F0000009 - S00002.jpeg.excluindo"),
                QStringLiteral("f0000009 - s00002.jpg"),
                QStringLiteral("F000009 - S00002.jpg"),
                QStringLiteral("F0000009 - S00002.jpg.Xa1b2C"),
                QStringLiteral("antigas/F0000009 - S00004.jpg"),
                QStringLiteral("antigas/F0000009 - S00005.jpg.excluindo")};
    }

    static QString Intacto(const QString &nome) { return nome + QStringLiteral(" <- ") + nome; }

    static inline const QString kA = QStringLiteral("F0000001 - S00001.jpg");
    static inline const QString kB = QStringLiteral("F0000001 - S00002.jpg");
    static inline const QString kC = QStringLiteral("L000002 F0000003 - S00001.jpg");
    RealServices FBanco;
};

TEST_F(TRecuperacaoDeImagensTest,
       PutsBackRemovesOrSetsAsideTheImagesAnInterruptedSaveSetAsideAndNothingElse) {
    EscreverTodos(Alheios() +
                  QStringList{// A deletion that rolled back: its image comes back.
                              kA + QStringLiteral(".excluindo"),
                              // Both the image and one set aside: the one set aside goes
                              // to Recuperadas.
                              kB, kB + QStringLiteral(".excluindo"),
                              // A deletion that committed.
                              QStringLiteral("F0000009 - S00001.jpg.excluindo")});

    Recuperar(std::make_shared<OperacoesDeArquivoComFalha>());

    QStringList esperado{
        kA + QStringLiteral(" <- ") + kA + QStringLiteral(".excluindo"), Intacto(kB),
        QStringLiteral(
            "Recuperadas/F0000001 - S00002.jpg.excluindo <- F0000001 - S00002.jpg.excluindo")};
    for (const QString &alheio : Alheios())
        esperado.append(Intacto(alheio));
    esperado.sort();
    EXPECT_EQ(esperado, Arquivos());
    const QStringList info = FBanco.Logger->TextsAt(FakeLogger::lvInfo);
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(QStringLiteral("Recuperação de imagens concluída: 1 restaurada(s), 1 excluída(s), 1 "
                             "movida(s) para [Recuperadas]."),
              info.last());
    EXPECT_EQ(3, info.size() - 1);
    EXPECT_TRUE(FBanco.Logger->TextsAt(FakeLogger::lvWarn).isEmpty());
}

// A database created by this start says nothing of the folder: what was set
// aside goes back under its name where that is free, whatever the rows say,
// and nothing is removed or moved.
TEST_F(TRecuperacaoDeImagensTest, WithADatabaseCreatedNowOnlyPutsBackWhatWasSetAside) {
    const QString separada = QStringLiteral("F0000009 - S00001.jpg");
    EscreverTodos(Alheios() + QStringList{kA + QStringLiteral(".excluindo"), kB,
                                          kB + QStringLiteral(".excluindo"),
                                          separada + QStringLiteral(".excluindo")});

    Recuperar(std::make_shared<OperacoesDeArquivoComFalha>(), true);

    QStringList esperado{kA + QStringLiteral(" <- ") + kA + QStringLiteral(".excluindo"),
                         Intacto(kB), Intacto(kB + QStringLiteral(".excluindo")),
                         separada + QStringLiteral(" <- ") + separada +
                             QStringLiteral(".excluindo")};
    for (const QString &alheio : Alheios())
        esperado.append(Intacto(alheio));
    esperado.sort();
    EXPECT_EQ(esperado, Arquivos());
    EXPECT_EQ(QStringLiteral("Recuperação de imagens concluída: 2 restaurada(s), 0 excluída(s), 0 "
                             "movida(s) para [Recuperadas]."),
              FBanco.Logger->TextsAt(FakeLogger::lvInfo).last());
}

TEST_F(TRecuperacaoDeImagensTest, AFileThatCannotBeHandledIsLoggedAndTheOthersAreStillHandled) {
    Escrever(kA + QStringLiteral(".excluindo"));
    Escrever(kB + QStringLiteral(".excluindo"));
    Escrever(kC);
    auto operacoes = std::make_shared<OperacoesDeArquivoComFalha>();
    operacoes->Falhar(1, EACCES);

    Recuperar(operacoes);

    // The folder is read in no fixed order: one of the two came back.
    const QStringList arquivos = Arquivos();
    EXPECT_EQ(3, arquivos.size());
    EXPECT_EQ(1, arquivos.filter(QStringLiteral(".excluindo <- ")).size());
    EXPECT_EQ(1, FBanco.Logger->TextsAt(FakeLogger::lvWarn).size());
    EXPECT_TRUE(FBanco.Logger->TextsAt(FakeLogger::lvWarn)
                    .first()
                    .contains(QStringLiteral("próxima abertura")));
}

} // namespace
