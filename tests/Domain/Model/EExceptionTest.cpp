/*
 * Tests the application exception base: the message kept as QString and given back as UTF-8 by
 * what(), the class name, an optional inner exception, the stack captured where the exception is
 * built, the split into business and technical families, and the WUMO_ASSERT macro.
 */
#include "Domain/Model/EException.h"

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"

namespace {

TEST(EException, CarriesMessageAsUtf8AndItsClassName) {
    const EDBError e(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [ação]."));
    EXPECT_EQ(QStringLiteral("Erro ao conectar no banco de dados. Mensagem [ação]."), e.Message());
    // what() gives the same text encoded as UTF-8, so the accented characters reach plain
    // std::exception callers intact.
    EXPECT_STREQ("Erro ao conectar no banco de dados. Mensagem [ação].", e.what());
    EXPECT_EQ(QStringLiteral("EDBError"), e.ClassName());
    // With no inner exception passed, InnerException is empty.
    EXPECT_FALSE(e.InnerException());
}

TEST(EException, KeepsTheInnerExceptionWhenWrapping) {
    try {
        try {
            throw EConvertError(QStringLiteral("'abc' não é um inteiro válido"));
        } catch (const EException &inner) {
            // std::current_exception inside the handler captures the EConvertError being handled,
            // so the outer exception can carry it and it can be rethrown later with its own type.
            throw EDBError(QStringLiteral("Falha externa"), std::current_exception());
        }
    } catch (const EDBError &outer) {
        ASSERT_TRUE(outer.InnerException());
        try {
            std::rethrow_exception(outer.InnerException());
        } catch (const EConvertError &inner) {
            EXPECT_EQ(QStringLiteral("'abc' não é um inteiro válido"), inner.Message());
        }
    }
}

// noinline keeps this function as its own frame, so its name can be found in the captured trace.
[[gnu::noinline]] void RaiseFromNamedFunction() { throw ETesteInvalido(QStringLiteral("x")); }

TEST(EException, CapturesTheStackWhereItWasBuilt) {
    try {
        RaiseFromNamedFunction();
        FAIL() << "no exception";
    } catch (const EException &e) {
        const QString trace = e.StackTraceText();
        EXPECT_TRUE(trace.contains(QStringLiteral("RaiseFromNamedFunction"))) << trace.toStdString();
        // The trace must also name this source file, not just the function.
        EXPECT_TRUE(trace.contains(QStringLiteral("EExceptionTest.cpp"))) << trace.toStdString();
    }
}

// Business exceptions and their subclasses count as business; the abstract base, database and
// conversion errors and foreign exceptions do not. For a foreign exception ExceptionClassName
// falls back to the standard type name.
TEST(EException, FamiliesTellBusinessFromTechnical) {
    EXPECT_TRUE(IsBusinessException(EAppBusinessException(QString())));
    EXPECT_TRUE(IsBusinessException(EFalhaAoAvaliarPalos(QString())));
    EXPECT_TRUE(IsBusinessException(EFolhasDeTesteError(QString())));
    EXPECT_FALSE(IsBusinessException(EAppAbstractException(QString())));
    EXPECT_FALSE(IsBusinessException(EDBError(QString())));
    EXPECT_FALSE(IsBusinessException(EConvertError(QString())));
    EXPECT_FALSE(IsBusinessException(std::runtime_error("x")));
    EXPECT_EQ(QStringLiteral("std::runtime_error"), ExceptionClassName(std::runtime_error("x")));
}

// The macro raises only when its condition is false, and an assertion failure is a technical
// error, not a business one.
TEST(WumoAssert, RaisesTheAssertionErrorWithItsMessageOnlyWhenFalse) {
    EXPECT_NO_THROW(WUMO_ASSERT(1 + 1 == 2, QStringLiteral("never")));
    try {
        WUMO_ASSERT(1 + 1 == 3, QStringLiteral("Só existem Tempos entre 1 e 5"));
        FAIL() << "no exception";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(QStringLiteral("Só existem Tempos entre 1 e 5"), e.Message());
        EXPECT_FALSE(IsBusinessException(e));
    }
}

} // namespace
