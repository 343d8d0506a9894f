/*
 * Keeps the TDAOConnection behind the IConnection a DAO is made with, passes the connection and
 * journal calls through to it, and gives the static helpers that bind parameters, turning an empty
 * date or a blank text into NULL.
 */
#include "Infra/Repository/TAbstractDAO.h"

#include <algorithm>
#include <typeinfo>

#include "Domain/Model/TMyObject.h"
#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/TDAOConnection.h"

namespace {

std::shared_ptr<TDAOConnection> AsDAOConnection(std::shared_ptr<IConnection> connection) {
    // A null connection also gives a null pointer here and so raises std::bad_cast.
    auto *daoConnection = dynamic_cast<TDAOConnection *>(connection.get());
    if (daoConnection == nullptr)
        throw std::bad_cast();
    // The aliasing constructor shares ownership of the original object while pointing at its
    // TDAOConnection side.
    return {std::move(connection), daoConnection};
}

} // namespace

TAbstractDAO::TAbstractDAO(std::shared_ptr<IConnection> connection)
    : FConnection(AsDAOConnection(std::move(connection))) {}

TAbstractDAO::~TAbstractDAO() = default;

SqliteConnection &TAbstractDAO::Connection() const { return FConnection->Connection(); }

void TAbstractDAO::Journal(TMyObject &entity) const { FConnection->Journal(entity); }

void TAbstractDAO::SetDateTimeParam(SqliteQuery &query, const QString &name, const QDateTime &value) {
    // Only the null date-time becomes NULL; a non-null but invalid one reaches SetDateTime, whose
    // assertion refuses it.
    if (value.isNull())
        query.Param(name).Clear();
    else
        query.Param(name).SetDateTime(value);
}

void TAbstractDAO::SetStringParam(SqliteQuery &query, const QString &name, const QString &value) {
    // The empty text passes all_of too: both "" and " \t" become NULL, while " a " is written with
    // its blanks.
    const bool blank = std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() <= 0x20; });
    if (blank)
        query.Param(name).Clear();
    else
        query.Param(name).SetString(value);
}

void TAbstractDAO::SetCoordenadas(SqliteQuery &query, const QString &prefix, int x1, int y1, int x2, int y2) {
    query.Param(prefix + QStringLiteral("X1")).SetInteger(x1);
    query.Param(prefix + QStringLiteral("Y1")).SetInteger(y1);
    query.Param(prefix + QStringLiteral("X2")).SetInteger(x2);
    query.Param(prefix + QStringLiteral("Y2")).SetInteger(y2);
}

int TAbstractDAO::KeyOf(const TMyObject *parent) { return parent != nullptr ? parent->ID() : -1; }
