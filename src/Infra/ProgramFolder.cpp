#include "Infra/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include "Domain/Model/PlatformExceptions.h"

QString ProgramFolder() {
    // The kernel's link names the executable itself, whatever the working
    // directory or a symbolic link used to start it.
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QString path = executable.canonicalFilePath();
    if (path.isEmpty())
        throw EInOutError(QStringLiteral("Não foi possível determinar a pasta do programa."));
    return QFileInfo(path).absolutePath();
}

QString ConfigurationFile(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Wumo.ini"));
}

QString ResolveInProgramFolder(const QString &programFolder, const QString &path) {
    return path.isEmpty() || QDir::isAbsolutePath(path) ? path : QDir(programFolder).filePath(path);
}
