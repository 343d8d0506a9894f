#include "UI/Principal/TAvaliacoesModel.h"

#include <array>
#include <utility>

#include <QMimeData>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidatos.h"

const QString TAvaliacoesModel::kMimeAvaliacao = QStringLiteral("application/x-wumo-avaliacao");

namespace {

int IconeDaLinha(const TCandidato &candidato, TStatusAvaliacao status, bool bloqueada) {
    if (candidato.ValorInvalido() != nullptr || candidato.Avaliacao()->ValorInvalido() != nullptr)
        return 3;
    if (status == saCompleta)
        return 0;
    return bloqueada ? 1 : 2;
}

// The sheet number as TAvaliacao::NumeroFolhaAsString writes it. A number
// that is not negative is written here, digit by digit and padded to seven:
// the general formatter that method goes through, and even QString::number
// with rightJustified, cost more than the rest of a row of a long list.
QString NumeroDaFolha(const TAvaliacao &avaliacao) {
    int numero = avaliacao.NumeroFolha();
    if (numero < 0)
        return avaliacao.NumeroFolhaAsString();
    constexpr std::size_t kDigitos = 7;
    std::array<QChar, 16> texto{};
    std::size_t inicio = texto.size();
    do {
        texto[--inicio] = QChar(u'0' + numero % 10);
        numero /= 10;
    } while (numero > 0);
    while (texto.size() - inicio < kDigitos)
        texto[--inicio] = QChar(u'0');
    return QString(texto.data() + inicio, static_cast<qsizetype>(texto.size() - inicio));
}

} // namespace

TAvaliacoesModel::TAvaliacoesModel(TIcones icones, QObject *parent)
    : QAbstractTableModel(parent), FIcones(std::move(icones)) {}

void TAvaliacoesModel::Carregar(const TCandidatos &candidatos) {
    beginResetModel();
    FLinhas.clear();
    FLinhas.reserve(static_cast<std::size_t>(candidatos.Count()));
    for (const TCandidato &candidato : candidatos) {
        const TAvaliacao &avaliacao = *candidato.Avaliacao();
        TAvaliacaoRec &linha = FLinhas.emplace_back();
        linha.ID = candidato.ID();
        // The names and CPFs are copied, not shared with the candidates: a
        // list read row by row leaves each candidate's texts among its
        // entities, and a sort by a column, which reads them in no order,
        // runs about twice as fast over copies made one after the other.
        linha.Nome = QString(candidato.Nome().constData(), candidato.Nome().size());
        linha.CPF = QString(candidato.CPF().constData(), candidato.CPF().size());
        linha.DataAplicacaoDoTeste = avaliacao.DataAplicacaoDoTeste();
        linha.NumeroFolha = NumeroDaFolha(avaliacao);
        linha.Status = avaliacao.Status();
        linha.Bloqueada = avaliacao.Bloqueada();
        linha.ImageIndex = IconeDaLinha(candidato, linha.Status, linha.Bloqueada);
    }
    endResetModel();
}

QVariant TAvaliacoesModel::Valor(const TAvaliacaoRec &linha, int coluna) {
    switch (coluna) {
    case coNome:
        return linha.Nome;
    case coCPF:
        return linha.CPF;
    case coNumeroFolha:
        return linha.NumeroFolha;
    case coDataAvaliacao:
        return linha.DataAplicacaoDoTeste;
    default:
        return {};
    }
}

int TAvaliacoesModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TAvaliacoesModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : coCount;
}

QVariant TAvaliacoesModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TAvaliacaoRec &linha = Linha(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The date as the user's short date; the texts as they are.
        if (index.column() == coDataAvaliacao)
            return FLocale.toString(linha.DataAplicacaoDoTeste.date(), QLocale::ShortFormat);
        return Valor(linha, index.column());
    case rlValor:
        return Valor(linha, index.column());
    case Qt::DecorationRole:
        if (index.column() == coNome)
            return FIcones.at(static_cast<std::size_t>(linha.ImageIndex));
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == coNome ? Qt::AlignLeft | Qt::AlignVCenter
                                                            : Qt::AlignHCenter | Qt::AlignVCenter);
    case rlID:
        return linha.ID;
    case rlStatus:
        return static_cast<int>(linha.Status);
    case rlBloqueada:
        return linha.Bloqueada;
    case rlImageIndex:
        return linha.ImageIndex;
    default:
        return {};
    }
}

QVariant TAvaliacoesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= coCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        static const std::array<QString, coCount> titulos{
            QStringLiteral("Nome do Avaliado"), QStringLiteral("CPF"), QStringLiteral("Número da Folha"),
            QStringLiteral("Data da Avaliação")};
        return titulos.at(static_cast<std::size_t>(section));
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == coNome ? Qt::AlignLeft | Qt::AlignVCenter
                                                     : Qt::AlignHCenter | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TAvaliacoesModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList TAvaliacoesModel::mimeTypes() const {
    return {kMimeAvaliacao};
}

QMimeData *TAvaliacoesModel::mimeData(const QModelIndexList &indexes) const {
    if (indexes.isEmpty() || !indexes.constFirst().isValid())
        return nullptr;
    auto *dados = new QMimeData;
    dados->setData(kMimeAvaliacao, QByteArray::number(Linha(indexes.constFirst().row()).ID));
    return dados;
}
