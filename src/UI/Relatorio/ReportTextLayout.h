#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QString>

#include "UI/Relatorio/ReportCell.h"

class QFontMetricsF;

// Breaks the text of a cell into lines for the report pages. Everything is
// measured in millimetres with the metrics fonts have at the resolution the
// pages are painted at, so the PDF draws each word where it was measured.
//
// Words are separated by whitespace; spaces keep their widths (several spaces
// make a wider gap) except at a line that wraps, where the gap is dropped. A
// word wider than the cell is cut between characters. Runs that touch
// without whitespace form one word.
class ReportTextLayout {
public:
    // The resolution, in dots per inch, the pages are measured and painted at.
    static constexpr int kDpi = 1200;

    struct Fragment {
        double X; // mm from the paper's left edge
        QString Text;
        int Run; // index of the run the text comes from
    };
    struct Line {
        std::vector<Fragment> Fragments;
        double Ascent; // mm from the line's top to its baseline
        double Height; // mm to the next line's top
    };

    ReportTextLayout();
    ~ReportTextLayout();
    ReportTextLayout(const ReportTextLayout &) = delete;
    ReportTextLayout &operator=(const ReportTextLayout &) = delete;

    // The lines of `runs` between `left` and `right` (mm). A cell without text
    // still has one empty line, as high as the first run's font (`vazia` when
    // there are no runs).
    std::vector<Line> Layout(const QList<ReportRun> &runs, double left, double right,
                             ReportAlign align, const ReportFont &vazia);

    // The height of one line of `font`, in mm.
    double LineHeight(const ReportFont &font);

private:
    struct Cached;
    const QFontMetricsF &Metrics(const ReportFont &font);

    std::vector<std::unique_ptr<Cached>> FCache;
};
