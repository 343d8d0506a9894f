#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

class IConnection;
class SqliteConnection;
class SqliteQuery;
class TDAOConnection;
class TMyObject;

// Base of every data-access object: the SQLite connection behind the
// IConnection it is made with (all of its queries are made on it, so a
// transaction opened through the IConnection covers them), and the two rules
// that turn an empty date and a blank text into NULL.
class TAbstractDAO {
public:
    // Raises std::bad_cast when the connection is not a TDAOConnection.
    explicit TAbstractDAO(std::shared_ptr<IConnection> connection);
    virtual ~TAbstractDAO();
    TAbstractDAO(const TAbstractDAO &) = delete;
    TAbstractDAO &operator=(const TAbstractDAO &) = delete;

protected:
    SqliteConnection &Connection() const;
    // Keeps the entity's state in the journal of the open transaction.
    void Journal(TMyObject &entity) const;

    // The null date-time gives NULL; any other the date-time.
    static void SetDateTimeParam(SqliteQuery &query, const QString &name, const QDateTime &value);
    // A text of characters up to U+0020 only gives NULL; any other text is
    // written as it is, blanks included.
    static void SetStringParam(SqliteQuery &query, const QString &name, const QString &value);
    // Binds whole pixels to the parameters <prefix>X1, Y1, X2 and Y2.
    static void SetCoordenadas(SqliteQuery &query, const QString &prefix, int x1, int y1, int x2, int y2);
    // The key of a parent entity, -1 when it has none yet or there is no
    // parent: the foreign key then refuses the child's row.
    static int KeyOf(const TMyObject *parent);

private:
    std::shared_ptr<TDAOConnection> FConnection;
};
