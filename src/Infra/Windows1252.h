#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes text in Windows-1252, the code page of files written by Windows
// programs in Western European languages. The five bytes that the code page
// leaves undefined map to the control characters of the same value, as
// Windows itself maps them.
QString DecodeWindows1252(QByteArrayView bytes);
