/*
 * Prepares a temporary program folder with the given INI text and an evaluations folder, then
 * loads the configuration service from it.
 */
#include "TestServiceFactory.h"

TestServiceFactory::TestServiceFactory(const QByteArray &ini)
    : FLogger(std::make_shared<FakeLogger>()) {
    FPasta.MakeFolder(QStringLiteral("Avaliacoes"));
    FPasta.WriteFile(QStringLiteral("Wumo.ini"), ini);
    FConfiguracao = std::make_shared<TConfiguracaoINIFileService>(FPasta.Path());
}
