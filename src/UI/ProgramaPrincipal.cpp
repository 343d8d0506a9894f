#include "UI/ProgramaPrincipal.h"

#include <exception>
#include <memory>

#include <QPointer>
#include <QTranslator>

#include "Infra/AppContainer.h"
#include "Infra/TRecuperacaoDeRestauracao.h"
#include "UI/Comum/Fontes.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Comum/TQtPrinterList.h"
#include "UI/Comum/TWumoApplication.h"
#include "UI/Comum/TraducaoDoQt.h"
#include "UI/Principal/TfrmPrincipal.h"

namespace {

void TrazerParaFrente(QWidget &janela) {
    if (janela.isMinimized())
        janela.showNormal();
    else
        janela.show();
    janela.raise();
    janela.activateWindow();
}

} // namespace

int ExecutarPrograma(TWumoApplication &application, const QString &programFolder,
                     const QString &runtimeFolder) {
    try {
        QPointer<QWidget> janela;
        TSingleInstance instancia(programFolder, runtimeFolder);
        if (!instancia.Acquire([&janela] {
                if (janela)
                    TrazerParaFrente(*janela);
            }))
            return 0;

        // The container outlives the main window, which holds its factory.
        AppContainer container(programFolder, std::make_shared<TQtPrinterList>(),
                               std::make_shared<TQtMessageBox>(), application);
        // Every box from here on, the failure of a start-up step too, shows
        // in the forms' font, and Qt's own texts in Portuguese.
        CarregarFontes(programFolder, *container.Logger());
        QTranslator traducao;
        CarregarTraducaoDoQt(traducao, *container.Logger());
        // Before the configuration is read: a restore cut short by a crash is
        // undone or finished, so the configured data is where it belongs.
        TRecuperacaoDeRestauracao(programFolder, *container.Logger()).Executar();
        container.Startup();

        const std::unique_ptr<TfrmPrincipal> principal =
            CreateFormWithServiceFactory<TfrmPrincipal>(container.ServiceFactory());
        principal->SetPastaPrograma(programFolder);
        janela = principal.get();
        principal->show();
        return TWumoApplication::exec();
    } catch (const std::exception &e) {
        // The exception handler serves the event loop only.
        ExibirMensagem(QString::fromUtf8(e.what()), tmErro, bmOK, bpPrimeiro);
        return 1;
    }
}
