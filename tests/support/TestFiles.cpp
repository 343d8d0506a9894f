/*
 * Whole-file and tree helpers for tests built on QFile, QDir and POSIX stat. ReadFileBytes is the
 * single read path behind FileSha256 and FilesWithContent, so their failures raise the same error.
 * CopyTree and FilesWithContent both walk a tree recursively with hidden entries included, so a
 * copied tree can be compared by listing both sides.
 */
#include "TestFiles.h"

#include <stdexcept>

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

QByteArray ReadFileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteFileBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray FileSha256(const QString &path) {
    return QCryptographicHash::hash(ReadFileBytes(path), QCryptographicHash::Sha256).toHex();
}

int FileMode(const QString &path) {
    // The value-initialised struct means no field is read uninitialised; any stat failure, not
    // only a missing file, gives -1.
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, e.g. st_mode 0100600 gives 0600.
    return static_cast<int>(info.st_mode & 07777);
}

void CopyTree(const QString &from, const QString &to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The entry's path relative to `from` is rebuilt under `to`, e.g. from/a/b.txt becomes
        // to/a/b.txt.
        const QString copy = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (it.fileInfo().isDir())
            QDir().mkpath(copy);
        else if (!QFile::copy(path, copy))
            throw std::runtime_error("cannot copy " + path.toStdString());
    }
}

QStringList FilesWithContent(const QString &folder) {
    const QDir root(folder);
    QStringList files;
    // Only files are listed, so empty folders never show up in the result.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.append(root.relativeFilePath(path) + QStringLiteral(" <- ") +
                     QString::fromUtf8(ReadFileBytes(path)));
    }
    // Sorting removes the dependence on iteration order, so two trees with the same files and
    // contents give equal lists.
    files.sort();
    return files;
}
