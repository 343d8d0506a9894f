/*
 * Builds the fixture in member order: FDb first, then its connection, which must be connected
 * before the facade is created on it.
 */
#include "MainDatabase.h"

MainDatabase::MainDatabase() : FConnection(FDb.Connection()) {
    FConnection->Connect();
    FFacade = std::make_unique<TDAOFacade>(FConnection);
}

QString MainDatabase::Sql(const QString &sql) const {
    QString text = FDb.Sqlite3(sql);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void MainDatabase::RemoveDemonstrationRows() const {
    FDb.Sqlite3(QStringLiteral("DELETE FROM FolhaDeTeste; DELETE FROM Avaliacao; DELETE FROM Candidato;"));
}
