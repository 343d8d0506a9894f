// Draws the two demonstration answer sheets: grey 8-bit, 200 dpi with the
// density stored in the JFIF header, rows of short vertical strokes in five
// intervals, each interval ending with a time-mark hyphen. The drawing is
// deterministic, so the same program always gives the same sheets.

#include <cstdint>
#include <cstdio>
#include <random>

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPen>
#include <QString>

namespace {

constexpr int kWidth = 1687;
constexpr int kHeight = 2511;
constexpr double kDpi = 200.0;
constexpr int kIntervals = 5;
constexpr int kRowsPerInterval = 3;

double Mm(double millimetres) { return millimetres * kDpi / 25.4; }

// Uniform in [lo, hi) from the standard-defined mt19937 sequence, without
// the library distributions, whose output differs between implementations.
class Random {
public:
    explicit Random(std::uint32_t seed) : FEngine(seed) {}
    double Between(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(FEngine()) / 4294967296.0); }

private:
    std::mt19937 FEngine;
};

QImage DrawSheet(std::uint32_t seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    Random random(seed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(40, 40, 40));
    pen.setWidthF(Mm(0.45));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);

    const double left = Mm(18.0);
    const double right = kWidth - Mm(18.0);
    double top = Mm(35.0);
    for (int interval = 0; interval < kIntervals; ++interval) {
        for (int row = 0; row < kRowsPerInterval; ++row) {
            const double baseline = top + Mm(random.Between(-0.8, 0.8));
            const double rowEnd = row + 1 < kRowsPerInterval ? right : right - Mm(random.Between(20.0, 60.0));
            double x = left + Mm(random.Between(0.0, 3.0));
            while (x < rowEnd) {
                const double height = Mm(random.Between(6.0, 8.0));
                const double slant = Mm(random.Between(-0.7, 0.7));
                const double lift = Mm(random.Between(-0.5, 0.5));
                painter.drawLine(QPointF(x, baseline + lift), QPointF(x + slant, baseline + lift - height));
                x += Mm(random.Between(2.4, 3.4));
            }
            if (row + 1 == kRowsPerInterval) {
                // The time mark: a short horizontal stroke after the last stroke of the interval.
                const double y = baseline - Mm(3.5);
                const double start = x + Mm(1.5);
                painter.drawLine(QPointF(start, y), QPointF(start + Mm(5.0), y + Mm(random.Between(-0.3, 0.3))));
            }
            top += Mm(random.Between(17.0, 18.0));
        }
    }
    painter.end();

    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int dotsPerMetre = qRound(kDpi / 0.0254);
    grey.setDotsPerMeterX(dotsPerMetre);
    grey.setDotsPerMeterY(dotsPerMetre);
    return grey;
}

bool Save(const QImage &image, const QString &path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool ok = Save(DrawSheet(136417), folder.filePath(QStringLiteral("F0136417 - S00001.jpg"))) &&
                    Save(DrawSheet(11452), folder.filePath(QStringLiteral("F0011452 - S00001.jpg")));
    return ok ? 0 : 1;
}
