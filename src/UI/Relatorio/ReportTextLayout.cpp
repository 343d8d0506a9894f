/*
 * Measures text runs at kDpi and breaks them into positioned lines, in millimetres. Tokenizer
 * splits the runs into paragraphs at hard breaks and each paragraph into words with the whitespace
 * width before them, measuring through a callback into Metrics, which caches one QFontMetricsF per
 * font. Layout then fills lines greedily within the cell's width, cutting words too wide for it
 * with CutWord, and its finish step turns each filled line into fragments at x positions set by
 * the alignment, with the line's ascent and height.
 */
#include "UI/Relatorio/ReportTextLayout.h"

#include <algorithm>
#include <functional>

#include <QFontMetricsF>
#include <QImage>
#include <QTextBoundaryFinder>

namespace {

constexpr double kMmPorPolegada = 25.4;
// Widths are compared with this slack, so a text measured to fit exactly is
// not wrapped by a rounding error.
constexpr double kFolga = 1e-6;

// Pixels at kDpi to millimetres: 1200 px is 25.4 mm.
double EmMm(double pixels) { return pixels * kMmPorPolegada / ReportTextLayout::kDpi; }

// A part of a word in one run.
struct Piece {
    QString Text;
    int Run;
    double Width;
};

struct Word {
    std::vector<Piece> Pieces;
    double Width = 0;
};

// A word and the whitespace before it.
struct Item {
    double Gap;
    Word Content;
};

// The items between two hard line breaks.
struct Paragraph {
    std::vector<Item> Items;
    // An empty paragraph takes its height from this run's font.
    int Run; // the run it starts in: the font of an empty line
};

QString NormalizeBreaks(const QString &text) {
    QString normalized = text;
    // "\r\n" must be replaced before the lone "\r", or it would become two breaks and an extra
    // empty line.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized;
}

} // namespace

// The metrics of one font at the pages' resolution, measured on an image of
// that density.
struct ReportTextLayout::Cached {
    ReportFont Font;
    QFontMetricsF Metrics;
};

namespace {

const QImage &MeasuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 25.4 × 1000 rounds to 47244 dots per metre, so the image's logical resolution,
        // and the metrics measured on it, are those of kDpi.
        const int dotsPerMeter = qRound(ReportTextLayout::kDpi / kMmPorPolegada * 1000);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

bool SameMetrics(const ReportFont &a, const ReportFont &b) {
    // Colour does not change metrics, so fonts differing only in colour share a cache entry.
    return a.Family == b.Family && a.PointSize == b.PointSize && a.Bold == b.Bold &&
           a.Italic == b.Italic;
}

// Splits the runs into paragraphs of words with the gaps before them.
class Tokenizer {
public:
    Tokenizer(const QList<ReportRun> &runs,
              const std::function<const QFontMetricsF &(int run)> &metrics)
        : FMetrics(metrics) {
        // A first paragraph exists even with no runs, so empty input still gives one empty line.
        FParagraphs.push_back({{}, 0});
        for (int run = 0; run < runs.size(); ++run)
            for (const QChar c : NormalizeBreaks(runs[run].Text))
                Add(c, run);
        EndWord();
    }

    std::vector<Paragraph> &Paragraphs() { return FParagraphs; }

private:
    void Add(QChar c, int run) {
        if (c == QLatin1Char('\n')) {
            EndWord();
            // Whitespace before a hard break is dropped instead of carried to the next paragraph's
            // first word.
            FGap = 0;
            FParagraphs.push_back({{}, run});
        } else if (c.isSpace()) {
            EndWord();
            // Consecutive spaces add up; the sum stays in pixels of each space's run font and is
            // converted to mm when the next word ends. Whitespace at a paragraph's end has no word
            // after it and is dropped.
            FGap += FMetrics(run).horizontalAdvance(c);
        } else {
            // A run change inside a word starts a new piece, so touching runs form one word
            // measured piece by piece in their own fonts.
            if (FWord.Pieces.empty() || FWord.Pieces.back().Run != run)
                FWord.Pieces.push_back({{}, run, 0});
            FWord.Pieces.back().Text += c;
        }
    }

    void EndWord() {
        if (FWord.Pieces.empty())
            return;
        for (Piece &piece : FWord.Pieces) {
            piece.Width = EmMm(FMetrics(piece.Run).horizontalAdvance(piece.Text));
            FWord.Width += piece.Width;
        }
        FParagraphs.back().Items.push_back({EmMm(FGap), std::move(FWord)});
        FWord = {};
        FGap = 0;
    }

    // A reference: the callback must outlive the Tokenizer, as the local one in Layout does.
    const std::function<const QFontMetricsF &(int run)> &FMetrics;
    std::vector<Paragraph> FParagraphs;
    Word FWord;
    double FGap = 0;
};

} // namespace

ReportTextLayout::ReportTextLayout() = default;
ReportTextLayout::~ReportTextLayout() = default;

const QFontMetricsF &ReportTextLayout::Metrics(const ReportFont &font) {
    for (const auto &cached : FCache)
        if (SameMetrics(cached->Font, font))
            return cached->Metrics;
    // Entries are held by unique_ptr so references returned earlier stay valid when the vector
    // grows; Layout keeps such references across calls.
    FCache.push_back(std::make_unique<Cached>(
        Cached{font, QFontMetricsF(font.ToQFont(), &MeasuringDevice())}));
    return FCache.back()->Metrics;
}

double ReportTextLayout::LineHeight(const ReportFont &font) {
    return EmMm(Metrics(font).lineSpacing());
}

namespace {

// A line being filled: its items (the first one's gap kept only at the start
// of a paragraph) and its natural width.
struct OpenLine {
    std::vector<Item> Items;
    double Width = 0;
    bool Wrapped = false; // ends where the text was wrapped, not at a break
};

// Cuts a word wider than `width` into words that fit, between graphemes.
std::vector<Word> CutWord(const Word &word, double width,
                          const std::function<const QFontMetricsF &(int run)> &metrics) {
    // Parts begin as one empty word; a grapheme starts a new part only when the current one
    // already holds something, so a single grapheme wider than the cell stays alone on its line.
    std::vector<Word> parts(1);
    for (const Piece &piece : word.Pieces) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, piece.Text);
        qsizetype start = 0;
        for (qsizetype end = graphemes.toNextBoundary(); end != -1;
             end = graphemes.toNextBoundary()) {
            const QString text = piece.Text.mid(start, end - start);
            Word &part = parts.back();
            const bool sameRun = !part.Pieces.empty() && part.Pieces.back().Run == piece.Run;
            const QString joined = sameRun ? part.Pieces.back().Text + text : text;
            // The grapheme is measured joined to the current piece's text, so the width counts
            // shaping across graphemes. Example: width 10 mm and graphemes of 4 mm: "abcd" becomes
            // "ab" and "cd", since a third would make 12 mm.
            const double joinedWidth = EmMm(metrics(piece.Run).horizontalAdvance(joined));
            const double before = sameRun ? part.Pieces.back().Width : 0;
            if (!part.Pieces.empty() && part.Width - before + joinedWidth > width + kFolga) {
                parts.push_back({{{text, piece.Run, EmMm(metrics(piece.Run).horizontalAdvance(text))}},
                                 0});
                parts.back().Width = parts.back().Pieces.back().Width;
            } else if (sameRun) {
                part.Pieces.back() = {joined, piece.Run, joinedWidth};
                part.Width += joinedWidth - before;
            } else {
                part.Pieces.push_back({text, piece.Run, joinedWidth});
                part.Width += joinedWidth;
            }
            start = end;
        }
    }
    return parts;
}

} // namespace

std::vector<ReportTextLayout::Line> ReportTextLayout::Layout(const QList<ReportRun> &runs,
                                                             double left, double right,
                                                             ReportAlign align,
                                                             const ReportFont &vazia) {
    const std::function<const QFontMetricsF &(int)> metrics =
        [this, &runs](int run) -> const QFontMetricsF & { return Metrics(runs[run].Font); };
    Tokenizer tokenizer(runs, metrics);
    // A right edge left of the left one gives width 0, so every word is cut into single graphemes.
    const double width = std::max(0.0, right - left);

    std::vector<Line> lines;
    const auto finish = [&](const OpenLine &open, int paragraphRun) {
        double ascent = 0;
        double height = 0;
        double descent = 0;
        const auto measure = [&](const ReportFont &font) {
            const QFontMetricsF &m = Metrics(font);
            ascent = std::max(ascent, EmMm(m.ascent()));
            descent = std::max(descent, EmMm(m.descent()));
            height = std::max(height, EmMm(m.lineSpacing()));
        };
        for (const Item &item : open.Items)
            for (const Piece &piece : item.Content.Pieces)
                measure(runs[piece.Run].Font);
        // A line with no words takes its height from the paragraph's run font, or `vazia` when
        // there are no runs.
        if (open.Items.empty())
            measure(runs.isEmpty() ? vazia : runs[paragraphRun].Font);
        // The height is at least ascent plus descent, even for a font whose line spacing is
        // smaller.
        height = std::max(height, ascent + descent);

        double x = left;
        double extra = 0;
        // Slack is clamped at 0 for a line wider than the cell, such as one oversize grapheme, so
        // it is never moved left.
        const double slack = std::max(0.0, width - open.Width);
        if (align == ReportAlign::Right)
            x += slack;
        else if (align == ReportAlign::Center)
            x += slack / 2;
        else if (align == ReportAlign::Justify && open.Wrapped && open.Items.size() > 1)
            extra = slack / static_cast<double>(open.Items.size() - 1);

        Line line{{}, ascent, height};
        for (std::size_t i = 0; i < open.Items.size(); ++i) {
            const Item &item = open.Items[i];
            // The first item's gap is kept, so leading whitespace at a paragraph's start indents
            // it.
            x += item.Gap + (i > 0 ? extra : 0);
            for (const Piece &piece : item.Content.Pieces) {
                line.Fragments.push_back({x, piece.Text, piece.Run});
                x += piece.Width;
            }
        }
        lines.push_back(std::move(line));
    };

    for (Paragraph &paragraph : tokenizer.Paragraphs()) {
        OpenLine open;
        bool first = true;
        const auto add = [&](double gap, Word word) {
            open.Width += gap + word.Width;
            open.Items.push_back({gap, std::move(word)});
        };
        for (Item &item : paragraph.Items) {
            // A gap counts only when the line already has words or the paragraph is just starting;
            // after a wrap the first word on a line gets none.
            const double gap = open.Items.empty() && !first ? 0 : item.Gap;
            if (open.Width + gap + item.Content.Width <= width + kFolga) {
                add(gap, std::move(item.Content));
                continue;
            }
            // The filled line is closed as wrapped; an indented first word that does not fit with
            // its indent loses the indent instead.
            if (!open.Items.empty()) {
                open.Wrapped = true;
                finish(open, paragraph.Run);
                open = {};
            }
            first = false;
            if (item.Content.Width <= width + kFolga) {
                add(0, std::move(item.Content));
                continue;
            }
            // Every part but the last becomes a full wrapped line; the last stays open so
            // following words can join it.
            std::vector<Word> parts = CutWord(item.Content, width, metrics);
            for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
                add(0, std::move(parts[i]));
                open.Wrapped = true;
                finish(open, paragraph.Run);
                open = {};
            }
            add(0, std::move(parts.back()));
        }
        // The paragraph's last line is closed unwrapped, and even an empty paragraph gives one
        // line.
        finish(open, paragraph.Run);
    }
    return lines;
}
