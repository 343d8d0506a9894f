/*
 * Helpers for tests of interrupted restores. They read and write the restore journal in the
 * program folder, list what a restore left there, take snapshots of folder trees to compare, and
 * run the probe process that kills a restore just before a given rename. RestoreRecoveryTest
 * copies the user's folder afresh for each run and points XDG_DATA_HOME into the copy, so that
 * copy's trash is the one the restore uses.
 */
#include "RestauracaoInterrompida.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

#include "TestFiles.h"

const QString kFinalizado =
    QStringLiteral("Processo de restauração da cópia de segurança finalizado!");
const QString kAnterioresNoLugar = QStringLiteral("\n\nOs dados anteriores continuam no lugar.");

QString Diario(const QString &pasta) {
    return QDir(pasta).filePath(QStringLiteral(".wumo-restauracao.json"));
}

QJsonObject LerDiario(const QString &pasta) {
    return QJsonDocument::fromJson(ReadFileBytes(Diario(pasta))).object();
}

void GravarDiario(const QString &pasta, const QJsonObject &diario) {
    WriteFileBytes(Diario(pasta), QJsonDocument(diario).toJson());
}

QStringList RestosDaRestauracao(const QString &pasta) {
    return QDir(pasta).entryList({QStringLiteral(".wumo-restauracao*")},
                                 QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Keys are paths relative to pasta. A link is tested before isDir, so a link to a folder is
// recorded by its target instead of being hashed or entered.
TTree Arvore(const QString &pasta) {
    TTree arvore;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo &info = it.fileInfo();
        arvore[QDir(pasta).relativeFilePath(caminho)] =
            info.isSymLink() ? QStringLiteral("-> ") + info.symLinkTarget()
            : info.isDir()   ? QStringLiteral("<pasta>")
                             : HashDoArquivo(caminho);
    }
    return arvore;
}

// Returns -3 when the probe does not crash within 60 seconds, which means it exited normally after
// fewer renames. Returns -2 when no journal exists or its "passo" is not a number.
int RestauracaoMortaNaRenomeacao(const QString &pasta, const QString &arquivo, int renomeacao) {
    QProcess probe;
    probe.start(QStringLiteral(RESTORE_KILL_PROBE), {pasta, arquivo, QString::number(renomeacao)});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::CrashExit)
        return -3;
    if (!QFile::exists(Diario(pasta)))
        return -2;
    return LerDiario(pasta).value(QStringLiteral("passo")).toInt(-2);
}

// Step -1 maps to rename 2, step 0 to rename 3, and step p to 2p + 1; for example, step 2 maps to
// rename 5 and step 4 to rename 9.
int RestauracaoMortaNoPasso(const QString &pasta, const QString &arquivo, int passo) {
    return RestauracaoMortaNaRenomeacao(pasta, arquivo,
                                        passo < 0 ? 2 : passo == 0 ? 3 : 2 * passo + 1);
}

// qputenv changes the whole test process, so each copy must be made just before the restore that
// uses its trash.
std::unique_ptr<CopiaDoPrograma> RestoreRecoveryTest::Copiar(bool comLixeira) const {
    auto copia = std::make_unique<CopiaDoPrograma>();
    CopyTree(FPasta.Path(), copia->Pasta);
    if (!comLixeira)
        WriteFileBytes(copia->Raiz.filePath(QStringLiteral("xdg")), "não é uma pasta");
    qputenv("XDG_DATA_HOME", copia->Raiz.filePath(QStringLiteral("xdg")).toUtf8());
    return copia;
}

// Leaves out folder entries, whose value is "<pasta>", and keeps the values of every other entry.
QStringList RestoreRecoveryTest::ArquivosDoUsuario() const {
    QStringList arquivos;
    for (const auto &[caminho, hash] : FAnteriores)
        if (hash != QStringLiteral("<pasta>"))
            arquivos << hash;
    return arquivos;
}
