/*
 * Builds the text and pointer kinds; a C string is decoded as UTF-8 into a QString.
 */
#include "Domain/Model/TFormatArg.h"

TFormatArg::TFormatArg(const QString &value) : FKind(fkText), FText(value) {}

TFormatArg::TFormatArg(const char *value) : FKind(fkText), FText(QString::fromUtf8(value)) {}

TFormatArg::TFormatArg(const void *value) : FKind(fkPointer), FPointer(value) {}
