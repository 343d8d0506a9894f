/*
 * Reads the Geral section of the program folder's configuration file and turns its DATFile and
 * DirAvaliacao values into absolute paths.
 */
#include "Infra/TLocaisDaConfiguracao.h"

#include <QDir>
#include <QFileInfo>

#include "Infra/ProgramFolder.h"
#include "Infra/TIniDocument.h"

namespace {

QString Local(const QString &programFolder, const TIniDocument &ini, const QString &chave) {
    const QString valor = ini.Value(QStringLiteral("Geral"), chave).value_or(QString());
    // A missing or empty value gives an empty path instead of being resolved.
    if (valor.isEmpty())
        return {};
    return QFileInfo(QDir::cleanPath(ResolveInProgramFolder(programFolder, valor)))
        .absoluteFilePath();
}

} // namespace

TLocaisDaConfiguracao TLocaisDaConfiguracao::Ler(const QString &programFolder) {
    const TIniDocument ini = TIniDocument::FromFile(ConfigurationFile(programFolder));
    return {Local(programFolder, ini, QStringLiteral("DATFile")),
            Local(programFolder, ini, QStringLiteral("DirAvaliacao"))};
}
