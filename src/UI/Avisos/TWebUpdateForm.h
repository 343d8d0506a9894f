#pragma once

#include <memory>
#include <optional>

#include <QUrl>

#include "UI/Avisos/TAmbienteAtualizacao.h"
#include "UI/Avisos/TClienteHttps.h"
#include "UI/Avisos/TPaginaAtualizacao.h"
#include "UI/Avisos/WebUpdate.h"
#include "UI/Comum/TFormWithServiceFactory.h"

class ILoggerService;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;

// The automatic update: reads the update page on the configured server,
// offers a newer version or demands it below the page's minimum, and saves
// the installer in the downloads folder while showing its progress. The
// program never runs what it downloaded: the user is told where it is and
// its folder is opened. A demanded update then ends the program.
class TWebUpdateForm final : public TFormWithServiceFactory {
public:
    TWebUpdateForm(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory,
                   TAmbienteAtualizacao ambiente = {});
    ~TWebUpdateForm() override;

    // One check. A network or certificate error, a time-out, an oversized or
    // malformed page and a malformed version are logged at Warn and end the
    // check; a failed download is logged at Error. Nothing of these reaches
    // the caller.
    void Verificar();

private:
    struct TOferta {
        TPaginaAtualizacao Pagina;
        QUrl Instalador;
        TDecisaoAtualizacao Decisao;
    };

    // Reads the page and decides; nullopt when there is nothing to offer or
    // the page could not be used.
    std::optional<TOferta> Procurar(const QString &atual);
    // Tells or asks the user; true when the installer is to be fetched.
    bool Aceitar(const TOferta &oferta, const QString &atual) const;
    void Baixar(const TOferta &oferta);
    void MostrarStatus(const QString &texto);
    QString PastaDownloads() const;

    std::shared_ptr<ILoggerService> FLogger;
    TAmbienteAtualizacao FAmbiente;
    TClienteHttps FCliente;
    // The minimum version the page requires; "0.0" until the page is read.
    QString RequiredVersion;

    QLineEdit *edNomeProduto;
    QLineEdit *edVersaoAtual;
    QLineEdit *edNovaVersao;
    QProgressBar *ProgressBar;
    QStatusBar *StatusBar;
    QLabel *FPainelStatus;
};
