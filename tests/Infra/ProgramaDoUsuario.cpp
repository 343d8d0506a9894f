/*
 * Helpers for restore tests: hashing the user's data in a program folder into a path-to-hash map,
 * reading database rows through the sqlite3 command, and running the program over a folder the way
 * its main does. Execucao builds the AppContainer with no printers, the fake message box, and an
 * Aplicacao that keeps the exception handler and records each exit code. Its constructor resolves
 * an interrupted restore before Startup. Backup and Restaurar run the real processes, with fake
 * dialogs choosing the archive. FailedRestoreTest::SetUp makes two different states of the data:
 * the one backed up (FRestaurados) and a later one (FAnteriores).
 */
#include "ProgramaDoUsuario.h"

#include <utility>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "FakeFileDialogs.h"
#include "FakeFormularioProgresso.h"
#include "Infra/TProcessoBackup.h"
#include "Infra/TProcessoRestore.h"
#include "Infra/TRecuperacaoDeRestauracao.h"
#include "NoPrinters.h"
#include "PlanoDeRenomeacoes.h"
#include "TempDatabase.h"
#include "TestFiles.h"

QString Hash(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString HashDoArquivo(const QString &caminho) {
    return QString::fromLatin1(FileSha256(caminho));
}

TTree Dados(const QString &pasta) {
    TTree dados;
    const QDir raiz(pasta);
    // The pattern takes the database and any file whose name starts with it, hidden ones included.
    for (const QString &nome :
         raiz.entryList({QStringLiteral("Wumo.dat*")}, QDir::Files | QDir::Hidden))
        dados[nome] = HashDoArquivo(raiz.filePath(nome));
    // Keys are relative to the program folder, for example "Avaliacoes/F0000001 - S00001.jpg", and
    // sub-folders map to "<pasta>" so that an empty folder still counts.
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

QStringList HashesDosArquivos(const QString &pasta) {
    QStringList hashes;
    // Symbolic links are skipped. The list keeps the iterator's order and any duplicate hashes, so
    // callers should test membership rather than compare lists.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        hashes << HashDoArquivo(it.next());
    return hashes;
}

namespace {

// What a database file holds, through the sqlite3 command.
QStringList Consulta(const QString &banco, const QString &sql) {
    // SkipEmptyParts drops the empty piece after the final newline, so a query with no rows gives
    // an empty list.
    return RunSqlite3(banco, sql).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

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

void Aplicacao::SetExceptionHandler(THandler handler) {
    Handler = std::move(handler);
}

void Aplicacao::Terminate(int exitCode) {
    Saidas.push_back(exitCode);
}

Execucao::Execucao(const QString &pasta, std::shared_ptr<FakeLogger> logger)
    : FPasta(pasta), FLogger(std::move(logger)),
      FPrograma(pasta, std::make_shared<NoPrinters>(), FMensagens, FAplicacao,
                [this](const QString &, const IPrinterList &) { return FLogger; }) {
    // Recovery runs before Startup, so start-up never sees a half-finished restore.
    TRecuperacaoDeRestauracao(pasta, *FLogger).Executar();
    FPrograma.Startup();
}

void Execucao::Backup(const QString &arquivo) {
    FakeFileDialogs dialogos;
    dialogos.Choose(arquivo);
    FakeFormularioProgresso progresso;
    TProcessoBackup(progresso, dialogos, FMensagens, FPrograma.Logger(),
                    FPrograma.ConfiguracaoService(), FPrograma.UtilityService(), FPasta)
        .Executar();
}

int Execucao::Restaurar(const QString &arquivo, const std::vector<int> &falhas,
                        std::shared_ptr<IOperacoesDeArquivo> operacoes) {
    FakeFileDialogs dialogos;
    dialogos.Choose(arquivo);
    // This answers yes to the restore's confirmation question.
    FMensagens->QueueAnswer(rmSim);
    FakeFormularioProgresso progresso;
    std::exception_ptr falha;
    int renomeacoes = 0;
    {
        // The plan's block ends after its count is read and before the handler runs.
        PlanoDeRenomeacoes plano;
        for (const int n : falhas)
            plano.Falhar(n, EIO);
        try {
            TProcessoRestore(progresso, dialogos, FMensagens, FPrograma.Logger(),
                             FPrograma.ConfiguracaoService(), FPrograma.UtilityService(), FPasta,
                             AppContainer::kVersaoRequerida, {}, std::move(operacoes))
                .Executar();
        } catch (...) {
            // The failure is kept rather than rethrown, so it reaches the exception handler the
            // way a failure escaping to the event loop would.
            falha = std::current_exception();
        }
        renomeacoes = plano.Contadas();
    }
    // The handler may end the program through Terminate, which adds the exit code to Saidas.
    if (falha)
        Tratar(falha);
    return renomeacoes;
}

void Execucao::Tratar(const std::exception_ptr &falha) {
    FAplicacao.Handler(falha);
}

QString Execucao::UltimaCaixa() const {
    // With no boxes shown, this returns a null QString.
    return Caixas().empty() ? QString() : Caixas().back().Texto;
}

void FailedRestoreTest::SetUp() {
    // This keeps the trash, which lives under XDG_DATA_HOME, inside the test's temporary folder.
    qputenv("XDG_DATA_HOME", FFora.filePath(QStringLiteral("xdg")).toUtf8());
    const QString banco = FPasta.MainDatabase();
    // The first start creates the database with the demonstration rows.
    { const Execucao primeira(FPasta.Path()); }
    RunSqlite3(banco,
               QStringLiteral(
                   "UPDATE Candidato SET Nome = 'Ana Souza' WHERE ID = 1;"
                   "UPDATE Candidato SET Nome = 'Bruno Lima' WHERE ID = 2;"
                   "UPDATE FolhaDeTeste SET NomeArquivo = 'F0000001 - S00001.jpg' WHERE ID = 1;"
                   "UPDATE FolhaDeTeste SET NomeArquivo = 'F0000002 - S00001.jpg' WHERE ID = 2;"));
    const QString demo = QStringLiteral(WUMO_SOURCE_DIR "/assets/demo/");
    // The real scans are copied under the names the rows now hold, so no sheet is missing.
    ASSERT_TRUE(QFile::copy(demo + QStringLiteral("F0136417 - S00001.jpg"),
                            FPasta.FilePath(QStringLiteral("Avaliacoes/F0000001 - S00001.jpg"))));
    ASSERT_TRUE(QFile::copy(demo + QStringLiteral("F0011452 - S00001.jpg"),
                            FPasta.FilePath(QStringLiteral("Avaliacoes/F0000002 - S00001.jpg"))));
    {
        Execucao programa(FPasta.Path());
        programa.Backup(FArquivo);
        ASSERT_EQ(QStringLiteral("Processo de cópia de segurança finalizado!"),
                  programa.UltimaCaixa());
    }
    // This is the state the archive holds.
    FRestaurados = Dados(FPasta.Path());

    RunSqlite3(banco,
               QStringLiteral(
                   "UPDATE Candidato SET Nome = 'Carla Dias' WHERE ID = 2;"
                   "UPDATE FolhaDeTeste SET NomeArquivo = 'F0000003 - S00001.jpg' WHERE ID = 2;"));
    // The file is renamed to match the changed row, so the later data stays consistent.
    ASSERT_TRUE(QFile::rename(FPasta.FilePath(QStringLiteral("Avaliacoes/F0000002 - S00001.jpg")),
                              FPasta.FilePath(QStringLiteral("Avaliacoes/F0000003 - S00001.jpg"))));
    FAnteriores = Dados(FPasta.Path());
    // The check guarantees that a restore has something to change.
    ASSERT_NE(FRestaurados, FAnteriores);
}
