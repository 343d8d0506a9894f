/*
 * Keeps the group tree as nodes owned by their parents through unique_ptr, each pointing back to
 * its parent and knowing its row. An invisible root stands for the top level, and the invalid
 * index maps to it. Indexes carry their node as internal pointer. Carregar empties the tree with a
 * reset, then AdicionarGruposFilhos adds the groups depth first, one row insertion at a time. A
 * name edit is stored in the node; a drop is only reported.
 */
#include "UI/Principal/TGruposModel.h"

#include <QFont>
#include <QMimeData>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TGrupos.h"
#include "UI/Principal/TAvaliacoesModel.h"

// Linha is the node's position in Pai->Filhos. Nodes are only appended, never removed one by one,
// so it stays equal to that position, which IndexDoNo relies on.
struct TGruposModel::TNo {
    TPropertyData Dados;
    TNo *Pai = nullptr;
    int Linha = 0;
    std::vector<std::unique_ptr<TNo>> Filhos;
};

TGruposModel::TGruposModel(QObject *parent) : QAbstractItemModel(parent), FRaiz(std::make_unique<TNo>()) {}

TGruposModel::~TGruposModel() = default;

void TGruposModel::Carregar(const TGrupos &grupos) {
    beginResetModel();
    // The old root, and with it every old node, is freed inside the reset, so no view keeps an
    // index into freed nodes.
    FRaiz = std::make_unique<TNo>();
    endResetModel();
    AdicionarGruposFilhos(grupos, {});
}

void TGruposModel::AdicionarGruposFilhos(const TGrupos &grupos, const QModelIndex &node) {
    TNo *pai = node.isValid() ? No(node) : FRaiz.get();
    // The root stays at paiId 0, so the top-level groups are those whose GrupoPai is 0.
    const int paiId = node.isValid() ? pai->Dados.Id : 0;
    for (const TGrupo &grupo : grupos) {
        // Each call scans the whole list, and there is one call per node plus the top, so n groups
        // take about n² steps.
        if (grupo.GrupoPai() != paiId)
            continue;
        // A node that already has children gets the new ones after them, because the row is the
        // current count.
        const int linha = static_cast<int>(pai->Filhos.size());
        beginInsertRows(node, linha, linha);
        auto no = std::make_unique<TNo>();
        no->Dados = {grupo.ID(), paiId, vtString, grupo.NomeGrupo(), false};
        no->Pai = pai;
        no->Linha = linha;
        pai->Filhos.push_back(std::move(no));
        endInsertRows();
        // Every group reached from the top has one path up to it, so the
        // walk ends; groups whose parent is missing never appear.
        AdicionarGruposFilhos(grupos, index(linha, coGrupos, node));
    }
}

// The search is depth first, in row order. The root itself is never compared.
const TGruposModel::TNo *TGruposModel::Procurar(const TNo &no, int id) {
    for (const auto &filho : no.Filhos) {
        if (filho->Dados.Id == id)
            return filho.get();
        if (const TNo *achado = Procurar(*filho, id))
            return achado;
    }
    return nullptr;
}

TGruposModel::TNo *TGruposModel::No(const QModelIndex &index) const {
    return index.isValid() ? static_cast<TNo *>(index.internalPointer()) : FRaiz.get();
}

QModelIndex TGruposModel::IndexDoNo(const TNo *no) const {
    // The root has no index of its own, so a top-level node's parent is the invalid index.
    if (no == nullptr || no == FRaiz.get())
        return {};
    return createIndex(no->Linha, coGrupos, const_cast<TNo *>(no));
}

const TPropertyData &TGruposModel::Dados(const QModelIndex &index) const {
    // Without this check, an invalid index would return the root's empty data through No.
    WUMO_ASSERT(index.isValid() && index.model() == this, QStringLiteral("Nó inválido da árvore de grupos."));
    return No(index)->Dados;
}

QModelIndex TGruposModel::IndexDoGrupo(int id) const {
    return IndexDoNo(Procurar(*FRaiz, id));
}

QModelIndex TGruposModel::PrimeiroGrupo() const {
    return index(0, coGrupos);
}

QModelIndex TGruposModel::index(int row, int column, const QModelIndex &parent) const {
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, No(parent)->Filhos[static_cast<std::size_t>(row)].get());
}

QModelIndex TGruposModel::parent(const QModelIndex &child) const {
    if (!child.isValid())
        return {};
    return IndexDoNo(No(child)->Pai);
}

int TGruposModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid() && parent.column() != coGrupos)
        return 0;
    return static_cast<int>(No(parent)->Filhos.size());
}

int TGruposModel::columnCount(const QModelIndex &) const {
    return coCount;
}

QVariant TGruposModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TNo &no = *No(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return no.Dados.Value;
    case Qt::FontRole:
        // A top-level node is never bold, even when its Changed flag is set.
        if (no.Dados.Changed && no.Pai != FRaiz.get()) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        return {};
    case rlId:
        return no.Dados.Id;
    default:
        return {};
    }
}

bool TGruposModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    TPropertyData &dados = No(index)->Dados;
    const QString texto = value.toString();
    // An equal text leaves Changed unset and emits nothing, so the node stays plain.
    if (texto == dados.Value)
        return true;
    dados.Value = texto;
    dados.Changed = true;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::FontRole});
    return true;
}

QVariant TGruposModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == coGrupos && role == Qt::DisplayRole)
        return QStringLiteral("Grupos");
    return {};
}

Qt::ItemFlags TGruposModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    const TNo &no = *No(index);
    // Only the name of a group under another can be edited.
    if (no.Pai != FRaiz.get() && no.Dados.ValueType != vtNone)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QStringList TGruposModel::mimeTypes() const {
    return {TAvaliacoesModel::kMimeAvaliacao};
}

bool TGruposModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                                   const QModelIndex &parent) const {
    // A drop with an invalid parent, which covers the empty area and the gaps between top-level
    // nodes, is refused.
    return data != nullptr && data->hasFormat(TAvaliacoesModel::kMimeAvaliacao) && parent.isValid();
}

bool TGruposModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                const QModelIndex &parent) {
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    bool ok = false;
    // The payload must be the candidate key written as decimal text; anything else is refused.
    const int id = data->data(TAvaliacoesModel::kMimeAvaliacao).toInt(&ok);
    if (!ok)
        return false;
    emit AvaliacaoSolta(id, parent.sibling(parent.row(), coGrupos));
    // Returning false leaves the drop unaccepted, so nothing counts as moved; the receiver of
    // AvaliacaoSolta decides what the drop does.
    return false;
}
