/*
 * Builds the dialog that picks one scanner for one capture, with one list row per device showing
 * its display name and holding its device name as the row's user data. OK stays enabled only while
 * a row is selected. Escolhido reads the device name back from that row, so the caller reads it
 * once the dialog has been accepted.
 */
#include "UI/Assistente/Passo2/TfrmSelecionarScanner.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelecionarScanner::TfrmSelecionarScanner(QWidget *owner,
                                             const std::vector<ScannerDeviceInfo> &dispositivos)
    : QDialog(owner), lsDispositivos(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmSelecionarScanner"));
    setWindowTitle(QStringLiteral("Selecionar Scanner"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto *titulo = new QLabel(QStringLiteral("Escolha o scanner para capturar a folha:"), this);
    lsDispositivos->setObjectName(QStringLiteral("lsDispositivos"));
    lsDispositivos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rows follow the order of dispositivos; the text shown and the device name returned come
    // from the same entry.
    for (const ScannerDeviceInfo &dispositivo : dispositivos) {
        auto *item =
            new QListWidgetItem(QString::fromUtf8(dispositivo.DisplayName()), lsDispositivos);
        item->setData(Qt::UserRole, dispositivo.Name);
    }
    // With an empty device list there is no row 0, so nothing is selected and OK starts disabled.
    lsDispositivos->setCurrentRow(0);

    auto *botoes = new QDialogButtonBox(this);
    btOK = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    QPushButton *btCancelar =
        botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    // Set only after the rows exist, so OK reflects the first row's selection, or its absence.
    btOK->setEnabled(!Escolhido().isEmpty());

    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts without going through OK.
    connect(lsDispositivos, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lsDispositivos, &QListWidget::itemSelectionChanged, this,
            [this] { btOK->setEnabled(!Escolhido().isEmpty()); });

    auto *janela = new QVBoxLayout(this);
    janela->addWidget(titulo);
    janela->addWidget(lsDispositivos);
    janela->addWidget(botoes);
    resize(420, 260);
}

QByteArray TfrmSelecionarScanner::Escolhido() const {
    const QList<QListWidgetItem *> selecionados = lsDispositivos->selectedItems();
    // Single selection allows at most one selected item, so first() is the chosen one; nothing
    // selected gives an empty QByteArray.
    return selecionados.isEmpty() ? QByteArray()
                                  : selecionados.first()->data(Qt::UserRole).toByteArray();
}
