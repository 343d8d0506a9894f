/*
 * Checks the UTF-8 validator and the Windows-1252 decoder and encoder. The decoder must map the
 * 0x80–0x9F block to that code page's own characters and keep 0x81 and 0x9D as the same code
 * points. The encoder turns anything the code page cannot hold into '?'. A round trip over all 256
 * bytes ties the two directions together.
 */
#include "Domain/Model/TextEncoding.h"

#include <gtest/gtest.h>


namespace {

TEST(TextEncoding, TellsWellFormedUtf8FromEverythingElse) {
    struct Case {
        QByteArray Bytes;
        bool Valid;
    };
    for (const Case &c : {
             // The empty array is valid; each case after the well-formed ones breaks a UTF-8 rule
             // and must be refused.
             Case{"", true},
             Case{"Sao Paulo", true},
             Case{"S\xC3\xA3o", true},
             Case{"\xE2\x82\xAC", true},
             Case{"\xF0\x9F\x98\x80", true},
             Case{"S\xE3o", false},
             Case{"\xC3", false},
             Case{"\x80", false},
             Case{"\xC0\xAF", false},
             Case{"\xE0\x80\xAF", false},
             Case{"\xED\xA0\x80", false},
             Case{"\xF4\x90\x80\x80", false},
             Case{"\xF8\x88\x80\x80\x80", false},
         })
        EXPECT_EQ(c.Valid, IsValidUtf8(c.Bytes)) << c.Bytes.toHex().toStdString();
}

TEST(TextEncoding, DecodesWindows1252IncludingItsOwnUpperBlock) {
    EXPECT_EQ(QStringLiteral("São Paulo"), DecodeWindows1252("S\xE3o Paulo"));
    EXPECT_EQ(QStringLiteral("€ “Ação” – ÿ"), DecodeWindows1252("\x80 \x93\x41\xE7\xE3o\x94 \x96 \xFF"));
    EXPECT_EQ(QString(QChar(0x81)) + QChar(0x9D), DecodeWindows1252("\x81\x9D"));
}

TEST(TextEncoding, EncodesWindows1252WithAQuestionMarkForWhatItCannotHold) {
    struct Case {
        QString Text;
        QByteArray Bytes;
    };
    for (const Case &c : {
             Case{QString(), ""},
             Case{QStringLiteral("Ensino Médio;\r\n"), "Ensino M\xE9" "dio;\r\n"},
             Case{QStringLiteral("€ “Ação” – ÿ"), "\x80 \x93\x41\xE7\xE3o\x94 \x96 \xFF"},
             Case{QString(QChar(0x81)) + QChar(0x9D), "\x81\x9D"},
             Case{QString(QChar(0x80)) + QChar(0x9F), "??"},
             Case{QStringLiteral("a\u0107\u4E2D\U0001F600b"), "a???b"},
             Case{QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00), "x?y?"},
         })
        EXPECT_EQ(c.Bytes.toHex(), EncodeWindows1252(c.Text).toHex()) << c.Text.toStdString();
}

TEST(TextEncoding, EveryByteSurvivesDecodingAndEncodingAgain) {
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(static_cast<char>(b));
    // Every byte, the undefined ones included, must decode to something that encodes back to that
    // same byte.
    EXPECT_EQ(every.toHex(), EncodeWindows1252(DecodeWindows1252(every)).toHex());
}

} // namespace
