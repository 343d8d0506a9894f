/*
 * Builds the norm-table connection: a data-access connection opened read-only that needs the three
 * named tables to be present when it connects.
 */
#include "Infra/Repository/ClassificacaoConnection.h"

#include "Infra/Repository/TDAOConnection.h"

std::shared_ptr<IConnection> CreateClassificacaoConnection() {
    return std::make_shared<TDAOConnection>(
        SqliteOpenMode::ReadOnly,
        QStringList{QStringLiteral("TbClasQuant"), QStringLiteral("TbClasQuantItem"), QStringLiteral("ClassQuant")});
}
