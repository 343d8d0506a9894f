#pragma once

#include <memory>

#include <QString>

#include "Infra/Repository/TAbstractQueryDAO.h"

// A query for the children of one parent entity, made straight into the
// parent's own list: the parent's key is bound to one parameter. The parent
// is only remembered by its setter; the next Find uses it, so one find must
// end before the next parent is set. A parent not stored yet (key -1) finds
// nothing.
template <typename T, typename P> class TFindByParentDAO : public TAbstractQueryDAO<T> {
protected:
    TFindByParentDAO(std::shared_ptr<IConnection> connection, QString keyParam)
        : TAbstractQueryDAO<T>(std::move(connection)), FKeyParam(std::move(keyParam)) {}

    void SetParent(P &parent) { FParent = &parent; }
    P &Parent() const { return TAbstractQueryDAO<T>::Required(FParent); }

    void SetParams(SqliteQuery &query) override { query.Param(FKeyParam).SetInteger(Parent().ID()); }

private:
    QString FKeyParam;
    P *FParent = nullptr;
};
