// Saves that touch sheet image files, with a file operation failed, or the
// process stopped, at each step in turn.
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <opencv2/core.hpp>

#include <QDir>
#include <QFile>

#include "App/TCandidatoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Domain/Service/ImageFile.h"
#include "ExceptionMessage.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "Infra/TRecuperacaoDeImagens.h"
#include "OperacoesDeArquivoComFalha.h"
#include "RealServices.h"
#include "TestFiles.h"

namespace {

// A small real JPEG whose bytes differ with tom.
QByteArray Jpeg(int tom) {
    return ImageFile::EncodeJpeg(WorkingImage(cv::Mat(40, 30, CV_8UC1, cv::Scalar(tom)), 200, 200),
                                 90);
}

QString NomeDaFolha(int sequencia) {
    return QStringLiteral("F0000001 - S%1.jpg").arg(sequencia, 5, 10, QLatin1Char('0'));
}

// A new sheet whose image is written by the service when its row is inserted.
void NovaFolha(ICandidatoService &servico, TCandidato &candidato) {
    TFolhasDeTeste &folhas = candidato.Avaliacao()->FolhasDeTeste();
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
    folha.SetSequencia(folhas.GetMaxSequencia() + 1);
    folha.SetNomeArquivo(NomeDaFolha(folha.Sequencia()));
    folha.SetOnInsert([&servico](TAbstractObject *sender) {
        const auto &nova = dynamic_cast<const TFolhaDeTeste &>(*sender);
        servico.GravarImagemDaFolha(nova, Jpeg(10 * nova.Sequencia()));
    });
}

struct Cenario {
    const char *nome;
    // Sheets of the stored evaluation the change starts from.
    int folhas;
    // The file operations and the commit of a clean run, in order.
    QStringList passos;
    // Makes the change on the stored tree and saves it.
    std::function<void(ICandidatoService &, TCandidato &)> alterar;
    // The same save again, on the tree a failed one left.
    std::function<void(ICandidatoService &, TCandidato &)> repetir;
    // Makes the change again on the tree as stored after an interruption,
    // unless the interrupted save had committed it.
    std::function<void(ICandidatoService &, TCandidato &)> refazer;
};

const Cenario kExclusaoDeFolha{
    "sheet deletion",
    2,
    {QStringLiteral("Renomear"), QStringLiteral("COMMIT"), QStringLiteral("Remover")},
    [](ICandidatoService &s, TCandidato &c) {
        c.Avaliacao()->FolhasDeTeste().Delete(1);
        s.Save(c);
    },
    [](ICandidatoService &s, TCandidato &c) { s.Save(c); },
    [](ICandidatoService &s, TCandidato &c) {
        if (c.Avaliacao()->FolhasDeTeste().Count() == 2)
            c.Avaliacao()->FolhasDeTeste().Delete(1);
        s.Save(c);
    }};

const Cenario kExclusaoDeAvaliacao{"evaluation deletion",
                                   2,
                                   {QStringLiteral("Renomear"), QStringLiteral("Renomear"),
                                    QStringLiteral("COMMIT"), QStringLiteral("Remover"),
                                    QStringLiteral("Remover")},
                                   [](ICandidatoService &s, TCandidato &c) { s.Delete(c); },
                                   [](ICandidatoService &s, TCandidato &c) { s.Delete(c); },
                                   [](ICandidatoService &s, TCandidato &c) {
                                       if (!c.IsNew())
                                           s.Delete(c);
                                   }};

const Cenario kFolhaNova{"new sheet",
                         1,
                         {QStringLiteral("Gravar"), QStringLiteral("Sincronizar"),
                          QStringLiteral("Sincronizar"), QStringLiteral("COMMIT")},
                         [](ICandidatoService &s, TCandidato &c) {
                             NovaFolha(s, c);
                             s.Save(c);
                         },
                         [](ICandidatoService &s, TCandidato &c) { s.Save(c); },
                         [](ICandidatoService &s, TCandidato &c) {
                             if (c.Avaliacao()->FolhasDeTeste().Count() == 1)
                                 NovaFolha(s, c);
                             s.Save(c);
                         }};

// A stored evaluation with its image files, and the candidate service over
// file operations that a test makes fail.
struct Ambiente {
    explicit Ambiente(const Cenario &cenario) {
        Candidato = NewCandidato(QStringLiteral("Eva"));
        AddSheets(*Candidato->Avaliacao(), cenario.folhas, 1, 2);
        Servico.Save(*Candidato);
        for (const TFolhaDeTeste &folha : Candidato->Avaliacao()->FolhasDeTeste())
            WriteFileBytes(Banco.Imagem(folha.NomeArquivo()), Jpeg(10 * folha.Sequencia()));
    }

    // The rows and files as a save leaves them, read the same in any fixture.
    QStringList Estado() const {
        QStringList estado = Banco.Imagens();
        estado.append(Banco.Sql(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Candidato WHERE Nome = 'Eva'), "
            "(SELECT group_concat(NomeArquivo, ';') FROM FolhaDeTeste WHERE NomeArquivo LIKE "
            "'F0000001 %');")));
        return estado;
    }

    // The whole database and every file, for a save that must leave them as they were.
    QStringList Tudo() const { return QStringList{Banco.Dump()} + Banco.Imagens(); }

    void Recuperar() {
        TRecuperacaoDeImagens(Banco.Facade, Banco.Configuracao,
                              std::make_shared<TOperacoesDeArquivo>(), Banco.Logger)
            .Executar(false);
    }

    RealServices Banco;
    std::shared_ptr<OperacoesDeArquivoComFalha> Operacoes =
        std::make_shared<OperacoesDeArquivoComFalha>();
    TCandidatoService Servico{Banco.Facade, Banco.Configuracao, Banco.Logger, Operacoes};
    std::unique_ptr<TCandidato> Candidato;
};

// What a clean run of the scenario leaves.
QStringList EstadoFinal(const Cenario &cenario) {
    Ambiente ambiente(cenario);
    cenario.alterar(ambiente.Servico, *ambiente.Candidato);
    QStringList passos = cenario.passos;
    passos.removeAll(QStringLiteral("COMMIT"));
    EXPECT_EQ(passos, ambiente.Operacoes->Chamadas()) << cenario.nome;
    return ambiente.Estado();
}

struct Falha {
    const Cenario *cenario;
    int chamada;
    int erro;
    // The message the user reads, %1 the image file, %2 the folder; empty
    // when the failure comes after the commit, which then stands.
    const char *mensagem;
};

const char *const kNaoExclui =
    "Falha ao excluir o arquivo [%1]. Verifique a permissão de acesso a este arquivo.";
const char *const kNaoCopia =
    "Falha ao copiar o arquivo [%1]. Verifique a permissão de acesso a esta pasta.";

TEST(FalhasDeArquivoNoSave,
     EachFailedStepLeavesRowsAndFilesAsTheyWereOrLeavesTheCommittedSaveStanding) {
    const Falha falhas[] = {
        {&kExclusaoDeFolha, 1, EACCES, kNaoExclui},
        {&kExclusaoDeFolha, 2, EACCES, ""},
        {&kExclusaoDeAvaliacao, 1, EIO, kNaoExclui},
        {&kExclusaoDeAvaliacao, 2, EIO, kNaoExclui},
        {&kExclusaoDeAvaliacao, 3, EIO, ""},
        {&kExclusaoDeAvaliacao, 4, EIO, ""},
        {&kFolhaNova, 1, ENOSPC,
         "Não há espaço livre suficiente no disco para gravar o arquivo [%1]. Libere espaço e "
         "tente novamente."},
        {&kFolhaNova, 1, EROFS,
         "A pasta [%2] está protegida contra gravação. Verifique o disco ou a permissão de "
         "acesso."},
        {&kFolhaNova, 1, EACCES, kNaoCopia},
        {&kFolhaNova, 2, EIO, kNaoCopia},
        {&kFolhaNova, 3, ENOSPC,
         "Não há espaço livre suficiente no disco para gravar o arquivo [%1]. Libere espaço e "
         "tente novamente."},
    };
    const QStringList finalExclusaoDeFolha = EstadoFinal(kExclusaoDeFolha);
    const QStringList finalExclusaoDeAvaliacao = EstadoFinal(kExclusaoDeAvaliacao);
    const QStringList finalFolhaNova = EstadoFinal(kFolhaNova);
    for (const Falha &falha : falhas) {
        const Cenario &cenario = *falha.cenario;
        SCOPED_TRACE(testing::Message()
                     << cenario.nome << ", call " << falha.chamada << ", errno " << falha.erro);
        const QStringList &final = &cenario == &kExclusaoDeFolha       ? finalExclusaoDeFolha
                                   : &cenario == &kExclusaoDeAvaliacao ? finalExclusaoDeAvaliacao
                                                                       : finalFolhaNova;
        Ambiente ambiente(cenario);
        const QStringList antes = ambiente.Tudo();
        ambiente.Operacoes->Falhar(falha.chamada, falha.erro);

        if (*falha.mensagem != '\0') {
            // The file the failing call was about: the n-th sheet for a
            // deletion, the new sheet for a write.
            const QString arquivo =
                ambiente.Banco.Imagem(NomeDaFolha(&cenario == &kFolhaNova         ? 2
                                                  : &cenario == &kExclusaoDeFolha ? 2
                                                                                  : falha.chamada));
            const QString mensagem =
                QString::fromUtf8(falha.mensagem)
                    .replace(QStringLiteral("%2"),
                             ambiente.Banco.Pasta.FilePath(QStringLiteral("Avaliacoes")))
                    .replace(QStringLiteral("%1"), arquivo);
            EXPECT_EQ(mensagem, ExceptionMessage<EException>([&] {
                          cenario.alterar(ambiente.Servico, *ambiente.Candidato);
                      }));
            EXPECT_EQ(antes, ambiente.Tudo());
            // Once the cause is gone the same change is saved.
            ambiente.Operacoes->Normalizar();
            cenario.repetir(ambiente.Servico, *ambiente.Candidato);
        } else {
            EXPECT_NO_THROW(cenario.alterar(ambiente.Servico, *ambiente.Candidato));
            EXPECT_EQ(1u, ambiente.Banco.Logger->TextsAt(FakeLogger::lvWarn).size());
            EXPECT_NE(final, ambiente.Estado());
            const QDir pasta(ambiente.Banco.Pasta.FilePath(QStringLiteral("Avaliacoes")));
            QStringList separadas = pasta.entryList({QStringLiteral("*.excluindo")}, QDir::Files);
            for (QString &nome : separadas)
                nome.chop(QStringLiteral(".excluindo").size());
            ambiente.Recuperar();
            // Recovery cannot tell a committed deletion from an image of
            // another database: what the failed removal left is kept in
            // Recuperadas under the image's own name, and the rest is as the
            // committed save left it.
            EXPECT_FALSE(separadas.isEmpty());
            EXPECT_EQ(separadas, QDir(pasta.filePath(QStringLiteral("Recuperadas")))
                                     .entryList(QDir::Files, QDir::Name));
            ASSERT_TRUE(QDir(pasta.filePath(QStringLiteral("Recuperadas"))).removeRecursively());
        }
        EXPECT_EQ(final, ambiente.Estado());
    }
}

// Turns the commit into a rollback, as a process killed before it.
int VetarCommit(void *) {
    return 1;
}

TEST(FalhasDeArquivoNoSave,
     AfterAStopAtAnyStepTheRecoveryLetsTheEvaluationOpenWithEveryImageAndSaveAgain) {
    for (const Cenario *cenario : {&kExclusaoDeFolha, &kExclusaoDeAvaliacao, &kFolhaNova}) {
        QStringList final = EstadoFinal(*cenario);
        final.removeIf(
            [](const QString &linha) { return linha.startsWith(QStringLiteral("Recuperadas ")); });
        for (qsizetype passos = 0; passos < cenario->passos.size(); ++passos) {
            const QStringList feitos = cenario->passos.mid(0, passos);
            SCOPED_TRACE(testing::Message()
                         << cenario->nome << ", stopped after ["
                         << feitos.join(QStringLiteral(", ")).toStdString() << "]");
            Ambiente ambiente(*cenario);
            const int id = ambiente.Candidato->ID();
            sqlite3 *db = ambiente.Banco.Connection->Connection().Handle();
            ambiente.Operacoes->Parar(
                static_cast<int>(feitos.size() - feitos.count(QStringLiteral("COMMIT"))));
            if (!feitos.contains(QStringLiteral("COMMIT")))
                sqlite3_commit_hook(db, &VetarCommit, nullptr);
            try {
                cenario->alterar(ambiente.Servico, *ambiente.Candidato);
            } catch (const std::exception &) {
                // The process is gone; what it left on the disk is what counts.
            }
            sqlite3_commit_hook(db, nullptr, nullptr);
            ambiente.Candidato.reset();

            ambiente.Recuperar();
            ICandidatoService &servico = *ambiente.Banco.Factory->Candidatos;
            const std::unique_ptr<TCandidato> aberto = servico.Load(id);
            for (const TFolhaDeTeste &folha : aberto->Avaliacao()->FolhasDeTeste())
                EXPECT_NO_THROW(ImageFile(ambiente.Banco.Imagem(folha.NomeArquivo())).Read())
                    << folha.NomeArquivo().toStdString();
            cenario->refazer(servico, *aberto);
            QStringList estado = ambiente.Estado();
            estado.removeIf([](const QString &linha) {
                return linha.startsWith(QStringLiteral("Recuperadas "));
            });
            EXPECT_EQ(final, estado);
        }
    }
}

// A rollback whose own file step fails: the user reads what made the save
// fail, the log keeps the rollback's failure, and the next start puts the
// image back.
TEST(FalhasDeArquivoNoSave, AFailedRollbackIsLoggedAndTheOriginalErrorIsTheOneRaised) {
    Ambiente ambiente(kExclusaoDeFolha);
    const QStringList antes = ambiente.Tudo();
    ambiente.Banco.Db.Sqlite3(
        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Qualitativo "
                       "BEGIN SELECT RAISE(ABORT, 'resposta recusada'); END;"));
    TAvaliacao &avaliacao = *ambiente.Candidato->Avaliacao();
    avaliacao.FolhasDeTeste().Delete(1);
    avaliacao.Qualitativos().DefinirValorGrupo(gqGrafico, 1);
    // The second call moves the removed sheet's image back.
    ambiente.Operacoes->Falhar(2, EIO);

    EXPECT_EQ(QStringLiteral("Falha ao inserir na tabela Qualitativo. [resposta recusada]"),
              ExceptionMessage<EException>([&] { ambiente.Servico.Save(*ambiente.Candidato); }));
    const std::vector<FakeLogger::TEntry> &log = ambiente.Banco.Logger->Entries();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(QStringLiteral("Falha ao desfazer a transação."), log.back().Text);
    EXPECT_EQ(FakeLogger::lvError, log.back().Level);
    EXPECT_TRUE(
        QFile::exists(ambiente.Banco.Imagem(NomeDaFolha(2) + QStringLiteral(".excluindo"))));

    ambiente.Banco.Db.Sqlite3(QStringLiteral("DROP TRIGGER recusa;"));
    ambiente.Recuperar();
    EXPECT_EQ(antes, ambiente.Tudo());
}

} // namespace
