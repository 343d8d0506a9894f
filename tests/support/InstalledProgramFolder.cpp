/*
 * The constructor stages the configuration template, an evaluations folder and a copy of the norm
 * database into the temporary folder. It throws std::runtime_error when a source cannot be read or
 * copied. Log and SetConfiguration then read and rewrite files in that folder.
 */
#include "InstalledProgramFolder.h"

#include <stdexcept>

#include <QFile>
#include <QRegularExpression>

InstalledProgramFolder::InstalledProgramFolder() {
    WriteFile(QStringLiteral("Wumo.ini"), [] {
        QFile modelo(QStringLiteral(WUMO_SOURCE_DIR "/assets/Wumo.ini"));
        if (!modelo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the configuration template");
        return modelo.readAll();
    }());
    MakeFolder(QStringLiteral("Avaliacoes"));
    // QFile::copy does not overwrite, so this throws if the norm database file already exists.
    if (!QFile::copy(QStringLiteral(WUMO_NORM_DATABASE), NormDatabase()))
        throw std::runtime_error("cannot copy the norm database");
}

QString InstalledProgramFolder::Log() const {
    QFile log(FilePath(QStringLiteral("Wumo.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void InstalledProgramFolder::SetConfiguration(const QString &key, const QString &value) const {
    QString texto = QString::fromUtf8(ReadFile(QStringLiteral("Wumo.ini")));
    // MultilineOption makes ^ and $ match at each line, so only a line that starts with exactly
    // key= matches. The key is escaped so that its characters match literally.
    const QRegularExpression linha(QStringLiteral("^%1=.*$").arg(QRegularExpression::escape(key)),
                                   QRegularExpression::MultilineOption);
    if (!texto.contains(linha))
        throw std::runtime_error("no key " + key.toStdString() + " in the configuration");
    // Every matching line is replaced, should the key appear more than once.
    texto.replace(linha, key + QLatin1Char('=') + value);
    WriteFile(QStringLiteral("Wumo.ini"), texto.toUtf8());
}
