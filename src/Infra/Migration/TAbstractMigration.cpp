#include "Infra/Migration/TAbstractMigration.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "App/Repository/IConnection.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ConfirmarGravacao.h"
#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/TDAOConnection.h"

namespace {

const QString kMemoryDatabase = QStringLiteral(":memory:");
const qint64 kBloco = 1 << 20;

QString Journal(const QString &arquivo) { return arquivo + QStringLiteral("-journal"); }

QString Wal(const QString &arquivo) { return arquivo + QStringLiteral("-wal"); }

QString Shm(const QString &arquivo) { return arquivo + QStringLiteral("-shm"); }

QString CopiaDe(const QString &arquivo) { return arquivo + QStringLiteral(".migracao"); }

EDBError FalhaAoCopiar(const QString &origem, const QString &destino, const QString &causa) {
    return EDBError(QStringLiteral("Falha ao copiar o banco de dados [%1] para [%2]: %3")
                        .arg(origem, destino, causa));
}

// Copies a file byte for byte into a new file readable by its owner only.
void Copiar(const QString &origem, const QString &destino) {
    QFile entrada(origem);
    QSaveFile saida(destino);
    // Only the file that failed has a reason to give: the other's text is
    // Qt's "Unknown error".
    if (!entrada.open(QIODevice::ReadOnly))
        throw FalhaAoCopiar(origem, destino, entrada.errorString());
    if (!saida.open(QIODevice::WriteOnly) ||
        !saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw FalhaAoCopiar(origem, destino, saida.errorString());
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(kBloco);
        if (bloco.isEmpty())
            throw FalhaAoCopiar(origem, destino, entrada.errorString());
        if (saida.write(bloco) != bloco.size())
            throw FalhaAoCopiar(origem, destino, saida.errorString());
    }
    const QString causa = ConfirmarGravacao(saida);
    if (!causa.isEmpty())
        throw FalhaAoCopiar(origem, destino, causa);
}

void Renomear(const QString &de, const QString &para) {
    std::error_code erro;
    std::filesystem::rename(QFile::encodeName(de).toStdString(), QFile::encodeName(para).toStdString(), erro);
    if (erro)
        throw EDBError(QStringLiteral("Falha ao renomear [%1] para [%2]: %3")
                           .arg(de, para, QString::fromLocal8Bit(erro.message())));
}

void Remover(const QString &arquivo) {
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw EDBError(QStringLiteral("Falha ao excluir [%1].").arg(arquivo));
}

// A database that another tool put in WAL mode keeps its last commits in
// its "-wal" file until a checkpoint moves them into the file itself: the
// file alone would miss them. Moves every one in and empties the WAL; while
// another connection reads, the checkpoint cannot complete, and the database
// is then refused as in use. On a database not in WAL mode this does
// nothing.
void TransferirWal(IConnection &connection) {
    SqliteQuery checkpoint(dynamic_cast<TDAOConnection &>(connection).Connection(),
                           QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    checkpoint.Open();
    // The first column is 1 when the checkpoint could not complete.
    if (checkpoint.Eof() || checkpoint.Field(0).AsInteger() != 0)
        throw EBancoDeDadosEmUso(
            QStringLiteral("O WAL do banco de dados [%1] não pôde ser transferido para o arquivo antes "
                           "da migração: outra conexão ainda o lê.")
                .arg(connection.Database()));
}

// The database file as it was before the migration, with every committed
// change in it, kept beside it (with its journal, when there is one) until
// the migration has succeeded. A file with no content yet was made by this
// connect and has nothing to keep.
class TCopiaAntesDaMigracao {
public:
    explicit TCopiaAntesDaMigracao(IConnection &connection)
        : FConnection(connection), FArquivo(connection.Database()) {
        if (FArquivo == kMemoryDatabase)
            return;
        FVazio = QFileInfo(FArquivo).size() == 0;
        if (FVazio)
            return;
        TransferirWal(FConnection);
        Copiar(FArquivo, CopiaDe(FArquivo));
        FComJournal = QFileInfo::exists(Journal(FArquivo));
        if (FComJournal)
            Copiar(Journal(FArquivo), CopiaDe(Journal(FArquivo)));
    }

    // Closes the connection and puts the file back as it was; a file that
    // was empty is removed. Raises EDBError naming the copy when that fails,
    // with the migration's failure inside.
    void Restaurar() {
        if (FArquivo == kMemoryDatabase)
            return;
        const std::exception_ptr falha = std::current_exception();
        try {
            FConnection.Disconnect();
            if (FVazio) {
                Remover(FArquivo);
                Remover(Journal(FArquivo));
                return;
            }
            // The failed versions' frames that a WAL still holds (when another
            // connection kept it open past the close) would be played into the
            // copy: they go before the copy takes the file's place.
            Remover(Wal(FArquivo));
            Remover(Shm(FArquivo));
            Renomear(CopiaDe(FArquivo), FArquivo);
            // A journal left beside the restored file would be played into it.
            if (FComJournal)
                Renomear(CopiaDe(Journal(FArquivo)), Journal(FArquivo));
            else
                Remover(Journal(FArquivo));
        } catch (const std::exception &e) {
            throw EDBError(QStringLiteral("Falha ao restaurar o banco de dados [%1] a partir da cópia [%2]. "
                                          "Mensagem [%3].")
                               .arg(FArquivo, CopiaDe(FArquivo), QString::fromUtf8(e.what())),
                           falha);
        }
    }

    // The migration succeeded: the copy goes. One that cannot be removed is
    // harmless: the next migration writes over it.
    void Descartar() const {
        if (FArquivo == kMemoryDatabase || FVazio)
            return;
        QFile::remove(CopiaDe(FArquivo));
        if (FComJournal)
            QFile::remove(CopiaDe(Journal(FArquivo)));
    }

private:
    IConnection &FConnection;
    QString FArquivo;
    bool FVazio = false;
    bool FComJournal = false;
};

} // namespace

TAbstractMigration::TAbstractMigration(std::shared_ptr<IConnection> connection)
    : FConnection(std::move(connection)) {}

void TAbstractMigration::Migrate(int versaoNecessaria) {
    // The version is read before anything is written, so that a database
    // that needs nothing, or is too new, is left untouched.
    const bool temVersao = FConnection->ColumnExists(QStringLiteral("Versao"), QStringLiteral("NumVersao"));
    const int atual = temVersao ? FConnection->GetModelVersion() : 0;
    if (versaoNecessaria < atual)
        throw EDBError(QStringLiteral("Versão [%1] incompatível com a versão necessária do banco de dados [%2].")
                           .arg(atual)
                           .arg(versaoNecessaria));
    if (temVersao && atual == versaoNecessaria)
        return;
    TCopiaAntesDaMigracao copia(*FConnection);
    try {
        FConnection->ExecSql(QStringLiteral("CREATE TABLE IF NOT EXISTS Versao ( ID INTEGER PRIMARY KEY ASC "
                                            "AUTOINCREMENT, NumVersao INTEGER NOT NULL UNIQUE, DataVersao DATETIME NULL );"),
                             QStringLiteral("Erro ao criar a tabela Versao"));
        for (int versao = atual + 1; versao <= versaoNecessaria; ++versao)
            RunVersion(versao);
    } catch (...) {
        copia.Restaurar();
        throw;
    }
    copia.Descartar();
}

void TAbstractMigration::RunVersion(int versao) {
    try {
        BeforeVersion(versao);
        FConnection->StartTransaction();
        try {
            ApplyVersion(versao);
            FConnection->CommitTransaction();
        } catch (...) {
            FConnection->RollbackTransaction();
            throw;
        }
    } catch (...) {
        // Settings switched off before the version must come back on even
        // when it failed; the failure in flight is the one to report.
        try {
            AfterVersion(versao);
        } catch (...) {
        }
        throw;
    }
    AfterVersion(versao);
}
