#pragma once

#include <array>
#include <vector>

#include <QAbstractTableModel>
#include <QIcon>
#include <QLocale>

#include "UI/Principal/TAvaliacaoRec.h"

class TCandidatos;

// The evaluation list's model: one row per candidate of the last query, in
// the query's order, with the columns name, CPF, sheet number and date of
// application. The raw values are under the user roles; the display text of
// the date follows the user's short date format.
class TAvaliacoesModel final : public QAbstractTableModel {
public:
    enum TColuna { coNome, coCPF, coNumeroFolha, coDataAvaliacao, coCount };
    enum TPapel {
        // The column's raw value: the texts, or the date and time of application.
        rlValor = Qt::UserRole,
        rlID,
        rlStatus,
        rlBloqueada,
        rlImageIndex
    };
    // The icons of the rows: complete; incomplete and locked; incomplete;
    // holding a stored value the program does not know.
    using TIcones = std::array<QIcon, 4>;
    // What a dragged row carries: the candidate's key as decimal text.
    static const QString kMimeAvaliacao;

    explicit TAvaliacoesModel(TIcones icones, QObject *parent = nullptr);

    // Replaces the rows with the candidates of the list, in its order.
    void Carregar(const TCandidatos &candidatos);
    const TAvaliacaoRec &Linha(int row) const { return FLinhas[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    // The column's raw value.
    static QVariant Valor(const TAvaliacaoRec &linha, int coluna);

    TIcones FIcones;
    QLocale FLocale;
    std::vector<TAvaliacaoRec> FLinhas;
};
