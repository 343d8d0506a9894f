/*
 * Test helpers that run the poppler command-line tools on a PDF and parse their text output into
 * words with boxes, page text, image lists, font lists, info fields and page pictures. A pixel
 * scan finds horizontal rules in a rendered page. RunTool starts a process and waits up to a
 * minute. CleanOutput wraps it, expects exit code 0 and an empty stderr, and records gtest
 * failures otherwise while still returning the output. The parsers depend on each tool's column
 * and tag layout.
 */
#include "PopplerTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

ToolRun RunTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    // After 60000 ms the process is killed and reaped, a failure is recorded, and a
    // default-constructed ToolRun is returned.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return run;
    }
    // A crash gives -1 rather than whatever exitCode holds, so a check against 0 fails.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

namespace {

// Output of a tool that must succeed silently (poppler reports a damaged
// file on stderr and goes on reading what it can).
QString CleanOutput(const QString &program, const QStringList &arguments) {
    const ToolRun run = RunTool(program, arguments);
    EXPECT_EQ(0, run.ExitCode) << program.toStdString();
    EXPECT_EQ(QString(), run.Err) << program.toStdString();
    return run.Out;
}

// The rows of a table printed under a line of dashes, split at the dash
// groups' columns.
std::vector<QStringList> TableRows(const QString &output) {
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<QStringList> rows;
    if (lines.size() < 2)
        return rows;
    std::vector<std::pair<qsizetype, qsizetype>> columns;
    static const QRegularExpression dashes(QStringLiteral("-+"));
    // Each run of dashes marks where a column starts; only that start is used below.
    for (auto it = dashes.globalMatch(lines[1]); it.hasNext();) {
        const auto match = it.next();
        columns.emplace_back(match.capturedStart(), match.capturedLength());
    }
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList cells;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A cell runs from its column's start to the next column's start, and the last cell
            // takes the rest of the line; with starts 0 and 10, the row "name      yes" gives
            // "name" and "yes".
            const qsizetype end =
                c + 1 < columns.size() ? columns[c + 1].first : lines[i].size();
            cells << lines[i].mid(columns[c].first, end - columns[c].first).trimmed();
        }
        rows.push_back(cells);
    }
    return rows;
}

QString Unescape(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

std::vector<std::vector<PdfWord>> PdfWords(const QString &pdf) {
    const QString html =
        CleanOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A single pattern matches both page starts and words, so matches arrive in document order and
    // each word goes to the latest page.
    static const QRegularExpression page(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" "
                                                        "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                        "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<PdfWord>> pages;
    for (auto it = page.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.emplace_back();
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        // This relies on a page match coming before every word, since pages.back() needs a page.
        pages.back().push_back({Unescape(match.captured(5)), QRectF(topLeft, bottomRight)});
    }
    return pages;
}

QString PdfPageText(const QString &pdf, int page) {
    return CleanOutput(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
}

std::vector<PdfImageUse> PdfImages(const QString &pdf) {
    // Every column is one word: page num type width height color comp bpc
    // enc interp object ID x-ppi y-ppi size ratio.
    const QStringList lines =
        CleanOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<PdfImageUse> images;
    // Starting at 2 skips the header line and the dashed line.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList row = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (row.size() < 11) {
            ADD_FAILURE() << "pdfimages row: " << lines[i].toStdString();
            continue;
        }
        // Columns 0, 2, 3, 4 and 10 are page, type, width, height and object.
        images.push_back({row[0].toInt(), row[2], row[3].toInt(), row[4].toInt(), row[10].toInt()});
    }
    return images;
}

std::vector<PdfFont> PdfFonts(const QString &pdf) {
    std::vector<PdfFont> fonts;
    for (const QStringList &row : TableRows(CleanOutput(QStringLiteral("pdffonts"), {pdf})))
        fonts.push_back({row[0], row[3] == QStringLiteral("yes")});
    return fonts;
}

std::vector<std::pair<QString, QString>> PdfInfoFields(const QString &pdf) {
    std::vector<std::pair<QString, QString>> fields;
    for (const QString &line :
         CleanOutput(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The line is split at the first colon only, so values containing colons, such as dates,
        // stay whole; a line with no colon, or one that starts with a colon, is skipped.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            fields.emplace_back(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

std::vector<QImage> PdfPagePictures(const QString &pdf, int pages, int dpi, const QString &keptPrefix) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pagina"));
    const ToolRun png = RunTool(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf, prefix});
    EXPECT_EQ(0, png.ExitCode) << png.Err.toStdString();
    if (!keptPrefix.isEmpty())
        QDir().mkpath(QFileInfo(keptPrefix).path());
    std::vector<QImage> pictures;
    for (int page = 1; page <= pages; ++page) {
        // The file names are built as prefix-N.png for N from 1 to pages.
        const QString file = prefix + QStringLiteral("-%1.png").arg(page);
        if (!keptPrefix.isEmpty()) {
            const QString kept = keptPrefix + QStringLiteral("-%1.png").arg(page);
            // The old copy is removed first because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(kept);
            QFile::copy(file, kept);
        }
        // Each image is loaded while the temporary folder still exists; the folder and its PNGs
        // are removed when dir is destroyed on return.
        pictures.emplace_back(file);
    }
    return pictures;
}

std::vector<double> PdfRuleRows(const QImage &page, double dpi, double leftMm, double rightMm) {
    std::vector<double> rows;
    // The band is shrunk by 1 mm on each side and converted to pixels; at 300 dpi with 20 and 190
    // mm, left is 21/25.4*300 ≈ 248 and right is 189/25.4*300 ≈ 2232.
    const int left = qRound((leftMm + 1) / 25.4 * dpi);
    const int right = qRound((rightMm - 1) / 25.4 * dpi);
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = left; x < right; ++x)
            dark += qGray(page.pixel(x, y)) < 160;
        // A row counts as a rule when more than 95% of the band is darker than gray 160; its y is
        // returned in points, so row 300 at 300 dpi gives 72.
        if (dark > (right - left) * 95 / 100)
            rows.push_back(y * 72.0 / dpi);
    }
    return rows;
}
