/*
 * Recognises the names given to sheet images and moves other image files into a recovery subfolder
 * beside them without overwriting what is already there. The target name is found first, probing "
 * (2)", " (3)"... until neither a file nor a link holds it; the rename through IOperacoesDeArquivo
 * comes last.
 */
#include "App/ArquivosDeImagem.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "App/IOperacoesDeArquivo.h"

bool NomeDeImagemDeFolha(const QString &nome) {
    // Anchored whole: "$" would also match before a final line break.
    static const QRegularExpression padrao(QRegularExpression::anchoredPattern(
        QStringLiteral("(L[0-9]{6,} )?F[0-9]{7,} - S[0-9]{5,}\\.jpg")));
    return padrao.match(nome).hasMatch();
}

QString MoverParaRecuperadas(IOperacoesDeArquivo &operacoes, const QString &arquivo,
                             const QString &nome) {
    const QFileInfo origem(arquivo);
    // Only the file-name part of nome is used, so any folder in it is dropped.
    const QFileInfo info(nome.isEmpty() ? origem.fileName() : nome);
    const QDir pasta(origem.dir().filePath(kPastaRecuperadas));
    // A folder that cannot be made shows as the failure of the move.
    pasta.mkpath(QStringLiteral("."));
    QString destino = pasta.filePath(info.fileName());
    // isSymLink also counts a dangling link, which QFileInfo::exists reports as absent.
    for (int n = 2; QFileInfo::exists(destino) || QFileInfo(destino).isSymLink(); ++n) {
        // For "foto.tar.gz", completeSuffix is "tar.gz" and baseName "foto", giving "foto
        // (2).tar.gz".
        const QString sufixo = info.completeSuffix();
        destino =
            pasta.filePath(QStringLiteral("%1 (%2)%3")
                               .arg(info.baseName())
                               .arg(n)
                               .arg(sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo));
    }
    operacoes.Renomear(arquivo, destino);
    return destino;
}
