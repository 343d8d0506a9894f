#include "Infra/TAbstractProcessoDesligaBancoDeDados.h"

#include "App/IUtilityService.h"
#include "Domain/Model/ILoggerService.h"

void TAbstractProcessoDesligaBancoDeDados::Executar() {
    UtilityService().CloseDatabase();
    Logger().Debug(QStringLiteral("Banco de dados fechado."));
    try {
        TAbstractProcesso::Executar();
    } catch (...) {
        AbrirBancoDeDados();
        throw;
    }
    AbrirBancoDeDados();
}

std::optional<QString>
TAbstractProcessoDesligaBancoDeDados::MotivoParaNaoAbrirBancoDeDados() const {
    return std::nullopt;
}

void TAbstractProcessoDesligaBancoDeDados::AbrirBancoDeDados() {
    if (const std::optional<QString> motivo = MotivoParaNaoAbrirBancoDeDados()) {
        Logger().ErrorFmt(QStringLiteral("O banco de dados fica fechado: %s"), {*motivo});
        return;
    }
    UtilityService().OpenDatabase();
    Logger().Debug(QStringLiteral("Banco de dados aberto."));
}
