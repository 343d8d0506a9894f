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

    void Recuperar(std::shared_ptr<IOperacoesDeArquivo> operacoes) {
        TRecuperacaoDeImagens(FBanco.Facade, FBanco.Configuracao, std::move(operacoes),
                              FBanco.Logger)
            .Executar();
    }

    static inline const QString kA = QStringLiteral("F0000001 - S00001.jpg");
    static inline const QString kB = QStringLiteral("F0000001 - S00002.jpg");
    static inline const QString kC = QStringLiteral("L000002 F0000003 - S00001.jpg");
    RealServices FBanco;
};

TEST_F(TRecuperacaoDeImagensTest,
       PutsBackRemovesOrSetsAsideWhatAnInterruptedSaveLeftAndNothingElse) {
    const QStringList presentes{
        // A deletion that rolled back: its image comes back.
        kA + QStringLiteral(".excluindo"),
        // Both the image and one set aside: the one set aside goes to Recuperadas.
        kB, kB + QStringLiteral(".excluindo"),
        // A deletion that committed.
        QStringLiteral("F0000009 - S00001.jpg.excluindo"),
        // Images of saves that did not commit, one under a name Recuperadas holds.
        QStringLiteral("F0000009 - S00002.jpg"), QStringLiteral("L000001 F0000009 - S00003.jpg"),
        QStringLiteral("Recuperadas/F0000009 - S00002.jpg"),
        // Named by a row; not the program's names; not directly in the folder.
        kC, QStringLiteral("notas.txt"), QStringLiteral("F0000009 - S00002.jpeg"),
        QStringLiteral("f0000009 - s00002.jpg"), QStringLiteral("F000009 - S00002.jpg"),
        QStringLiteral("F0000009 - S00002.jpg.Xa1b2C"),
        QStringLiteral("antigas/F0000009 - S00004.jpg")};
    for (const QString &nome : presentes) {
        QDir().mkpath(QFileInfo(FBanco.Imagem(nome)).path());
        Escrever(nome);
    }

    Recuperar(std::make_shared<OperacoesDeArquivoComFalha>());

    QStringList esperado{
        kA + QStringLiteral(" <- ") + kA + QStringLiteral(".excluindo"),
        kB + QStringLiteral(" <- ") + kB,
        QStringLiteral(
            "Recuperadas/F0000001 - S00002.jpg.excluindo <- F0000001 - S00002.jpg.excluindo"),
        QStringLiteral("Recuperadas/F0000009 - S00002 (2).jpg <- F0000009 - S00002.jpg"),
        QStringLiteral("Recuperadas/F0000009 - S00002.jpg <- Recuperadas/F0000009 - S00002.jpg"),
        QStringLiteral(
            "Recuperadas/L000001 F0000009 - S00003.jpg <- L000001 F0000009 - S00003.jpg")};
    for (const QString &intacto : presentes.mid(7))
        esperado.append(intacto + QStringLiteral(" <- ") + intacto);
    esperado.sort();
    EXPECT_EQ(esperado, Arquivos());
    const QStringList info = FBanco.Logger->TextsAt(FakeLogger::lvInfo);
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(QStringLiteral("Recuperação de imagens concluída: 1 restaurada(s), 1 excluída(s), 3 "
                             "movida(s) para [Recuperadas]."),
              info.last());
    EXPECT_EQ(5, info.size() - 1);
    EXPECT_TRUE(FBanco.Logger->TextsAt(FakeLogger::lvWarn).isEmpty());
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
