#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary program folder for tests of what reads and writes beside the
// executable; removed with everything in it when the object goes.
class TempProgramFolder {
public:
    TempProgramFolder();

    const QString &Path() const { return FPath; }
    QString FilePath(const QString &name) const;
    void WriteFile(const QString &name, const QByteArray &content) const;
    QByteArray ReadFile(const QString &name) const;
    void MakeFolder(const QString &name) const;
    // The names of the entries of the folder, sorted.
    QStringList Entries() const;

private:
    QTemporaryDir FDir;
    QString FPath;
};

// Makes the folder a program folder: an empty evaluations folder
// "Avaliacoes" and the configuration file that names it in its section
// "Geral", followed by the further lines `linhas`.
void PrepararPastaDoPrograma(const TempProgramFolder &folder, const QByteArray &linhas = {});

// The dated folders "Substituídos-AAAAMMDD-HHMMSS" (with "-2", "-3"... when
// one is taken) in which a restore put aside the data it replaced, directly
// in pasta.
QStringList PastasDeSubstituidos(const QString &pasta);
