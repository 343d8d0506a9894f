/*
 * Verificar runs three steps in order. Procurar builds the page address from the configured
 * server, reads and parses the page through FCliente and TPaginaAtualizacao, fills the fields and
 * decides. Aceitar tells the user about the update or asks about it. Baixar saves the installer,
 * shows progress and, for a demanded update, ends the program. RequiredVersion is set in Procurar
 * and used by Aceitar's log and message. EFalhaAtualizacao raised while searching is logged at
 * Warn, and raised while downloading is logged at Error. FAmbiente supplies the folder, the exit
 * and the limits.
 */
#include "UI/Avisos/TWebUpdateForm.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

#include "App/IConfiguracaoService.h"
#include "App/IServiceFactory.h"
#include "App/Versao.h"
#include "Domain/Model/ILoggerService.h"
#include "UI/Avisos/EFalhaAtualizacao.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/FormCommon.h"

namespace {

const QString kCaminhoPagina = QStringLiteral("/update/WUMO/webupdate.html");

// The page's address on the configured server ("host" or "host:port").
QUrl EnderecoDaPagina(const QString &servidor) {
    // The scheme is set here, not read from the configuration, so the page is always fetched over
    // https whatever the server text says.
    QUrl endereco;
    endereco.setScheme(QStringLiteral("https"));
    endereco.setAuthority(servidor, QUrl::StrictMode);
    endereco.setPath(kCaminhoPagina);
    // Rejects, among others, an empty host such as ":443" and user info such as "user@host".
    if (!endereco.isValid() || endereco.host().isEmpty() || !endereco.userInfo().isEmpty())
        throw EFalhaAtualizacao(
            QStringLiteral("Servidor de atualização inválido [%1].").arg(servidor));
    return endereco;
}

// The decision, with a malformed version text taken as a page that cannot be used.
TDecisaoAtualizacao DecidirOuFalhar(const QString &atual, const QString &nova,
                                    const QString &minima) {
    // A malformed version raises EException; it is rewrapped so that Procurar's handler, which
    // catches only EFalhaAtualizacao, ends the check.
    try {
        return DecidirAtualizacao(atual, nova, minima);
    } catch (const EException &e) {
        throw EFalhaAtualizacao(QStringLiteral("versão inválida (atual %1, nova %2, mínima %3): %4")
                                    .arg(atual, nova, minima, e.Message()));
    }
}

QLineEdit *CampoSomenteLeitura(const char *nome) {
    auto *campo = new QLineEdit;
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setReadOnly(true);
    // Shown only: nothing to type or select while the check runs.
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setTextMargins(3, 0, 0, 0);
    return campo;
}

} // namespace

// FAmbiente is declared before FCliente, so it is already moved in when FCliente reads
// TempoLimiteMs. The widgets are created without a parent and are reparented when the layouts take
// them.
TWebUpdateForm::TWebUpdateForm(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory,
                               TAmbienteAtualizacao ambiente)
    : TFormWithServiceFactory(parent, std::move(serviceFactory)), FAmbiente(std::move(ambiente)),
      FCliente(FAmbiente.TempoLimiteMs), RequiredVersion(QStringLiteral("0.0")),
      edNomeProduto(CampoSomenteLeitura("edNomeProduto")),
      edVersaoAtual(CampoSomenteLeitura("edVersaoAtual")),
      edNovaVersao(CampoSomenteLeitura("edNovaVersao")), ProgressBar(new QProgressBar),
      StatusBar(new QStatusBar), FPainelStatus(new QLabel(QStringLiteral("Status"))) {
    // Set here, and used by every other method.
    FLogger = RequireServiceFactory().LoggerService();
    setObjectName(QStringLiteral("WebUpdateForm"));
    setWindowTitle(QStringLiteral("  Atualização automática"));
    // CustomizeWindowHint with only the title hint leaves no close, minimize or maximize button,
    // so the window cannot be closed while a download runs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    PintarFundo(*this, kCorFundoJanela);

    auto *painel = new QFrame;
    painel->setObjectName(QStringLiteral("pnpUpdateInfo"));
    PintarFundo(*painel, Qt::white);
    auto *campos = new QFormLayout;
    campos->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    campos->addRow(QStringLiteral("Nome do Produto:"), edNomeProduto);
    campos->addRow(QStringLiteral("Sua versão atual:"), edVersaoAtual);
    campos->addRow(QStringLiteral("Nova versão:"), edNovaVersao);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    auto *conteudo = new QVBoxLayout(painel);
    conteudo->setContentsMargins(16, 16, 16, 16);
    conteudo->setSpacing(12);
    conteudo->addLayout(campos);
    conteudo->addWidget(ProgressBar);

    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    FPainelStatus->setObjectName(QStringLiteral("StatusPanel"));
    StatusBar->addWidget(FPainelStatus, 1);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(8, 8, 8, 0);
    janela->setSpacing(6);
    janela->addWidget(painel);
    janela->addWidget(StatusBar);
    setMinimumWidth(440);
}

TWebUpdateForm::~TWebUpdateForm() = default;

void TWebUpdateForm::Verificar() {
    const QString atual = GetVersao();
    FLogger->Info(QStringLiteral("Versão atual: ") + atual);
    const std::optional<TOferta> oferta = Procurar(atual);
    if (oferta && Aceitar(*oferta, atual))
        Baixar(*oferta);
}

std::optional<TWebUpdateForm::TOferta> TWebUpdateForm::Procurar(const QString &atual) {
    const QString servidor =
        RequireServiceFactory().ConfiguracaoService()->Value().ServidorAtualizacao;
    // An empty server setting disables the check without any network access.
    if (servidor.isEmpty()) {
        FLogger->Info(QStringLiteral(
            "Nenhum servidor de atualização configurado; a verificação não é feita."));
        return std::nullopt;
    }
    MostrarStatus(QStringLiteral("Verificando por uma nova versão..."));
    ProgressBar->setValue(0);
    try {
        const QUrl endereco = EnderecoDaPagina(servidor);
        // Instalador stays empty and Decisao is a placeholder until the decision below fills it.
        TOferta oferta{
            TPaginaAtualizacao::Ler(FCliente.Ler(endereco, FAmbiente.TamanhoMaximoPagina)),
            {},
            daNenhuma};
        // Stored before the decision, which uses it, and kept for Aceitar's texts.
        RequiredVersion = ExtrairVersaoMinima(oferta.Pagina.Autor);
        FLogger->InfoFmt(QStringLiteral("Versão mínima requerida %s."), {RequiredVersion});
        // The fields are filled even when no update ends up being offered.
        edNomeProduto->setText(oferta.Pagina.Produto);
        edVersaoAtual->setText(atual);
        edNovaVersao->setText(oferta.Pagina.Versao);
        oferta.Decisao = DecidirOuFalhar(atual, oferta.Pagina.Versao, RequiredVersion);
        if (oferta.Decisao == daNenhuma) {
            FLogger->Info(QStringLiteral("Nenhuma nova atualização encontrada."));
            return std::nullopt;
        }
        oferta.Instalador = endereco.resolved(QUrl(oferta.Pagina.Download));
        if (oferta.Instalador.scheme() != QLatin1String("https") ||
            oferta.Instalador.host().isEmpty())
            throw EFalhaAtualizacao(QStringLiteral("Endereço do instalador inválido [%1].")
                                        .arg(oferta.Pagina.Download));
        return oferta;
    } catch (const EFalhaAtualizacao &e) {
        FLogger->Warn(QStringLiteral("Verificação de atualização ignorada: %1").arg(e.Message()));
    }
    return std::nullopt;
}

bool TWebUpdateForm::Aceitar(const TOferta &oferta, const QString &atual) const {
    const QString &nova = oferta.Pagina.Versao;
    FLogger->InfoFmt(
        QStringLiteral("Sua versão atual é %s, mas a versão %s está disponível para download."),
        {atual, nova});
    // For a demanded update the message has only OK and true is returned, so the user cannot
    // decline.
    if (oferta.Decisao == daObrigatoria) {
        FLogger->InfoFmt(QStringLiteral("Atualização obrigatória, versão mínima requerida %s"),
                         {RequiredVersion});
        ExibirMensagem(
            QStringLiteral(
                "Você está com uma versão muito antiga.\nA versão atual do produto é %1, mas "
                "a versão mínima requerida é a %2. A atualização para a versão %3 é "
                "obrigatória.")
                .arg(atual, RequiredVersion, nova),
            tmAlerta, bmOK, bpPrimeiro);
        return true;
    }
    // For an optional update only an answer of rmSim starts the download.
    return ExibirMensagem(
               QStringLiteral(
                   "Existe uma versão mais nova do produto.\nVocê está utilizando a versão "
                   "%1, mas a versão %2 está disponível. Você deseja atualizar a versão "
                   "agora?")
                   .arg(atual, nova),
               tmConfirmacao, bmSimNao, bpPrimeiro) == rmSim;
}

void TWebUpdateForm::Baixar(const TOferta &oferta) {
    const QString pasta = PastaDownloads();
    const QString nome = oferta.Pagina.NomeDoInstalador();
    const QString arquivo = QDir(pasta).filePath(nome);
    // Shown, not modal: the main window stays disabled while the progress runs.
    show();
    raise();
    try {
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(pasta))
            throw EFalhaAtualizacao(
                QStringLiteral("Não foi possível criar a pasta [%1].").arg(pasta));
        FLogger->InfoFmt(QStringLiteral("O arquivo será baixado como %s."), {arquivo});
        // An existing file is only warned about; FCliente.Baixar replaces it only once the new one
        // is complete.
        if (QFileInfo::exists(arquivo))
            FLogger->WarnFmt(QStringLiteral("O arquivo %s já existe, sobrescrevendo o arquivo."),
                             {arquivo});
        MostrarStatus(QStringLiteral("Baixando o arquivo %1...").arg(nome));
        FCliente.Baixar(oferta.Instalador, arquivo, FAmbiente.TamanhoMaximoInstalador,
                        [this](qint64 recebidos, qint64 total) {
                            if (total > 0)
                                ProgressBar->setValue(static_cast<int>(recebidos * 100 / total));
                        });
        // Set to 100 after success, since the last progress report may not reach it.
        ProgressBar->setValue(100);
        FLogger->InfoFmt(QStringLiteral("O arquivo %s foi baixando com sucesso."), {nome});
    } catch (const EFalhaAtualizacao &e) {
        hide();
        FLogger->Error(
            QStringLiteral(
                "Não foi possível baixar os arquivos da web durante a atualização de versão."),
            e);
        return;
    }
    ExibirMensagem(
        QStringLiteral("O instalador foi salvo em [%1].").arg(QDir::toNativeSeparators(arquivo)),
        tmInformacao, bmOK, bpPrimeiro);
    hide();
    // The folder goes to AbrirDocumento only after the user has dismissed the message.
    AbrirDocumento(pasta);
    if (oferta.Decisao == daObrigatoria) {
        // Tests record the exit through Encerrar. QCoreApplication::exit returns to its caller at
        // once and only tells the event loop to end.
        if (FAmbiente.Encerrar)
            FAmbiente.Encerrar(0);
        else
            QCoreApplication::exit(0);
    }
}

void TWebUpdateForm::MostrarStatus(const QString &texto) {
    FLogger->Info(texto);
    FPainelStatus->setText(texto);
}

// The configured folder comes first, then the system's downloads folder, then the home folder when
// Qt gives no downloads location.
QString TWebUpdateForm::PastaDownloads() const {
    if (!FAmbiente.PastaDownloads.isEmpty())
        return FAmbiente.PastaDownloads;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return pasta.isEmpty() ? QDir::homePath() : pasta;
}
