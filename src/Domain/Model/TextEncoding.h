#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// True when the bytes are well-formed UTF-8: no stray continuation bytes,
// no truncated sequences, no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(QByteArrayView bytes);

// The text of bytes in the Windows-1252 code page. The five bytes that code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the control
// characters of the same number, as Windows itself decodes them.
QString DecodeWindows1252(QByteArrayView bytes);

// The bytes of a text in the Windows-1252 code page: the inverse of
// DecodeWindows1252. A character the code page cannot hold (a lone
// surrogate or a character outside the Basic Multilingual Plane counting as
// one) becomes "?".
QByteArray EncodeWindows1252(const QString &text);
