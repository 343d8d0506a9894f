/*
 * Both overloads build a TfrmRelatorioAvaliacao on the stack and answer its GerarPDF result; the
 * short one supplies Qt's file dialogs and message box.
 */
#include "UI/Relatorio/GerarRelatorioPDF.h"

#include <QApplication>

#include "UI/Comum/TQtFileDialogs.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Relatorio/TfrmRelatorioAvaliacao.h"

bool GerarRelatorioPDF(TCandidato &candidato, const std::shared_ptr<IServiceFactory> &serviceFactory) {
    // The dialogs are parented to whatever window is active at the call, which may be none.
    TQtFileDialogs dialogos(QApplication::activeWindow());
    TQtMessageBox mensagens;
    return GerarRelatorioPDF(candidato, serviceFactory, dialogos, mensagens);
}

bool GerarRelatorioPDF(TCandidato &candidato, const std::shared_ptr<IServiceFactory> &serviceFactory,
                       IFileDialogs &dialogos, IMessageBox &mensagens) {
    TfrmRelatorioAvaliacao relatorio(serviceFactory, dialogos, mensagens);
    return relatorio.GerarPDF(candidato);
}
