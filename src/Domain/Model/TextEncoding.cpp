/*
 * Checks UTF-8 by decoding each multi-byte sequence, and converts between Windows-1252 bytes and
 * text. Bytes 0x80 to 0x9F go through a 32-entry table, and every other byte maps to the code
 * point of the same number. Encoding reverses this, searching the table linearly for characters
 * outside the direct ranges.
 */
#include "Domain/Model/TextEncoding.h"

#include <array>
#include <cstddef>

namespace {

// 0x80 to 0x9F; every other byte is the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> kHighControlBlock{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char c) {
    // Continuation bytes have 10 as their top two bits.
    return (c & 0xC0) == 0x80;
}

// The byte of a character beyond Latin-1's printable range, searched in the
// upper block; '?' when the code page has none.
char EncodeFromHighControlBlock(char16_t c) {
    for (std::size_t i = 0; i < kHighControlBlock.size(); ++i)
        if (kHighControlBlock[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            // This rejects a stray continuation byte (0x80 to 0xBF) or a lead byte of 0xF8 or
            // above.
            return false;
        }
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!IsContinuation(next))
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms decode below the minimum: C0 80 gives 0, which is under 0x80. ED A0 80
        // gives 0xD800, a surrogate.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text;
    // The reserve uses the byte count because each byte yields exactly one UTF-16 unit.
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        text.append(c >= 0x80 && c <= 0x9F ? QChar(kHighControlBlock[c - 0x80]) : QChar(c));
    }
    return text;
}

QByteArray EncodeWindows1252(const QString &text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Characters U+0080 to U+009F and those above U+00FF fall through to the table search.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.append(static_cast<char>(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes.append('?');
            ++i;
        } else {
            bytes.append(EncodeFromHighControlBlock(c));
        }
    }
    return bytes;
}
