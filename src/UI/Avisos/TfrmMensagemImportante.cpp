/*
 * Lays out a white panel with the picture, the first line in bold, the remaining lines joined as a
 * smaller detail, and an ENTENDI button. The layout is kept in FConteudo so that subclasses can
 * add widgets below the button (TfrmMensagemCPF does so through Conteudo()) and then call
 * AjustarLargura. The button calls the virtual Entendi, which in the base only accepts.
 */
#include "UI/Avisos/TfrmMensagemImportante.h"

#include <algorithm>
#include <utility>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Guarded.h"

namespace {

constexpr int kLarguraMinima = 560;

} // namespace

TfrmMensagemImportante::TfrmMensagemImportante(QWidget *parent,
                                               std::shared_ptr<IServiceFactory> serviceFactory,
                                               const QImage &imagem, const QStringList &linhas)
    : TFormWithServiceFactory(parent, std::move(serviceFactory)), FConteudo(nullptr) {
    setWindowTitle(QStringLiteral("Importante!"));
    // CustomizeWindowHint with only the title hint removes the close button from the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PintarFundo(*this, kCorFundoJanela);

    auto *painel = new QFrame;
    painel->setObjectName(QStringLiteral("pnPrincipal"));
    PintarFundo(*painel, Qt::white);

    auto *figura = new QLabel;
    figura->setObjectName(QStringLiteral("imImagem"));
    figura->setPixmap(QPixmap::fromImage(imagem));
    figura->setAlignment(Qt::AlignCenter);

    // value(0) gives an empty string when linhas is empty, instead of reading out of range.
    auto *mensagem = new QLabel(linhas.value(0));
    mensagem->setObjectName(QStringLiteral("lbMensagem"));
    mensagem->setAlignment(Qt::AlignCenter);
    mensagem->setWordWrap(true);
    QFont destaque = mensagem->font();
    destaque.setPointSize(12);
    destaque.setBold(true);
    mensagem->setFont(destaque);

    auto *entendi = new QPushButton(QStringLiteral("ENTENDI"));
    entendi->setObjectName(QStringLiteral("btnEntendi"));
    // As the default button, it is pressed by Enter.
    entendi->setDefault(true);
    entendi->setMinimumSize(140, 34);
    // The lambda calls Entendi at click time, when the object is complete, so a subclass's
    // override runs; a virtual call made in the constructor would reach only the base.
    connect(entendi, &QPushButton::clicked, this, Guarded([this](bool) { Entendi(); }));

    FConteudo = new QVBoxLayout(painel);
    FConteudo->setContentsMargins(24, 18, 24, 18);
    FConteudo->setSpacing(14);
    FConteudo->addWidget(figura);
    FConteudo->addWidget(mensagem);
    // Example: {"A", "B", "C"} shows "A" in bold and "B\nC" as the detail.
    if (linhas.size() > 1) {
        auto *detalhe = new QLabel(linhas.mid(1).join(QLatin1Char('\n')));
        detalhe->setObjectName(QStringLiteral("lbDetalhe"));
        detalhe->setAlignment(Qt::AlignCenter);
        detalhe->setWordWrap(true);
        QFont texto = detalhe->font();
        texto.setPointSize(11);
        detalhe->setFont(texto);
        FConteudo->addWidget(detalhe);
    }
    FConteudo->addWidget(entendi, 0, Qt::AlignHCenter);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(10, 10, 10, 10);
    janela->addWidget(painel);
}

void TfrmMensagemImportante::Entendi() {
    accept();
}

void TfrmMensagemImportante::AjustarLargura() {
    // Example: a size hint of 480 gives 560, and one of 700 gives 700. A fixed width makes the
    // wrapped labels grow in height instead.
    setFixedWidth(std::max(kLarguraMinima, minimumSizeHint().width()));
}
