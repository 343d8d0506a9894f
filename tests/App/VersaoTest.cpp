/*
 * Checks the version helpers: the program's own version string, padding a short version to four
 * dot-separated parts, comparing two versions part by part as numbers, and the exceptions raised
 * for malformed text. Each table test streams its input into the failure message, so a failing row
 * names itself.
 */
#include "App/Versao.h"

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"

namespace {

TEST(Versao, ProgramVersionHasFourPartsAfterTheProductName) {
    const QString versao = GetVersao();
    EXPECT_EQ(versao, NormalizarVersao(versao));
    // Three dots means four parts, so the built-in version is already in normalized form, which
    // the line above also checks.
    EXPECT_EQ(3, versao.count(QLatin1Char('.')));
    EXPECT_EQ(QStringLiteral("Wumo ") + versao, GetProdutoVersao());
}

// Missing parts are filled with zeros up to four, and a four-part text is returned unchanged.
TEST(Versao, NormalizarPadsToFourParts) {
    const struct {
        const char *versao;
        const char *normalizada;
    } cases[] = {
        {"2.1", "2.1.0.0"},
        {"2.1.3", "2.1.3.0"},
        {"2.1.3.4", "2.1.3.4"},
        {"0.0", "0.0.0.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QString::fromLatin1(c.normalizada), NormalizarVersao(QString::fromLatin1(c.versao)))
            << c.versao;
}

TEST(Versao, CompararNumericallyPartByPart) {
    const struct {
        const char *a;
        const char *b;
        int expected;
    } cases[] = {
        {"2.10", "2.9", 1},       {"2.9", "2.10", -1},         {"2.2", "2.2.0.0", 0},
        {"2.2.0.74", "2.2.1", -1}, {"3.0", "2.99.99.99", 1},    {"2.2.0.75", "2.2.0.74", 1},
        {"02.1", "2.1", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, CompararVersoes(QString::fromLatin1(c.a), QString::fromLatin1(c.b)))
            << c.a << " vs " << c.b;
}

// A text with one part, no parts or five parts raises EArgumentException whose message is only the
// argument name.
TEST(Versao, MalformedTextsAreRefused) {
    for (const char *versao : {"3", "", "1.2.3.4.5"}) {
        try {
            NormalizarVersao(QString::fromLatin1(versao));
            // ADD_FAILURE rather than FAIL, so the loop still tries the remaining texts.
            ADD_FAILURE() << '"' << versao << "\" did not raise";
        } catch (const EArgumentException &e) {
            EXPECT_EQ(QStringLiteral("version"), e.Message()) << versao;
        }
    }
    // A part that is empty, signed, padded with a blank, not a digit or too large (eleven nines)
    // raises EFormatError quoting that part.
    const struct {
        const char *versao;
        const char *message;
    } notNumbers[] = {
        {"a.b", "'a' não é um valor inteiro válido"},
        {"2.x.1", "'x' não é um valor inteiro válido"},
        {"2..1", "'' não é um valor inteiro válido"},
        {"2.-1", "'-1' não é um valor inteiro válido"},
        {"2. 1", "' 1' não é um valor inteiro válido"},
        {"2.99999999999", "'99999999999' não é um valor inteiro válido"},
    };
    for (const auto &c : notNumbers) {
        try {
            // CompararVersoes validates the texts it reads, so the parse error surfaces through
            // it.
            CompararVersoes(QStringLiteral("1.0"), QString::fromLatin1(c.versao));
            ADD_FAILURE() << '"' << c.versao << "\" did not raise";
        } catch (const EFormatError &e) {
            EXPECT_EQ(QString::fromUtf8(c.message), e.Message()) << c.versao;
        }
    }
}

} // namespace
