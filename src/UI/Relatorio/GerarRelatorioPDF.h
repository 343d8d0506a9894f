#pragma once

#include <memory>

class IFileDialogs;
class IMessageBox;
class IServiceFactory;
class TCandidato;

// Saves the PDF report of the candidate's evaluation under a file name the
// user chooses and offers to open it (see TfrmRelatorioAvaliacao::GerarPDF).
// True once the report was written; false when the user cancelled or the
// file could not be written.
bool GerarRelatorioPDF(TCandidato &candidato, const std::shared_ptr<IServiceFactory> &serviceFactory);

// The same with the given file dialogs and message box.
bool GerarRelatorioPDF(TCandidato &candidato, const std::shared_ptr<IServiceFactory> &serviceFactory,
                       IFileDialogs &dialogos, IMessageBox &mensagens);
