#pragma once

#include <exception>
#include <memory>

#include <QString>

#include "App/Repository/ITableDAO.h"
#include "Domain/Model/AppExceptions.h"
#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/TAbstractDAO.h"
#include "Infra/Repository/TQueryResult.h"
#include "Infra/Repository/TTableSQL.h"

// The table data-access object: the one place where the entity events
// OnInsert, OnUpdate and OnDelete fire and where an entity's ID and IsDirty
// are set after a write. A concrete class gives its statements to the
// constructor and supplies the binding of its columns and the copying of a
// row. No SQL runs at construction; each statement is prepared at its first
// use and reused.
//
// Every failure comes before the event and before ID or IsDirty change. A
// failing insert or update raises EDBError with the caught error inside; a
// failing delete lets the SQLite layer's own error through. An entity that
// holds an invalid value of its stored row is refused with EDBError before
// anything is written.
template <typename T> class TAbstractTableDAO : public TAbstractDAO, public ITableDAO<T> {
public:
    // A new row for obj. The new key is read right after the insert, OnInsert
    // fires while ID is still -1, and only then does ID take the key, so an
    // OnInsert handler may use the same connection. IsDirty is cleared.
    void Insert(T &obj) override {
        RecusarValorInvalido(obj);
        Journal(obj);
        SetParams(FQueryInsert, obj);
        const int rows = Execute(FQueryInsert, QStringLiteral("inserir"));
        if (rows != 1)
            throw EDBError(QStringLiteral("Falha ao inserir na tabela %1.").arg(FTableName));
        const int id = ReadLastInsertID();
        obj.DoInsert();
        obj.SetID(id);
        obj.SetIsDirty(false);
    }

    // Writes every column of obj to the row of its key; fires OnUpdate and
    // clears IsDirty.
    void Update(T &obj) override {
        RecusarValorInvalido(obj);
        Journal(obj);
        SetParams(FQueryUpdate, obj);
        FQueryUpdate.Param(QStringLiteral("OLD_ID")).SetInteger(obj.ID());
        const int rows = Execute(FQueryUpdate, QStringLiteral("atualizar"));
        if (rows != 1)
            throw EDBError(QStringLiteral("Falha ao atualizar na tabela %1.").arg(FTableName));
        obj.DoUpdate();
        obj.SetIsDirty(false);
    }

    // Removes the row of a stored entity and fires OnDelete; an entity
    // without a row is left alone. ID and IsDirty stay as they were.
    void Delete(T &obj) override {
        if (obj.ID() == -1)
            return;
        FQueryDelete.Param(QStringLiteral("OLD_ID")).SetInteger(obj.ID());
        if (FQueryDelete.ExecSql() != 1)
            throw EDBError(QStringLiteral("Falha ao excluir na tabela %1.").arg(FTableName));
        obj.DoDelete();
    }

    void Save(T &obj) override {
        if (obj.ID() == -1)
            Insert(obj);
        else if (obj.IsDirty())
            Update(obj);
    }

    bool FindByPK(int id, T &obj) override {
        FQueryFindByPK.Param(QStringLiteral("ID")).SetInteger(id);
        TQueryResult result(FQueryFindByPK);
        if (result.Count() != 1)
            return false;
        obj.SetID(id);
        LoadFromFields(obj, result);
        obj.SetIsDirty(false);
        return true;
    }

    // The table's display name in the error texts.
    const QString &TableName() const { return FTableName; }

protected:
    TAbstractTableDAO(std::shared_ptr<IConnection> connection, QString tableName, const TTableSQL &sql)
        : TAbstractDAO(std::move(connection)), FTableName(std::move(tableName)),
          FQueryInsert(Connection(), sql.Insert.join(QLatin1Char('\n'))),
          FQueryDelete(Connection(), sql.Delete.join(QLatin1Char('\n'))),
          FQueryUpdate(Connection(), sql.Update.join(QLatin1Char('\n'))),
          FQueryFindByPK(Connection(), sql.FindByPK.join(QLatin1Char('\n'))),
          FQueryLastInsertID(Connection(), QStringLiteral("SELECT last_insert_rowid()")) {}

    // Binds every column parameter of the insert or the update from obj.
    virtual void SetParams(SqliteQuery &query, const T &obj) = 0;
    // Copies the columns of the current row into obj (the key is set already).
    virtual void LoadFromFields(T &obj, TQueryResult &fields) = 0;

    SqliteQuery &InsertQuery() { return FQueryInsert; }

private:
    // An entity read from a row with a value the program does not know does
    // not hold what is stored, and is never written over it.
    void RecusarValorInvalido(const T &obj) const {
        if constexpr (requires { obj.ValorInvalido(); }) {
            if (const auto *valor = obj.ValorInvalido())
                throw EDBError(QStringLiteral("O registro [%1] da tabela %2 tem um valor inválido em %3: [%4] e não "
                                              "pode ser gravado.")
                                   .arg(QString::number(obj.ID()), FTableName, valor->Coluna, valor->Texto));
        }
    }

    int Execute(SqliteQuery &query, const QString &verb) {
        try {
            return query.ExecSql();
        } catch (const std::exception &e) {
            throw EDBError(
                QStringLiteral("Falha ao %1 na tabela %2. [%3]").arg(verb, FTableName, QString::fromUtf8(e.what())),
                std::current_exception());
        }
    }

    int ReadLastInsertID() {
        TQueryResult result(FQueryLastInsertID);
        return static_cast<int>(result.FieldAt(0).AsInteger());
    }

    QString FTableName;
    SqliteQuery FQueryInsert;
    SqliteQuery FQueryDelete;
    SqliteQuery FQueryUpdate;
    SqliteQuery FQueryFindByPK;
    SqliteQuery FQueryLastInsertID;
};
