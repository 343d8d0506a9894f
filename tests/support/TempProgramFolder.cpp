/*
 * Wraps a QTemporaryDir as a program folder for tests. Each file helper resolves names against the
 * folder and turns a failed open, write or mkpath into std::runtime_error naming the path, so a
 * test stops at the step that failed. PrepararPastaDoPrograma is built only from MakeFolder and
 * WriteFile. PastasDeSubstituidos scans any folder given to it, not only a TempProgramFolder.
 */
#include "TempProgramFolder.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// FDir is declared before FPath, so it exists when its path is copied; the validity check throws
// here, so no helper ever runs on a folder that could not be created.
TempProgramFolder::TempProgramFolder() : FPath(FDir.path()) {
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempProgramFolder::FilePath(const QString &name) const { return FDir.filePath(name); }

void TempProgramFolder::WriteFile(const QString &name, const QByteArray &content) const {
    QFile file(FilePath(name));
    // A short write counts as a failure just like a failed open; WriteOnly truncates a file that
    // already exists.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + FilePath(name).toStdString());
}

QByteArray TempProgramFolder::ReadFile(const QString &name) const {
    QFile file(FilePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + FilePath(name).toStdString());
    return file.readAll();
}

void TempProgramFolder::MakeFolder(const QString &name) const {
    if (!QDir(FPath).mkpath(name))
        throw std::runtime_error("cannot create " + FilePath(name).toStdString());
}

QStringList TempProgramFolder::Entries() const {
    // Hidden is included so dot-files are listed too, "." and ".." are left out, and QDir::Name
    // gives the sorted order.
    return QDir(FPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                 QDir::Name);
}

void PrepararPastaDoPrograma(const TempProgramFolder &folder, const QByteArray &linhas) {
    folder.MakeFolder(QStringLiteral("Avaliacoes"));
    // The literal ends with a newline, so `linhas` starts on a line of its own; with empty
    // `linhas` the file holds just the section header and the DirAvaliacao line.
    folder.WriteFile(QStringLiteral("Wumo.ini"), "[Geral]\nDirAvaliacao=Avaliacoes\n" + linhas);
}

QStringList PastasDeSubstituidos(const QString &pasta) {
    // Anchored at both ends: an 8-digit and a 6-digit group, optionally followed by "-" and
    // digits; any other prefix or suffix does not match.
    static const QRegularExpression nome(QStringLiteral("^Substituídos-\\d{8}-\\d{6}(-\\d+)?$"));
    QStringList achadas;
    // Only folders are listed, so a file with a matching name is skipped; the result holds full
    // paths, not bare names.
    for (const QString &entrada : QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (nome.match(entrada).hasMatch())
            achadas << QDir(pasta).filePath(entrada);
    return achadas;
}
