#pragma once

#include <QSortFilterProxyModel>

// The sorting of the evaluation list: rows keep the query's order until a
// column is chosen; then names, CPFs and sheet numbers compare as text
// without regard to case, and dates in reverse, so that ascending shows the
// most recent first.
class TAvaliacoesProxy final : public QSortFilterProxyModel {
public:
    explicit TAvaliacoesProxy(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
