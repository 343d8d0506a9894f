/*
 * Scans inward from both ends past characters up to U+0020 and returns what lies between.
 */
#include "Domain/Model/Trim.h"

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= 0x20;
}

} // namespace

QString Trim(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text.at(first)))
        ++first;
    while (last > first && IsBlank(text.at(last - 1)))
        --last;
    // An all-blank text yields an empty string.
    if (first == 0 && last == text.size())
        return text;
    return text.mid(first, last - first);
}
