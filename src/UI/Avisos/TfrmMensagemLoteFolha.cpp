/*
 * Builds the lot-and-sheet picture dialog entirely in its constructor. A window-coloured outer
 * layout with 10-pixel margins holds a white frame, and the frame's own layout stacks the picture
 * above the ENTENDIDO button. The button accepts directly, and reject is overridden to accept as
 * well, so the caller gets OK however the dialog ends.
 */
#include "UI/Avisos/TfrmMensagemLoteFolha.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "UI/Avisos/IlustracoesAvisos.h"
#include "UI/Comum/CoresJanela.h"

TfrmMensagemLoteFolha::TfrmMensagemLoteFolha(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmMensagemLoteFolha"));
    setWindowTitle(QStringLiteral("Localize o Número do Lote e da Folha"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    PintarFundo(*this, kCorFundoJanela);

    auto *painel = new QFrame;
    painel->setObjectName(QStringLiteral("pnPrincipal"));
    PintarFundo(*painel, Qt::white);
    auto *figura = new QLabel;
    figura->setObjectName(QStringLiteral("imImagem"));
    figura->setPixmap(QPixmap::fromImage(IlustracaoLoteFolha()));
    figura->setAlignment(Qt::AlignCenter);
    auto *entendido = new QPushButton(QStringLiteral("ENTENDIDO"));
    entendido->setObjectName(QStringLiteral("btnEntendido"));
    // Being the default button, Enter anywhere in the dialog presses it.
    entendido->setDefault(true);
    entendido->setMinimumSize(140, 34);
    connect(entendido, &QPushButton::clicked, this, &QDialog::accept);

    // Passing painel makes this the frame's own layout. The widgets added to it are reparented to
    // painel, and painel is reparented to the dialog when janela takes it.
    auto *conteudo = new QVBoxLayout(painel);
    conteudo->setContentsMargins(16, 16, 16, 16);
    conteudo->setSpacing(14);
    conteudo->addWidget(figura);
    conteudo->addWidget(entendido, 0, Qt::AlignHCenter);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(10, 10, 10, 10);
    janela->addWidget(painel);
}

// ENTENDIDO is also the cancel button: Escape and the close box answer OK.
void TfrmMensagemLoteFolha::reject() {
    accept();
}
