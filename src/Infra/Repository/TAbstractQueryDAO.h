#pragma once

#include <memory>

#include <QStringList>

#include "App/Repository/IQueryDAO.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TMyList.h"
#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/TAbstractDAO.h"
#include "Infra/Repository/TQueryResult.h"

// The query data-access object: one SELECT whose rows become entities. A
// concrete class supplies the text (asked for at the first run and again
// after ResetSQL), binds its parameters from its own fields before every
// run, makes the object that receives a row and copies the row into it.
// Every loaded object, and the list Find fills, ends clean.
template <typename T> class TAbstractQueryDAO : public TAbstractDAO, public virtual IQueryDAO<T> {
public:
    // For each row: the object is made, takes the key from the column "ID"
    // when the result has one, is loaded and cleaned, and joins the list
    // unless its constructor put it there. A failure closes the result and
    // leaves the rows already added in the list.
    void Find(TMyList<T> &objectList, bool clearList) override {
        PrepareSQL();
        SetParams(FQuery);
        if (clearList)
            objectList.Clear();
        // Each row is mapped as it is read, so no more than one row of
        // values is held at a time.
        TQueryResult result(FQuery, TQueryResult::Reading::Stepping);
        const int idIndex = result.IndexOf(QStringLiteral("ID"));
        for (; !result.Eof(); result.Next()) {
            std::unique_ptr<T> owned;
            T &obj = CreateObject(owned);
            // An object made inside a list is the last item of the list it
            // was made in, which must be the list being filled.
            WUMO_ASSERT(owned != nullptr || (objectList.Count() > 0 && &objectList.Last() == &obj),
                        QStringLiteral("O objeto criado não pertence à lista da consulta."));
            LoadRow(obj, result, idIndex);
            if (owned != nullptr)
                objectList.Add(std::move(owned));
        }
        objectList.SetIsDirty(false);
    }

    bool FindOne(T &obj) override {
        PrepareSQL();
        SetParams(FQuery);
        TQueryResult result(FQuery);
        if (result.Count() != 1)
            return false;
        LoadRow(obj, result, result.IndexOf(QStringLiteral("ID")));
        return true;
    }

protected:
    explicit TAbstractQueryDAO(std::shared_ptr<IConnection> connection)
        : TAbstractDAO(std::move(connection)), FQuery(Connection()) {}

    // The lines of the query's text.
    virtual QStringList GetSQL() const = 0;
    // Binds every parameter of the text; runs after every preparation.
    virtual void SetParams(SqliteQuery &query) = 0;
    // Makes the object that receives one row: either a free object handed
    // over through `owned`, or one whose constructor put it at the end of its
    // owner's list (then `owned` stays empty and the list filled must be
    // that owner list).
    virtual T &CreateObject(std::unique_ptr<T> &owned) = 0;
    virtual void LoadFromFields(T &obj, TQueryResult &fields) = 0;

    // The next run asks for the text again.
    void ResetSQL() { FSQLPrepared = false; }

    // The object a setter gave the query; running the query before that
    // setter was called is a programming error.
    template <typename P> static P &Required(P *value) {
        WUMO_ASSERT(value != nullptr, QStringLiteral("Consulta executada sem o objeto de referência."));
        return *value;
    }

    // CreateObject of a query that only ever loads one given object.
    [[noreturn]] static void RefuseCreateObject(const char *className) {
        throw EAssertionFailed(
            QStringLiteral("Metodo %1.CreateObject não pode ser utilizado").arg(QLatin1String(className)));
    }

private:
    // Copies the current row into obj, the key from the column at idIndex
    // when there is one, and leaves obj clean.
    void LoadRow(T &obj, TQueryResult &result, int idIndex) {
        if (idIndex >= 0)
            obj.SetID(static_cast<int>(result.FieldAt(idIndex).AsInteger()));
        LoadFromFields(obj, result);
        obj.SetIsDirty(false);
    }

    void PrepareSQL() {
        if (FSQLPrepared)
            return;
        FQuery.SetSql(GetSQL());
        FSQLPrepared = true;
    }

    bool FSQLPrepared = false;
    SqliteQuery FQuery;
};
