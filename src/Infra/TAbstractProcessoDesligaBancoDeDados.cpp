#include "Infra/TAbstractProcessoDesligaBancoDeDados.h"

#include <QFileInfo>

#include "App/IUtilityService.h"
#include "Domain/Model/ILoggerService.h"
#include "Infra/EBancoDeDadosAusente.h"

void TAbstractProcessoDesligaBancoDeDados::Executar() {
    UtilityService().CloseDatabase();
    Logger().Debug(QStringLiteral("Banco de dados fechado."));
    try {
        TAbstractProcesso::Executar();
    } catch (...) {
        AbrirBancoDeDados(std::current_exception());
        throw;
    }
    AbrirBancoDeDados(nullptr);
}

std::optional<QString>
TAbstractProcessoDesligaBancoDeDados::MotivoParaNaoAbrirBancoDeDados() const {
    return std::nullopt;
}

void TAbstractProcessoDesligaBancoDeDados::AbrirBancoDeDados(const std::exception_ptr &falha) {
    if (const std::optional<QString> motivo = MotivoParaNaoAbrirBancoDeDados()) {
        Logger().ErrorFmt(QStringLiteral("O banco de dados fica fechado: %s"), {*motivo});
        return;
    }
    // Opening creates a missing file: the user's database, moved by the run
    // or after a failure it reported itself, may be anywhere but in its
    // place, and a new one there would hide it.
    const QString banco = UtilityService().BancoDeDados();
    if (!QFileInfo::exists(banco))
        throw EBancoDeDadosAusente(
            QStringLiteral("O banco de dados [%1] não está no lugar; um banco de dados novo não "
                           "será criado. O Wumo será fechado; ao ser aberto novamente, ele "
                           "recoloca os dados anteriores no lugar.")
                .arg(banco),
            falha);
    UtilityService().OpenDatabase();
    Logger().Debug(QStringLiteral("Banco de dados aberto."));
}
