#include "Infra/Repository/TAbstractDAO.h"

#include <algorithm>
#include <typeinfo>

#include "Infra/Repository/TDAOConnection.h"

namespace {

std::shared_ptr<TDAOConnection> AsDAOConnection(std::shared_ptr<IConnection> connection) {
    auto *daoConnection = dynamic_cast<TDAOConnection *>(connection.get());
    if (daoConnection == nullptr)
        throw std::bad_cast();
    return {std::move(connection), daoConnection};
}

} // namespace

TAbstractDAO::TAbstractDAO(std::shared_ptr<IConnection> connection)
    : FConnection(AsDAOConnection(std::move(connection))) {}

TAbstractDAO::~TAbstractDAO() = default;

SqliteConnection &TAbstractDAO::Connection() const { return FConnection->Connection(); }

void TAbstractDAO::SetDateTimeParam(SqliteQuery &query, const QString &name, const QDateTime &value) {
    if (value.isNull())
        query.Param(name).Clear();
    else
        query.Param(name).SetDateTime(value);
}

void TAbstractDAO::SetStringParam(SqliteQuery &query, const QString &name, const QString &value) {
    const bool blank = std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() <= 0x20; });
    if (blank)
        query.Param(name).Clear();
    else
        query.Param(name).SetString(value);
}
