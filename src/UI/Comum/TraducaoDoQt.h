#pragma once

class ILoggerService;
class QTranslator;

// Qt's own texts (standard buttons, the file dialogs' labels) in Brazilian
// Portuguese whatever the system's language: loads Qt's translation
// "qtbase_pt_BR" from Qt's translations folder into traducao and installs it
// in the application, for as long as traducao lives. A translation that does
// not load is logged at Warn and Qt's texts stay in English.
void CarregarTraducaoDoQt(QTranslator &traducao, ILoggerService &logger);
