#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole-file helpers for tests; a file that cannot be read or written
// raises std::runtime_error naming it.

QByteArray ReadFileBytes(const QString &path);
void WriteFileBytes(const QString &path, const QByteArray &bytes);
// The SHA-256 of the file's content, in hex.
QByteArray FileSha256(const QString &path);
// The permission bits of a file (0600 for owner-only); -1 when it is missing.
int FileMode(const QString &path);
// Copies every folder and file below from into to.
void CopyTree(const QString &from, const QString &to);
// Every file below the folder, sub-folders included, as its relative path,
// " <- " and its content read as UTF-8; sorted.
QStringList FilesWithContent(const QString &folder);
