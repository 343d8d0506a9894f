/*
 * Registers the bundled Montserrat faces with Qt, sets the application-wide font, and builds
 * pixel-sized variants of it for drawing.
 */
#include "UI/Comum/Fontes.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QString>

#include "Domain/Model/ILoggerService.h"

namespace {

const char *const kFaces[] = {
    "Montserrat_400Regular.ttf",
    "Montserrat_700Bold.ttf",
    "Montserrat_400Regular_Italic.ttf",
};

const QString kFamilia = QStringLiteral("Montserrat");
constexpr int kTamanho = 10;

} // namespace

void CarregarFontes(const QString &pastaPrograma, ILoggerService &logger) {
    const QDir pasta(QDir(pastaPrograma).filePath(QStringLiteral("fonts")));
    // Each face is tried on its own; one that fails is only logged, and the loop goes on.
    for (const char *face : kFaces) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(face));
        if (QFontDatabase::addApplicationFont(arquivo) < 0)
            logger.Warn(QStringLiteral("Não foi possível carregar a fonte [%1].").arg(arquivo));
    }
    // This is true when any one face loaded, or when the system already has the family. A missing
    // bold face alone therefore still leaves Montserrat.
    if (QFontDatabase::hasFamily(kFamilia)) {
        QApplication::setFont(QFont(kFamilia, kTamanho));
        return;
    }
    logger.Warn(
        QStringLiteral("Fonte %1 indisponível; as janelas usam a fonte sem serifa do sistema.")
            .arg(kFamilia));
    // "Sans Serif" need not exist as a family; the style hint lets Qt's font matching pick the
    // system's sans-serif instead.
    QFont semSerifa(QStringLiteral("Sans Serif"), kTamanho);
    semSerifa.setStyleHint(QFont::SansSerif);
    QApplication::setFont(semSerifa);
}

QFont FonteMontserrat(int pixelSize, bool negrito, bool italico) {
    QFont fonte(kFamilia);
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(pixelSize);
    fonte.setBold(negrito);
    fonte.setItalic(italico);
    return fonte;
}
