/*
 * Loads the pt_BR qtbase translation from the folder Qt reports for its translations. On failure
 * it returns before installing, so installTranslator only ever receives a translator that loaded.
 */
#include "UI/Comum/TraducaoDoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "Domain/Model/ILoggerService.h"

void CarregarTraducaoDoQt(QTranslator &traducao, ILoggerService &logger) {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traducao.load(QStringLiteral("qtbase_pt_BR"), pasta)) {
        logger.Warn(QStringLiteral("Não foi possível carregar a tradução do Qt [qtbase_pt_BR] de [%1].").arg(pasta));
        return;
    }
    QCoreApplication::installTranslator(&traducao);
}
