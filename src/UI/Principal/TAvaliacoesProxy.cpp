#include "UI/Principal/TAvaliacoesProxy.h"

#include "UI/Principal/TAvaliacoesModel.h"

TAvaliacoesProxy::TAvaliacoesProxy(QObject *parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

bool TAvaliacoesProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
    // The rows are read straight from the list's model: a sort of tens of
    // thousands of rows compares far too often to go through QVariant.
    const auto *modelo = static_cast<const TAvaliacoesModel *>(sourceModel());
    const TAvaliacaoRec &a = modelo->Linha(left.row());
    const TAvaliacaoRec &b = modelo->Linha(right.row());
    switch (left.column()) {
    case TAvaliacoesModel::coNome:
        return a.Nome.compare(b.Nome, Qt::CaseInsensitive) < 0;
    case TAvaliacoesModel::coCPF:
        return a.CPF.compare(b.CPF, Qt::CaseInsensitive) < 0;
    case TAvaliacoesModel::coNumeroFolha:
        return a.NumeroFolha.compare(b.NumeroFolha, Qt::CaseInsensitive) < 0;
    case TAvaliacoesModel::coDataAvaliacao:
        return b.DataAplicacaoDoTeste < a.DataAplicacaoDoTeste;
    default:
        return false;
    }
}
