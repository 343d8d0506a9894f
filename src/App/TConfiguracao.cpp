/*
 * Resolves the default values a form shows for the evaluator, psychologist, CRP and scanner from
 * the last-used values kept in the configuration, and tells whether a back-up or restore was ever
 * recorded.
 */
#include "App/TConfiguracao.h"

namespace {

// The value passed in wins whenever it is not empty. For example, ("", true, "Ana") gives "Ana",
// ("", false, "Ana") gives "", and ("Bia", true, "Ana") gives "Bia".
QString OuUltimo(const QString &value, bool apresentarUltimo, const QString &ultimo) {
    return value.isEmpty() && apresentarUltimo ? ultimo : value;
}

} // namespace

QString TConfiguracao::AvaliadorPadrao(const QString &value) const {
    return OuUltimo(value, ApresentarUltimoAvaliador, UltimoAvaliador);
}

QString TConfiguracao::PsicologoResposavelPadrao(const QString &value) const {
    return OuUltimo(value, ApresentarUltimoAvaliador, UltimoPsicologoResponsavel);
}

// The psychologist and the CRP follow the evaluator's flag, while the scanner below has its own
// flag.
QString TConfiguracao::CRPPadrao(const QString &value) const {
    return OuUltimo(value, ApresentarUltimoAvaliador, UltimoCRP);
}

QString TConfiguracao::ScannerPadrao(const QString &value) const {
    return OuUltimo(value, ApresentarUltimoScanner, UltimoScannerUtilizado);
}

bool TConfiguracao::FezAlgumBackup() const { return !DataUltimoBackup.isNull(); }

bool TConfiguracao::FezAlgumRestore() const { return !DataUltimoRestore.isNull(); }
