#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "App/Repository/IConnection.h"
#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"
#include "FakeFormularioProgresso.h"
#include "FakeLogger.h"
#include "Infra/AppContainer.h"
#include "Infra/TAbstractProcessoDesligaBancoDeDados.h"
#include "ProgramaDoUsuario.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"
#include "TestFiles.h"

namespace {

const QString kFalhaRestore =
    QStringLiteral("Falha ao realizar a restauração da cópia de segurança! ");
const QString kAnterioresNoLugar = QStringLiteral("Os dados anteriores continuam no lugar.");
const QString kRestaurados = QStringLiteral("Os dados da cópia de segurança já foram restaurados.");
const QString kRestauracaoFinalizada =
    QStringLiteral("Processo de restauração da cópia de segurança finalizado!");

// A logger whose line `falharEm` fails, as a step after the restore's swap.
class LoggerQueFalha final : public FakeLogger {
public:
    explicit LoggerQueFalha(QString falharEm) : FFalharEm(std::move(falharEm)) {}

    void Info(const QString &msg) override {
        if (msg == FFalharEm)
            throw EInOutError(QStringLiteral("O registro não pôde ser gravado."));
        FakeLogger::Info(msg);
    }

private:
    QString FFalharEm;
};

// Every pair of renames in a row failing, counted over the restore as the
// program runs it (the journal's writes, the swap's moves and their undo, the
// trash's, the configuration's save): what the box says is in place is in
// place, no database but the user's is ever live, and the next start opens
// the data of before or the restored data, every sheet its rows name there.
TEST_F(FailedRestoreTest, TwoRenamesFailingInARowLeaveTheDataTheBoxNamesAndTheNextStartOpensIt) {
    const QStringList bancosDoUsuario{FAnteriores.at(QStringLiteral("Wumo.dat")),
                                      FRestaurados.at(QStringLiteral("Wumo.dat"))};
    const int renomeacoes = [&] {
        const QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("Wumo"));
        CopyTree(FPasta.Path(), pasta);
        Execucao programa(pasta);
        const int contadas = programa.Restaurar(FArquivo, {});
        EXPECT_EQ(kRestauracaoFinalizada, programa.UltimaCaixa());
        EXPECT_EQ(FRestaurados, Dados(pasta));
        return contadas;
    }();
    // The journal's six writes and at least the swap's four moves.
    ASSERT_LE(10, renomeacoes);

    for (int n = 1; n <= renomeacoes; ++n) {
        SCOPED_TRACE(n);
        const QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("Wumo"));
        CopyTree(FPasta.Path(), pasta);
        qputenv("XDG_DATA_HOME", raiz.filePath(QStringLiteral("xdg")).toUtf8());
        const QString live = QDir(pasta).filePath(QStringLiteral("Wumo.dat"));

        // What the box says is in place, or will be once the program that
        // ended starts again.
        std::optional<TTree> esperados;
        {
            Execucao programa(pasta);
            programa.Restaurar(FArquivo, {n, n + 1});
            const QString caixa = programa.UltimaCaixa();
            SCOPED_TRACE(caixa.toStdString());
            if (QFile::exists(live)) {
                EXPECT_TRUE(bancosDoUsuario.contains(HashDoArquivo(live)));
            }
            if (programa.Encerrado()) {
                // The old data is not all back: the next start puts it back.
                EXPECT_EQ(std::vector<int>{1}, programa.Saidas());
                esperados = FAnteriores;
            } else if (caixa.startsWith(kRestauracaoFinalizada) ||
                       caixa.endsWith(QStringLiteral("\n\n") + kRestaurados)) {
                esperados = FRestaurados;
            } else if (caixa.endsWith(QStringLiteral("\n\n") + kAnterioresNoLugar)) {
                esperados = FAnteriores;
            } else {
                ADD_FAILURE() << "The box does not say which data is in place.";
            }
            if (esperados && !programa.Encerrado()) {
                EXPECT_EQ(*esperados, Dados(pasta));
            }
        }

        {
            std::optional<Execucao> inicio;
            ASSERT_NO_THROW(inicio.emplace(pasta));
            EXPECT_EQ(AppContainer::kVersaoRequerida,
                      inicio->Programa().Connection()->GetModelVersion());
        }
        const TTree dados = Dados(pasta);
        if (esperados) {
            EXPECT_EQ(*esperados, dados);
        } else {
            EXPECT_TRUE(dados == FAnteriores || dados == FRestaurados);
        }
        EXPECT_EQ(QStringList(), FolhasAusentes(pasta));
        EXPECT_EQ(QStringList(), Candidatos(live).filter(QStringLiteral("Exemplo")));
    }
}

// The undo of a failed restore failed with the database and the evaluations
// folder moved aside; meanwhile a reconnect created a new database at the
// live path and a folder took the evaluations folder's place. The next start
// puts the user's data back and keeps what held its places in a dated folder.
TEST_F(FailedRestoreTest, TheNextStartPutsTheUsersDataBackOverWhatTookItsPlaceAndKeepsThatApart) {
    const QString pasta = FPasta.Path();
    {
        Execucao programa(pasta);
        // The restored database's move in, then the undo's move of the old
        // evaluations folder back.
        programa.Restaurar(FArquivo, {7, 8});
        ASSERT_EQ(std::vector<int>{1}, programa.Saidas());
        ASSERT_FALSE(QFile::exists(FPasta.MainDatabase()));
        programa.Programa().Connection()->Connect();
        FPasta.MakeFolder(QStringLiteral("Avaliacoes"));
        FPasta.WriteFile(QStringLiteral("Avaliacoes/nova.jpg"), "imagem nova");
    }
    const QString novo = HashDoArquivo(FPasta.MainDatabase());

    Execucao inicio(pasta);

    EXPECT_EQ(FAnteriores, Dados(pasta));
    const QStringList guardados = PastasDeSubstituidos(pasta);
    ASSERT_EQ(1, guardados.size());
    EXPECT_EQ((TTree{{QStringLiteral("Avaliacoes/nova.jpg"), Hash("imagem nova")},
                     {QStringLiteral("Wumo.dat"), novo}}),
              Dados(guardados[0]));
    EXPECT_EQ((QStringList{QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2")}),
              Candidatos(guardados[0] + QStringLiteral("/Wumo.dat")));
    for (const QString &lugar : {QStringLiteral("Avaliacoes"), QStringLiteral("Wumo.dat")})
        EXPECT_TRUE(
            inicio.Logger()
                .TextsAt(FakeLogger::lvWarn)
                .contains(QStringLiteral(
                              "O lugar de [%1] foi ocupado depois que os dados anteriores saíram "
                              "dele; o que o ocupa será guardado à parte.")
                              .arg(QDir(pasta).filePath(lugar))))
            << lugar.toStdString();
}

struct Desfecho {
    const char *Nome;
    // Renames of the restore failing with EIO.
    std::vector<int> Falhas;
    // The log line after the swap that fails; none: nothing after the swap fails.
    const char *LinhaQueFalha;
    const QString *Paragrafo;
    bool Restaurados;
};

void PrintTo(const Desfecho &desfecho, std::ostream *os) {
    *os << desfecho.Nome;
}

// The box of a failed restore says, after the failure's text, whether the
// data of before or the archive's is in place; and it is.
class BoxOfAFailedRestore : public FailedRestoreTest,
                            public testing::WithParamInterface<Desfecho> {};

TEST_P(BoxOfAFailedRestore, SaysWhichDataIsInPlace) {
    const Desfecho &desfecho = GetParam();
    Execucao programa(FPasta.Path(), desfecho.LinhaQueFalha == nullptr
                                         ? std::make_shared<FakeLogger>()
                                         : std::make_shared<LoggerQueFalha>(
                                               QString::fromUtf8(desfecho.LinhaQueFalha)));

    programa.Restaurar(FArquivo, desfecho.Falhas);

    const QStringList erros = programa.Logger().TextsAt(FakeLogger::lvError);
    ASSERT_EQ(1, erros.size()) << erros.join(QLatin1Char('\n')).toStdString();
    const QString prefixo = QStringLiteral("Falha ao realizar o restore. Mensagem de erro [");
    ASSERT_TRUE(erros[0].startsWith(prefixo) && erros[0].endsWith(QStringLiteral("].")));
    const QString falha = erros[0].mid(prefixo.size()).chopped(2);
    EXPECT_EQ(kFalhaRestore + falha + QStringLiteral("\n\n") + *desfecho.Paragrafo,
              programa.UltimaCaixa());
    EXPECT_EQ(tmErro, programa.Caixas().back().Tipo);
    EXPECT_EQ(desfecho.Restaurados ? FRestaurados : FAnteriores, Dados(FPasta.Path()));
    EXPECT_FALSE(programa.Encerrado());
}

INSTANTIATE_TEST_SUITE_P(
    Restore, BoxOfAFailedRestore,
    testing::Values(
        // The journal's write just before the first move.
        Desfecho{"FailureBeforeTheSwap", {2}, nullptr, &kAnterioresNoLugar, false},
        // The evaluations folder's move aside; the database is moved back.
        Desfecho{"FailureUndone", {5}, nullptr, &kAnterioresNoLugar, false},
        Desfecho{"FailureAfterTheSwap", {}, "Processo de restore concluido.", &kRestaurados, true}),
    [](const testing::TestParamInfo<Desfecho> &info) { return std::string(info.param.Nome); });

// A run with the database closed that fails, having moved the file levar
// away first when one is given; raising its failure, or only reporting it,
// as a restore does in its box.
class ProcessoQueFalha final : public TAbstractProcessoDesligaBancoDeDados {
public:
    ProcessoQueFalha(IFormularioProgresso &progresso, AppContainer &programa, QString levar,
                     bool levantar)
        : TAbstractProcessoDesligaBancoDeDados(progresso, programa.Logger(),
                                               programa.ConfiguracaoService(),
                                               programa.UtilityService()),
          FLevar(std::move(levar)), FLevantar(levantar) {}

protected:
    bool ExecutarAntes() override { return true; }
    void ExecutarOperacao() override {
        if (!FLevar.isEmpty() && !QFile::rename(FLevar, FLevar + QStringLiteral(".fora")))
            throw std::runtime_error("cannot move the database away");
        if (FLevantar)
            throw EInOutError(QStringLiteral("A operação falhou."));
    }
    void ExecutarDepois() override {}

private:
    QString FLevar;
    bool FLevantar;
};

// Opening the database creates a missing file: after a run that left none,
// failed or reporting its failure itself, a new database would hide the
// user's, so the program ends instead,
// with the database closed; with the file in place it opens again.
TEST_F(FailedRestoreTest, TheReconnectAfterAFailedRunNeverCreatesADatabase) {
    const QString banco = FPasta.MainDatabase();
    const struct {
        bool LevarBanco;
        bool Levantar;
    } casos[] = {{true, true}, {true, false}, {false, true}};
    for (const auto &caso : casos) {
        const bool levarBanco = caso.LevarBanco;
        SCOPED_TRACE(testing::Message() << levarBanco << caso.Levantar);
        Execucao programa(FPasta.Path());
        FakeFormularioProgresso progresso;
        ProcessoQueFalha processo(progresso, programa.Programa(), levarBanco ? banco : QString(),
                                  caso.Levantar);

        std::exception_ptr falha;
        try {
            processo.Executar();
        } catch (...) {
            falha = std::current_exception();
        }

        ASSERT_TRUE(falha);
        QString classe;
        QString mensagem;
        QString interna;
        try {
            std::rethrow_exception(falha);
        } catch (const EException &e) {
            classe = e.ClassName();
            mensagem = e.Message();
            if (e.InnerException())
                interna = ExceptionMessage<EException>(
                    [&] { std::rethrow_exception(e.InnerException()); });
        }
        if (levarBanco) {
            EXPECT_EQ(QStringLiteral("EBancoDeDadosAusente"), classe);
            EXPECT_EQ(QStringLiteral("O banco de dados [%1] não está no lugar; um banco de dados "
                                     "novo não será criado. O Wumo será fechado; ao ser aberto "
                                     "novamente, ele recoloca os dados anteriores no lugar.")
                          .arg(banco),
                      mensagem);
            EXPECT_EQ(caso.Levantar ? QStringLiteral("A operação falhou.") : QString(), interna);
            EXPECT_FALSE(QFile::exists(banco));
            // Technical: the handler shows it and ends the program.
            programa.Tratar(falha);
            EXPECT_EQ(mensagem, programa.UltimaCaixa());
            EXPECT_EQ(std::vector<int>{1}, programa.Saidas());
            ASSERT_TRUE(QFile::rename(banco + QStringLiteral(".fora"), banco));
        } else {
            EXPECT_EQ(QStringLiteral("EInOutError"), classe);
            EXPECT_EQ(QStringLiteral("A operação falhou."), mensagem);
            EXPECT_EQ(FAnteriores.at(QStringLiteral("Wumo.dat")), HashDoArquivo(banco));
            EXPECT_EQ(AppContainer::kVersaoRequerida,
                      programa.Programa().Connection()->GetModelVersion());
        }
    }
}

} // namespace
