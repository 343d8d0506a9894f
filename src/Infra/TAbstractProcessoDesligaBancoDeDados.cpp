#include "Infra/TAbstractProcessoDesligaBancoDeDados.h"

#include "App/IUtilityService.h"
#include "Domain/Model/ILoggerService.h"

void TAbstractProcessoDesligaBancoDeDados::Executar() {
    UtilityService().CloseDatabase();
    Logger().Debug(QStringLiteral("Banco de dados fechado."));
    try {
        TAbstractProcesso::Executar();
    } catch (...) {
        UtilityService().OpenDatabase();
        Logger().Debug(QStringLiteral("Banco de dados aberto."));
        throw;
    }
    UtilityService().OpenDatabase();
    Logger().Debug(QStringLiteral("Banco de dados aberto."));
}
