#pragma once

#include <memory>
#include <vector>

#include <QAbstractItemModel>

#include "UI/Principal/TPropertyData.h"

class TGrupos;

// The group tree's model: one column "Grupos", one node per group, children
// under their parent in the order of the group list. A dragged row of the
// evaluation list may be dropped on a node; the model only reports it.
class TGruposModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum TColuna { coGrupos, coCount };
    // The node's group key, under the user role.
    static constexpr int rlId = Qt::UserRole;

    explicit TGruposModel(QObject *parent = nullptr);
    ~TGruposModel() override;

    // Rebuilds the tree from every group of the list.
    void Carregar(const TGrupos &grupos);
    // Adds, under the node (none: at the top), the groups of the list whose
    // parent is the node's group, each followed by its own children.
    void AdicionarGruposFilhos(const TGrupos &grupos, const QModelIndex &node);

    // The node's data; index must be valid.
    const TPropertyData &Dados(const QModelIndex &index) const;
    // The node of the group, searched in the whole tree; invalid when absent.
    QModelIndex IndexDoGrupo(int id) const;
    // The first top-level node; invalid for an empty tree.
    QModelIndex PrimeiroGrupo() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A new name is stored and marked changed; the same name changes nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    // A row of the evaluation list dropped on a node: AvaliacaoSolta. The
    // model itself changes nothing.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    void AvaliacaoSolta(int idCandidato, const QModelIndex &grupo);

private:
    struct TNo;
    TNo *No(const QModelIndex &index) const;
    QModelIndex IndexDoNo(const TNo *no) const;
    static const TNo *Procurar(const TNo &no, int id);

    std::unique_ptr<TNo> FRaiz;
};
