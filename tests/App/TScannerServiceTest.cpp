/*
 * Checks that TScannerService::EHomologado accepts each driver given, even an empty or non-ASCII
 * one, and overwrites the name with the driver read as UTF-8.
 */
#include "App/TScannerService.h"

#include <gtest/gtest.h>

namespace {

TEST(TScannerServiceTest, OffersEverySourceUnderItsOwnName) {
    TScannerService service;
    for (const QByteArray &driver :
         {QByteArray("test:0"), QByteArray("genesys:libusb:001:004"), QByteArray(),
          QByteArray("Digitalização Ágil")}) {
        QString nome = QStringLiteral("anterior");
        EXPECT_TRUE(service.EHomologado(driver, nome)) << driver.toStdString();
        EXPECT_EQ(QString::fromUtf8(driver), nome);
    }
}

} // namespace
