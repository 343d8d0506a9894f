#include <cerrno>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "App/Repository/IConnection.h"
#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"
#include "FakeFileDialogs.h"
#include "FakeFormularioProgresso.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "Infra/AppContainer.h"
#include "Infra/IExceptionHandlerHost.h"
#include "Infra/TAbstractProcessoDesligaBancoDeDados.h"
#include "Infra/TProcessoBackup.h"
#include "Infra/TProcessoRestore.h"
#include "Infra/TRecuperacaoDeRestauracao.h"
#include "InstalledProgramFolder.h"
#include "NoPrinters.h"
#include "PlanoDeRenomeacoes.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"
#include "TestFiles.h"

namespace {

// Paths with the hash of their content ("<pasta>" for a folder), as text so
// that a failure shows them.
using TTree = std::map<QString, QString>;

const QString kFalhaRestore =
    QStringLiteral("Falha ao realizar a restauração da cópia de segurança! ");
const QString kAnterioresNoLugar = QStringLiteral("Os dados anteriores continuam no lugar.");
const QString kRestaurados = QStringLiteral("Os dados da cópia de segurança já foram restaurados.");
const QString kRestauracaoFinalizada =
    QStringLiteral("Processo de restauração da cópia de segurança finalizado!");

QString Hash(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString HashDoArquivo(const QString &caminho) {
    return QString::fromLatin1(FileSha256(caminho));
}

// The user's data in a program folder: the database with what lies beside it
// under its name, and every folder and file in the evaluations folder.
TTree Dados(const QString &pasta) {
    TTree dados;
    const QDir raiz(pasta);
    for (const QString &nome :
         raiz.entryList({QStringLiteral("Wumo.dat*")}, QDir::Files | QDir::Hidden))
        dados[nome] = HashDoArquivo(raiz.filePath(nome));
    QDirIterator it(raiz.filePath(QStringLiteral("Avaliacoes")),
                    QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        dados[raiz.relativeFilePath(caminho)] =
            it.fileInfo().isDir() ? QStringLiteral("<pasta>") : HashDoArquivo(caminho);
    }
    return dados;
}

// What a database file holds, through the sqlite3 command.
QStringList Consulta(const QString &banco, const QString &sql) {
    return RunSqlite3(banco, sql).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The sheets the database of a program folder names that its evaluations
// folder lacks.
QStringList FolhasAusentes(const QString &pasta) {
    QStringList ausentes;
    for (const QString &nome : Consulta(
             QDir(pasta).filePath(QStringLiteral("Wumo.dat")),
             QStringLiteral("SELECT NomeArquivo FROM FolhaDeTeste WHERE NomeArquivo IS NOT NULL;")))
        if (!QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Avaliacoes/") + nome)))
            ausentes << nome;
    return ausentes;
}

QStringList Candidatos(const QString &banco) {
    return Consulta(banco, QStringLiteral("SELECT Nome FROM Candidato ORDER BY Nome;"));
}

// The application object: records how the exception handler ends the program.
class Aplicacao final : public IExceptionHandlerHost {
public:
    void SetExceptionHandler(THandler handler) override { Handler = std::move(handler); }
    void Terminate(int exitCode) override { Saidas.push_back(exitCode); }

    THandler Handler;
    std::vector<int> Saidas;
};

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

// A run of the program over a program folder as its main runs it up to the
// main window (a restore a crash cut short resolved, then the start-up), and
// the back-up and restore as the main window runs them: a failure that
// escapes goes to the exception handler, which ends the program.
class Execucao {
public:
    explicit Execucao(const QString &pasta,
                      std::shared_ptr<FakeLogger> logger = std::make_shared<FakeLogger>())
        : FPasta(pasta), FLogger(std::move(logger)),
          FPrograma(pasta, std::make_shared<NoPrinters>(), FMensagens, FAplicacao,
                    [this](const QString &, const IPrinterList &) { return FLogger; }) {
        TRecuperacaoDeRestauracao(pasta, *FLogger).Executar();
        FPrograma.Startup();
    }

    void Backup(const QString &arquivo) {
        FakeFileDialogs dialogos;
        dialogos.Choose(arquivo);
        FakeFormularioProgresso progresso;
        TProcessoBackup(progresso, dialogos, FMensagens, FPrograma.Logger(),
                        FPrograma.ConfiguracaoService(), FPrograma.UtilityService(), FPasta)
            .Executar();
    }

    // Restores arquivo with the renames falhas failing with EIO; answers how
    // many renames the restore made.
    int Restaurar(const QString &arquivo, const std::vector<int> &falhas) {
        FakeFileDialogs dialogos;
        dialogos.Choose(arquivo);
        FMensagens->QueueAnswer(rmSim);
        FakeFormularioProgresso progresso;
        std::exception_ptr falha;
        int renomeacoes = 0;
        {
            PlanoDeRenomeacoes plano;
            for (const int n : falhas)
                plano.Falhar(n, EIO);
            try {
                TProcessoRestore(progresso, dialogos, FMensagens, FPrograma.Logger(),
                                 FPrograma.ConfiguracaoService(), FPrograma.UtilityService(),
                                 FPasta, AppContainer::kVersaoRequerida)
                    .Executar();
            } catch (...) {
                falha = std::current_exception();
            }
            renomeacoes = plano.Contadas();
        }
        if (falha)
            Tratar(falha);
        return renomeacoes;
    }

    // Hands a failure to the exception handler, as the event loop does.
    void Tratar(const std::exception_ptr &falha) { FAplicacao.Handler(falha); }

    AppContainer &Programa() { return FPrograma; }
    FakeLogger &Logger() const { return *FLogger; }
    const std::vector<FakeMessageBox::TBox> &Caixas() const { return FMensagens->Boxes(); }
    QString UltimaCaixa() const { return Caixas().empty() ? QString() : Caixas().back().Texto; }
    // Whether the exception handler ended the program.
    bool Encerrado() const { return !FAplicacao.Saidas.empty(); }
    const std::vector<int> &Saidas() const { return FAplicacao.Saidas; }

private:
    QString FPasta;
    std::shared_ptr<FakeLogger> FLogger;
    std::shared_ptr<FakeMessageBox> FMensagens = std::make_shared<FakeMessageBox>();
    Aplicacao FAplicacao;
    AppContainer FPrograma;
};

// An installed program folder holding the user's own evaluations (two, their
// sheets real scans, in place of the demonstration ones), backed up by the
// program into an archive; then later work on one of them, its sheet under a
// new name. A restore that goes wrong must leave the data of either moment,
// whole.
class FailedRestoreTest : public testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_DATA_HOME", FFora.filePath(QStringLiteral("xdg")).toUtf8());
        const QString banco = FPasta.MainDatabase();
        // The first start creates the database with the demonstration rows.
        { const Execucao primeira(FPasta.Path()); }
        RunSqlite3(
            banco,
            QStringLiteral(
                "UPDATE Candidato SET Nome = 'Ana Souza' WHERE ID = 1;"
                "UPDATE Candidato SET Nome = 'Bruno Lima' WHERE ID = 2;"
                "UPDATE FolhaDeTeste SET NomeArquivo = 'F0000001 - S00001.jpg' WHERE ID = 1;"
                "UPDATE FolhaDeTeste SET NomeArquivo = 'F0000002 - S00001.jpg' WHERE ID = 2;"));
        const QString demo = QStringLiteral(WUMO_SOURCE_DIR "/assets/demo/");
        ASSERT_TRUE(
            QFile::copy(demo + QStringLiteral("F0136417 - S00001.jpg"),
                        FPasta.FilePath(QStringLiteral("Avaliacoes/F0000001 - S00001.jpg"))));
        ASSERT_TRUE(
            QFile::copy(demo + QStringLiteral("F0011452 - S00001.jpg"),
                        FPasta.FilePath(QStringLiteral("Avaliacoes/F0000002 - S00001.jpg"))));
        {
            Execucao programa(FPasta.Path());
            programa.Backup(FArquivo);
            ASSERT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"),
                      programa.UltimaCaixa());
        }
        FRestaurados = Dados(FPasta.Path());

        RunSqlite3(
            banco,
            QStringLiteral(
                "UPDATE Candidato SET Nome = 'Carla Dias' WHERE ID = 2;"
                "UPDATE FolhaDeTeste SET NomeArquivo = 'F0000003 - S00001.jpg' WHERE ID = 2;"));
        ASSERT_TRUE(
            QFile::rename(FPasta.FilePath(QStringLiteral("Avaliacoes/F0000002 - S00001.jpg")),
                          FPasta.FilePath(QStringLiteral("Avaliacoes/F0000003 - S00001.jpg"))));
        FAnteriores = Dados(FPasta.Path());
        ASSERT_NE(FRestaurados, FAnteriores);
    }

    InstalledProgramFolder FPasta;
    QTemporaryDir FFora;
    QString FArquivo = FFora.filePath(QStringLiteral("copia.bwumo"));
    TTree FRestaurados;
    TTree FAnteriores;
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
