#pragma once

#include <QByteArray>
#include <QString>

// The document information a PDF viewer shows.
struct PdfInfo {
    QString Title;
    QString Author;
    QString Subject;
    QString Creator;
};

// Appends to a complete PDF an incremental update whose new document
// information dictionary holds the four texts of `info` (as UTF-16 with a
// byte-order mark, so any character survives) and keeps every other entry
// of the old one (producer, creation date). The update is a new object, a
// cross-reference section for it and a trailer that points back at the
// previous cross-reference section; the bytes before it are left untouched.
// A PDF whose last trailer cannot be read raises EArgumentException.
QByteArray AppendPdfInfo(const QByteArray &pdf, const PdfInfo &info);
