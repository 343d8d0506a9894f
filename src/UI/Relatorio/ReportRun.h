#pragma once

#include <QString>

#include "UI/Relatorio/ReportFont.h"

// A piece of text in one font, part of a line or paragraph of the report
// pages. Line breaks in the text ("\n", "\r\n" or "\r") start a new line.
struct ReportRun {
    QString Text;
    ReportFont Font;
    // Only in header and footer rows: the text is a format ("%d/%d") filled
    // with the page number and the page count when each page is painted.
    bool PageNumber = false;
};
