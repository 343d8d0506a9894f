#pragma once

#include <memory>

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ProgramaDoUsuario.h"

// The closing box of a restore that finished, and the end of the box of one
// that failed with the data from before in place.
extern const QString kFinalizado;
extern const QString kAnterioresNoLugar;

// The journal of a restore in the program folder pasta, read and written.
QString Diario(const QString &pasta);
QJsonObject LerDiario(const QString &pasta);
void GravarDiario(const QString &pasta, const QJsonObject &diario);

// The staging folders and the journal a restore left in pasta.
QStringList RestosDaRestauracao(const QString &pasta);

// Every entry below pasta, never through a link: files with their hash,
// folders as "<pasta>", links with their target.
TTree Arvore(const QString &pasta);

// A restore run as the program runs it, killed just before its Nth rename.
// Answers the step of the journal on disk (-2 without one), or -3 when the
// restore was not killed: it made fewer renames.
int RestauracaoMortaNaRenomeacao(const QString &pasta, const QString &arquivo, int renomeacao);

// Where a restore stands once the journal records a step: the renames of
// the journal's writes and of the swap's moves alternate (the database has
// no SQLite journal beside it, so step 1 is never recorded), so it is
// killed just before the rename that follows the record. Answers the step
// on disk.
int RestauracaoMortaNoPasso(const QString &pasta, const QString &arquivo, int passo);

// A copy of the user's program folder in a folder of its own, whose trash
// is the one the restores there use.
struct CopiaDoPrograma {
    QTemporaryDir Raiz;
    QString Pasta = Raiz.filePath(QStringLiteral("Wumo"));
    QString Lixeira = Raiz.filePath(QStringLiteral("xdg/Trash/files"));
};

// The user's program folder and its back-up, copied afresh for each restore
// a test cuts short.
class RestoreRecoveryTest : public FailedRestoreTest {
protected:
    // comLixeira false: the trash's folders cannot be made.
    std::unique_ptr<CopiaDoPrograma> Copiar(bool comLixeira = true) const;

    // The hashes of the files of the user's data before the restore.
    QStringList ArquivosDoUsuario() const;
};
