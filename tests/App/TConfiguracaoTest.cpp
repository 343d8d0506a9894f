/*
 * Checks the defaults TConfiguracao offers for the evaluator, psychologist, CRP and scanner
 * fields, and the checks for whether a backup or a restore was ever made. The first test toggles
 * the two Apresentar switches and feeds an empty or a typed value to each Padrao method. The
 * second starts from a default-built configuration and sets only the restore date.
 */
#include "App/TConfiguracao.h"

#include <gtest/gtest.h>

namespace {

TEST(TConfiguracao, PadraoOffersTheLastValueOnlyWhenEmptyAndSwitchedOn) {
    TConfiguracao config;
    config.UltimoAvaliador = QStringLiteral("Ana");
    config.UltimoPsicologoResponsavel = QStringLiteral("Bia");
    config.UltimoCRP = QStringLiteral("06/1234");
    config.UltimoScannerUtilizado = QStringLiteral("test:0");
    const QString vazio;
    const QString digitado = QStringLiteral("Digitado");

    // The evaluator switch off leaves the evaluator, psychologist and CRP empty, while the
    // scanner, which has its own switch, still offers its last value.
    config.ApresentarUltimoAvaliador = false;
    config.ApresentarUltimoScanner = true;
    EXPECT_EQ(vazio, config.AvaliadorPadrao(vazio));
    EXPECT_EQ(vazio, config.PsicologoResposavelPadrao(vazio));
    EXPECT_EQ(vazio, config.CRPPadrao(vazio));
    EXPECT_EQ(QStringLiteral("test:0"), config.ScannerPadrao(vazio));

    config.ApresentarUltimoAvaliador = true;
    config.ApresentarUltimoScanner = false;
    EXPECT_EQ(QStringLiteral("Ana"), config.AvaliadorPadrao(vazio));
    EXPECT_EQ(QStringLiteral("Bia"), config.PsicologoResposavelPadrao(vazio));
    EXPECT_EQ(QStringLiteral("06/1234"), config.CRPPadrao(vazio));
    EXPECT_EQ(vazio, config.ScannerPadrao(vazio));

    // With both switches on, a non-empty typed value is returned as typed by all four methods, so
    // the last value only fills an empty field.
    config.ApresentarUltimoScanner = true;
    EXPECT_EQ(digitado, config.AvaliadorPadrao(digitado));
    EXPECT_EQ(digitado, config.PsicologoResposavelPadrao(digitado));
    EXPECT_EQ(digitado, config.CRPPadrao(digitado));
    EXPECT_EQ(digitado, config.ScannerPadrao(digitado));
}

TEST(TConfiguracao, BackupAndRestoreDatesStartAtNever) {
    TConfiguracao config;
    EXPECT_FALSE(config.FezAlgumBackup());
    EXPECT_FALSE(config.FezAlgumRestore());
    // Only the restore date is set, which shows that the two checks read separate dates.
    config.DataUltimoRestore = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    EXPECT_FALSE(config.FezAlgumBackup());
    EXPECT_TRUE(config.FezAlgumRestore());
}

} // namespace
