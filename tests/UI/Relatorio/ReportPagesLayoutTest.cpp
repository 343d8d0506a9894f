/*
 * Checks how ReportPages lays text out by drawing small documents, saving each to a temporary PDF
 * and reading the words back with their boxes in points. Documento does the save and read, and
 * Linhas gathers the words into lines so that a line's left and right edges can be compared with a
 * cell's edges. One test covers the four alignments of a wrapped paragraph and another a word
 * wider than its cell. The last uses LinhasPorPagina to fill a first page up to one free line,
 * then checks where ordinary lines and grouped lines land.
 */
#include "UI/Relatorio/ReportPages.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PopplerTools.h"

namespace {

// Slack allowed when a word's edge, read in points, is compared with an edge converted from
// millimetres.
constexpr double kTolerancia = 0.5; // points

// One printed line: its top, the leftmost and rightmost edges of its words, and the words in the
// order the reader gave them.
struct Linha {
    double Top;
    double Left;
    double Right;
    QStringList Words;
};

// Saves a document drawn by `draw` and gives its words page by page.
std::vector<std::vector<PdfWord>> Documento(const std::function<void(ReportPages &)> &draw) {
    // The folder and the PDF inside it are removed when the function returns, so the words are
    // read out before that happens.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
    ReportPages pages;
    draw(pages);
    pages.Save(pdf);
    return PdfWords(pdf);
}

// The words of a page gathered into lines by their top.
std::vector<Linha> Linhas(const std::vector<PdfWord> &words) {
    std::vector<Linha> lines;
    for (const PdfWord &word : words) {
        // Words whose tops differ by less than a tenth of a point share a line, so a word at
        // 100.05 joins a line at 100.0 while one at 100.2 starts a new line.
        auto it = std::find_if(lines.begin(), lines.end(), [&](const Linha &line) {
            return std::abs(line.Top - word.Box.top()) < 0.1;
        });
        if (it == lines.end()) {
            lines.push_back({word.Box.top(), word.Box.left(), word.Box.right(), {word.Text}});
        } else {
            it->Left = std::min(it->Left, word.Box.left());
            it->Right = std::max(it->Right, word.Box.right());
            it->Words << word.Text;
        }
    }
    // Sorted by top, so front() is the highest line on the page and back() the lowest.
    std::sort(lines.begin(), lines.end(),
              [](const Linha &a, const Linha &b) { return a.Top < b.Top; });
    return lines;
}

// A paragraph long enough to wrap over several lines of a 130 mm wide cell.
const QString kTexto = QStringLiteral(
    "A produtividade do examinando nos cinco tempos ficou dentro da faixa média da tabela "
    "normativa, com variação pequena entre os tempos e sem quedas bruscas no final da prova, o "
    "que indica disposição para o trabalho e capacidade de manter o esforço ao longo da tarefa "
    "proposta pelo aplicador.");

TEST(ReportPagesLayout, AlignmentPlacesEveryLineBetweenTheCellEdges) {
    // The cell's edges, 20 and 150 mm from the paper's left edge, in points: 20 × 72 / 25.4 ≈ 56.7
    // and 150 × 72 / 25.4 ≈ 425.2.
    constexpr double kEsquerda = 20 * kPointsPerMm;
    constexpr double kDireita = 150 * kPointsPerMm;
    const struct {
        ReportAlign align;
        const char *name;
    } cases[] = {{ReportAlign::Justify, "justify"},
                 {ReportAlign::Left, "left"},
                 {ReportAlign::Right, "right"},
                 {ReportAlign::Center, "center"}};
    for (const auto &c : cases) {
        const auto pages = Documento([&](ReportPages &pages) {
            // The newline ends the paragraph, so "Fim." becomes a one-word paragraph on the last
            // line.
            pages.DrawRow({{.Left = 20, .Right = 150, .Align = c.align,
                            .Runs = {{kTexto + QStringLiteral("\nFim."), ReportFont()}}}});
        });
        ASSERT_EQ(1u, pages.size()) << c.name;
        const auto lines = Linhas(pages[0]);
        // Three lines of the paragraph plus "Fim." at least, so that the justified case has at
        // least one stretched line to check.
        ASSERT_GE(lines.size(), 4u) << c.name;
        EXPECT_EQ(QStringList{QStringLiteral("Fim.")}, lines.back().Words) << c.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Linha &line = lines[i];
            // The lines before "Fim." except the paragraph's last one.
            const bool stretched = i + 2 < lines.size();
            const std::string where = std::string(c.name) + " line " + std::to_string(i);
            switch (c.align) {
            case ReportAlign::Justify:
                EXPECT_NEAR(kEsquerda, line.Left, kTolerancia) << where;
                if (stretched)
                    EXPECT_NEAR(kDireita, line.Right, kTolerancia) << where;
                else
                    EXPECT_LT(line.Right, kDireita - 10) << where;
                break;
            case ReportAlign::Left:
                EXPECT_NEAR(kEsquerda, line.Left, kTolerancia) << where;
                EXPECT_LT(line.Right, kDireita + kTolerancia) << where;
                break;
            case ReportAlign::Right:
                EXPECT_NEAR(kDireita, line.Right, kTolerancia) << where;
                EXPECT_GT(line.Left, kEsquerda - kTolerancia) << where;
                break;
            case ReportAlign::Center:
                // Centring is judged by each line's midpoint, which must fall at (56.7 + 425.2) /
                // 2 ≈ 240.9 points.
                EXPECT_NEAR((kEsquerda + kDireita) / 2, (line.Left + line.Right) / 2, kTolerancia)
                    << where;
                break;
            }
        }
    }
}

TEST(ReportPagesLayout, WordWiderThanTheCellIsCutInsideIt) {
    // 120 copies of a wide letter with no space, far wider than the cell that starts at 150 mm;
    // every piece must stay between 150 and 200 mm.
    const QString palavra = QString(120, QLatin1Char('W'));
    const auto pages = Documento([&](ReportPages &pages) {
        pages.DrawRow({{.Left = 150, .Runs = {{QStringLiteral("Naturalidade: ") + palavra, ReportFont()}}}});
    });
    ASSERT_EQ(1u, pages.size());
    QString junto;
    for (const PdfWord &word : pages[0]) {
        EXPECT_GE(word.Box.left(), 150 * kPointsPerMm - kTolerancia) << word.Text.toStdString();
        EXPECT_LE(word.Box.right(), 200 * kPointsPerMm + kTolerancia) << word.Text.toStdString();
        // The pieces joined in reading order must give back the whole word, so nothing is lost or
        // repeated where it is cut.
        if (word.Text.startsWith(QLatin1Char('W')))
            junto += word.Text;
    }
    EXPECT_EQ(palavra, junto);
    // More than three lines shows the word was spread over lines rather than squeezed or clipped
    // onto one.
    EXPECT_GT(Linhas(pages[0]).size(), 3u);
}

// Lines of the current font that fit on one page without header or footer.
int LinhasPorPagina() {
    // Draws one line at a time into a fresh document until a second page appears; the line that
    // opened that page is not counted, so the result is how many fit on the first page.
    ReportPages pages;
    int lines = 0;
    while (pages.PageCount() == 1) {
        pages.DrawText(QStringLiteral("linha"));
        ++lines;
    }
    return lines - 1;
}

TEST(ReportPagesLayout, GroupThatDoesNotFitStartsANewPage) {
    const int capacidade = LinhasPorPagina();
    // With capacidade - 1 filler lines there is one free line on page 1: an ordinary grupo1 takes
    // it, a group of three moves whole to page 2, and a group taller than a page starts on page 2
    // and runs on to page 3.
    const struct {
        bool grouped;
        int lines;
        int firstPage;
        int lastPage;
    } cases[] = {
        {false, 3, 1, 2},            // ordinary lines break where the page ends
        {true, 3, 2, 2},             // the group moves whole to the next page
        {true, capacidade + 5, 2, 3}, // taller than a page: moved, then broken
    };
    for (const auto &c : cases) {
        const auto pages = Documento([&](ReportPages &pages) {
            // The loop starts at 1, so it draws capacidade - 1 fillers and leaves exactly one line
            // free.
            for (int i = 1; i < capacidade; ++i)
                pages.DrawText(QStringLiteral("enchimento"));
            if (c.grouped)
                pages.BeginGroup();
            for (int i = 1; i <= c.lines; ++i)
                pages.DrawText(QStringLiteral("grupo%1").arg(i));
            if (c.grouped)
                pages.EndGroup();
            pages.DrawText(QStringLiteral("depois"));
        });
        int first = 0;
        int last = 0;
        int count = 0;
        // Each word starting with "grupo" is counted, and the pages of the first and last group
        // lines are kept, counting pages from 1.
        for (std::size_t page = 0; page < pages.size(); ++page)
            for (const PdfWord &word : pages[page])
                if (word.Text.startsWith(QStringLiteral("grupo"))) {
                    ++count;
                    if (word.Text == QStringLiteral("grupo1"))
                        first = static_cast<int>(page) + 1;
                    if (word.Text == QStringLiteral("grupo%1").arg(c.lines))
                        last = static_cast<int>(page) + 1;
                }
        // A count equal to the lines drawn shows no group line was dropped or repeated when the
        // group moved.
        EXPECT_EQ(c.lines, count) << c.grouped << " " << c.lines;
        EXPECT_EQ(c.firstPage, first) << c.grouped << " " << c.lines;
        EXPECT_EQ(c.lastPage, last) << c.grouped << " " << c.lines;
    }
}

} // namespace
