#pragma once

#include <optional>

#include <QList>

#include "UI/Relatorio/ReportRun.h"

// How the lines of a cell sit between its left and right edges. Justified
// lines are stretched to both edges, except the last line of a paragraph.
enum class ReportAlign { Left, Center, Right, Justify };

// A block of text of the report pages: its runs are wrapped between the
// cell's edges, in millimetres from the paper's left edge. Several cells side
// by side make a row (identification items at fixed positions; a footer with
// texts at the left, centre and right).
struct ReportCell {
    // The current left margin (page left margin in header and footer) when empty.
    std::optional<double> Left = std::nullopt;
    // The right page margin when empty.
    std::optional<double> Right = std::nullopt;
    ReportAlign Align = ReportAlign::Left;
    QList<ReportRun> Runs;
};
