/*
 * Keeps a temporary main database file, Wumo.dat, in its own temporary folder. Connections made by
 * MakeMainConnection migrate that file to the version asked for when they connect. RunSqlite3
 * reads and writes the file through the sqlite3 command-line tool. NewCandidato and AddSheets
 * build candidate trees in memory, and SaveTree and LoadTree store a whole tree through a facade
 * and read it back.
 */
#include "TempDatabase.h"

#include <stdexcept>

#include <QProcess>

#include "App/Repository/IConnection.h"
#include "App/Repository/IDAOFacade.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Infra/Migration/TMigrationFactory.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"

TempDatabase::TempDatabase() : FPath(FFolder.filePath(QStringLiteral("Wumo.dat"))) {
    // Throwing here keeps a test from working with a path inside a folder that was never created.
    if (!FFolder.isValid())
        throw std::runtime_error("no temporary folder");
}

std::shared_ptr<TDAOConnectionWithMigration> TempDatabase::Connection(int versao) const {
    return MakeMainConnection(FPath, versao, std::make_shared<TSQLiteUtilFactory>());
}

// A single connect runs the migration up to versao; disconnecting then leaves the file at that
// version for later connections or for sqlite3.
void TempDatabase::MigrateTo(int versao) const {
    const auto connection = Connection(versao);
    connection->Connect();
    connection->Disconnect();
}

QString TempDatabase::Sqlite3(const QString &sql) const { return RunSqlite3(FPath, sql); }

std::shared_ptr<TDAOConnectionWithMigration> MakeMainConnection(const QString &path, int versao,
                                                                 std::shared_ptr<ISQLiteUtilFactory> utilFactory) {
    // The factory asks for the connection only when it migrates, by then
    // the connection exists; a weak link keeps the two from owning each other.
    auto link = std::make_shared<std::weak_ptr<IConnection>>();
    // If the connection has already been destroyed when the factory asks for it, lock() returns
    // null.
    auto factory = std::make_shared<TMigrationFactory>([link] { return link->lock(); }, std::move(utilFactory));
    auto connection = std::make_shared<TDAOConnectionWithMigration>(factory, versao);
    *link = connection;
    connection->SetDatabase(path);
    return connection;
}

QString RunSqlite3(const QString &path, const QString &sql) {
    QProcess process;
    // The SQL goes in on standard input; -bail makes sqlite3 stop at the first failing statement.
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), path});
    if (!process.waitForStarted(30000))
        throw std::runtime_error("sqlite3 did not start");
    process.write(sql.toUtf8());
    // Closing the channel gives sqlite3 end of input; without it the tool would keep waiting, and
    // waitForFinished would time out.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        throw std::runtime_error("sqlite3 did not finish");
    const QString error = QString::fromUtf8(process.readAllStandardError());
    // Any text on standard error counts as a failure, even when the exit code is 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !error.isEmpty())
        throw std::runtime_error(("sqlite3 failed: " + error).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Fields the caller does not give get fixed values, so two candidates differ only in name, CPF,
// sheet number and date.
std::unique_ptr<TCandidato> NewCandidato(const QString &nome, const QString &cpf, int numeroFolha,
                                         const QDateTime &aplicacao) {
    auto candidato = std::make_unique<TCandidato>();
    candidato->SetNome(nome);
    candidato->SetCPF(cpf);
    candidato->SetIdade(30);
    candidato->SetNaturalidade(QStringLiteral("Recife"));
    candidato->SetSexo(sFeminino);
    candidato->SetGrauDeInstrucao(QStringLiteral("Ensino Médio Completo"));
    // The evaluation is made through the candidate; SaveTree later reaches it through
    // candidato.Avaliacao().
    TAvaliacao &avaliacao = TAvaliacao::Create(*candidato);
    avaliacao.SetDataAplicacaoDoTeste(aplicacao);
    avaliacao.SetDataInclusao(aplicacao);
    avaliacao.SetNomeAvaliador(QStringLiteral("Eva"));
    avaliacao.SetPsicologoResponsavel(QStringLiteral("Eva"));
    avaliacao.SetCRP(QStringLiteral("06/123456"));
    avaliacao.SetNumeroFolha(numeroFolha);
    return candidato;
}

void AddSheets(TAvaliacao &avaliacao, int sheets, int sets, int strokes) {
    for (int f = 0; f < sheets; ++f) {
        TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
        // The sequence is read after Create, so it is the sheet's position in the list. The first
        // sheet gets 1 and the file name "F0000001 - S00001.jpg", with the number padded to five
        // digits.
        folha.SetSequencia(avaliacao.FolhasDeTeste().Count());
        folha.SetNomeArquivo(QStringLiteral("F0000001 - S%1.jpg").arg(folha.Sequencia(), 5, 10, QLatin1Char('0')));
        folha.SetDPI(200);
        // The top margin moves down one pixel per sheet, so no two sheets of one evaluation store
        // the same coordinates.
        folha.MargemSuperior().SetCoordenadas(100, 100 + f, 1500, 101 + f);
        for (int c = 0; c < sets; ++c) {
            TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
            // Sets lie 40 pixels apart, and tempo cycles from 1 to 5. For example, c = 2 gives y =
            // 280 and tempo 3.
            const int y = 200 + 40 * c;
            conjunto.SetTempo(c % 5 + 1);
            conjunto.Reta().SetCoordenadas(100, y, 1500, y + 1);
            for (int p = 0; p < strokes; ++p)
                TPalo::Create(conjunto.Palos()).SetCoordenadas(110 + 5 * p, y - 10, 111 + 5 * p, y + 10);
            // Each set gets one hyphen, lying on its line near the right end.
            THifen::Create(conjunto.HifenLista()).Reta().SetCoordenadas(1450, y, 1480, y);
        }
    }
}

void SaveTree(IDAOFacade &facade, TCandidato &candidato) {
    const std::shared_ptr<IConnection> connection = facade.GetConnection();
    // The stroke and hyphen DAOs are fetched once and reused for every stroke and hyphen in the
    // loops.
    const auto palos = facade.GetPalo();
    const auto hifens = facade.GetHifen();
    // The whole tree is saved in one transaction. Any exception rolls it back and is rethrown, so
    // a failed save leaves none of the tree in the database.
    connection->StartTransaction();
    try {
        facade.GetCandidato()->Save(candidato);
        TAvaliacao &avaliacao = *candidato.Avaliacao();
        facade.GetAvaliacao()->Save(avaliacao);
        for (TFolhaDeTeste &folha : avaliacao.FolhasDeTeste()) {
            facade.GetFolhaDeTeste()->Save(folha);
            for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
                facade.GetConjuntoDePalos()->Save(conjunto);
                for (TPalo &palo : conjunto.Palos())
                    palos->Save(palo);
                for (THifen &hifen : conjunto.HifenLista())
                    hifens->Save(hifen);
            }
        }
        for (TQualitativo &qualitativo : avaliacao.Qualitativos())
            facade.GetQualitativo()->Save(qualitativo);
        connection->CommitTransaction();
    } catch (...) {
        connection->RollbackTransaction();
        throw;
    }
}

std::unique_ptr<TCandidato> LoadTree(IDAOFacade &facade, int id) {
    auto candidato = std::make_unique<TCandidato>();
    // The evaluation must exist before the lookups run, because FindAvaliacaoByCandidatoID and the
    // later Find calls fill this object.
    TAvaliacao &avaliacao = TAvaliacao::Create(*candidato);
    facade.GetCandidato()->FindByPK(id, *candidato);
    facade.FindAvaliacaoByCandidatoID(avaliacao);
    facade.FindFolhasByAvaliacaoID(avaliacao);
    facade.FindQualitativosByAvaliacaoID(avaliacao);
    // The loops walk the lists just filled, so each level must be loaded before its children are
    // looked up: sheets before sets, and sets before strokes and hyphens.
    for (TFolhaDeTeste &folha : avaliacao.FolhasDeTeste()) {
        facade.FindConjuntoDePalosByFolhaDeTesteID(folha);
        for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
            facade.FindPalosByConjuntoDePalosID(conjunto);
            facade.FindHifenByConjuntoDePalosID(conjunto);
        }
    }
    return candidato;
}
