/*
 * Tests the performance chart: CriarGraficoRendimento builds it, PreencherGraficoRendimento fills
 * it from a result, and RenderizarGrafico draws it to an image. The tests check the series,
 * colours and axes it sets up, the legend text that lists the five values, and the size, density
 * and content of the rendered image. A small TResultadoAvaliacao subclass supplies the five
 * interval counts. Rendered images are saved to the screenshot folder.
 */
#include "UI/Relatorio/GraficoRendimento.h"

#include <array>

#include <gtest/gtest.h>

#include <QChart>
#include <QDir>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "Domain/Model/TResultadoAvaliacao.h"

namespace {

// A result holding the five interval counts.
class Resultado : public TResultadoAvaliacao {
public:
    // Interval numbers run 1 to 5 and map to array indices 0 to 4, so contagens[0] becomes
    // interval 1.
    explicit Resultado(const std::array<int, 5> &contagens) {
        for (int tempo = 1; tempo <= 5; ++tempo)
            SetProdutividade(tempo, contagens[static_cast<std::size_t>(tempo - 1)]);
    }
};

// Bottom alignment selects the horizontal axes and any other alignment the vertical ones; the
// result is null unless exactly one axis lies in that direction and it is a QValueAxis.
QValueAxis *Eixo(const QChart &chart, Qt::Alignment alignment) {
    const auto axes = chart.axes(alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    return axes.size() == 1 ? qobject_cast<QValueAxis *>(axes.first()) : nullptr;
}

TEST(GraficoRendimento, ShowsTheFiveCountsOnFixedAxes) {
    const auto chart = CriarGraficoRendimento(TLegendaGrafico::Nenhuma);
    PreencherGraficoRendimento(*chart, Resultado({80, 95, 0, 120, 350}));
    // A second result replaces the points.
    PreencherGraficoRendimento(*chart, Resultado({112, 125, 131, 0, 138}));
    // The line, and the circles with the values over them.
    ASSERT_EQ(2, chart->series().size());
    const auto *linha = qobject_cast<QLineSeries *>(chart->series()[0]);
    const auto *pontos = qobject_cast<QScatterSeries *>(chart->series()[1]);
    ASSERT_NE(nullptr, linha);
    ASSERT_NE(nullptr, pontos);
    // Only the second result's counts appear, with x as the interval number, and a zero count
    // still gives a point.
    const QList<QPointF> expected = {{1, 112}, {2, 125}, {3, 131}, {4, 0}, {5, 138}};
    EXPECT_EQ(expected, linha->points());
    EXPECT_EQ(expected, pontos->points());
    EXPECT_EQ(QColor(0x00, 0x00, 0xA0), linha->color());
    EXPECT_EQ(QColor(0x00, 0x00, 0xA0), pontos->color());
    EXPECT_EQ(QScatterSeries::MarkerShapeCircle, pontos->markerShape());
    EXPECT_TRUE(pontos->pointLabelsVisible());
    EXPECT_EQ(QStringLiteral("@yPoint"), pontos->pointLabelsFormat());

    // The expected maxima do not depend on the counts, even though the first fill had a 350 above
    // the vertical maximum of 300; the horizontal axis runs to 6, one past the last interval.
    const struct {
        Qt::Alignment alignment;
        const char *title;
        double max;
    } axes[] = {{Qt::AlignBottom, "Tempos", 6}, {Qt::AlignLeft, "Número de Palos", 300}};
    for (const auto &a : axes) {
        const QValueAxis *eixo = Eixo(*chart, a.alignment);
        ASSERT_NE(nullptr, eixo) << a.title;
        EXPECT_EQ(QString::fromUtf8(a.title), eixo->titleText());
        EXPECT_EQ(0, eixo->min()) << a.title;
        EXPECT_EQ(a.max, eixo->max()) << a.title;
    }
    EXPECT_FALSE(chart->legend()->isVisible());
    EXPECT_EQ(QString(), chart->title());
}

TEST(GraficoRendimento, LegendBelowListsTheValues) {
    const auto chart = CriarGraficoRendimento(TLegendaGrafico::ValoresAbaixo);
    PreencherGraficoRendimento(*chart, Resultado({112, 125, 131, 0, 138}));
    EXPECT_TRUE(chart->legend()->isVisible());
    EXPECT_EQ(Qt::AlignBottom, chart->legend()->alignment());
    // Only the line has a marker in the legend; markers take their
    // visibility when the chart is laid out.
    int visiveis = 0;
    // The marker count must come after this call, because the markers only become visible or
    // hidden once the chart is laid out.
    RenderizarGrafico(*chart, QSize(407, 280), QSizeF(70, 48), 96);
    for (const QLegendMarker *marcador : chart->legend()->markers())
        visiveis += marcador->isVisible();
    EXPECT_EQ(1, visiveis);
    // The line series' name is the legend text: each interval written as an ordinal with its
    // count, joined by middle dots.
    EXPECT_EQ(QStringLiteral("1º: 112 · 2º: 125 · 3º: 131 · 4º: 0 · 5º: 138"),
              chart->series().first()->name());
}

// The line is drawn: some pixels carry its colour.
int PixelsDaLinha(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The loose thresholds around the line colour (0, 0, 160) also accept blended pixels
            // at the line's edges.
            count += c.blue() > 120 && c.red() < 60 && c.green() < 60;
        }
    return count;
}

TEST(GraficoRendimento, RendersAtTheSizeAndDensityAsked) {
    const struct {
        TLegendaGrafico legenda;
        const char *title;
        const char *file;
    } cases[] = {{TLegendaGrafico::Nenhuma, "", "grafico-relatorio.png"},
                 {TLegendaGrafico::ValoresAbaixo, "", "grafico-passo4.png"},
                 {TLegendaGrafico::Nenhuma, "Ritmo crescente", "grafico-passo5.png"}};
    // mkpath creates the folder and any missing parents; the saved images are kept for viewing and
    // are not compared.
    QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR));
    for (const auto &c : cases) {
        const auto chart = CriarGraficoRendimento(c.legenda);
        chart->setTitle(QString::fromUtf8(c.title));
        PreencherGraficoRendimento(*chart, Resultado({112, 125, 131, 120, 138}));
        const QImage image = RenderizarGrafico(*chart, QSize(407, 280), QSizeF(70, 48.16), 300);
        // At 300 dpi, 70 mm is 70/25.4*300 ≈ 826.8, which gives 827 pixels, and 48.16 mm is ≈
        // 568.8, which gives 569; 11811 dots per metre is 300 dpi.
        EXPECT_EQ(QSize(827, 569), image.size()) << c.file;
        EXPECT_EQ(11811, image.dotsPerMeterX()) << c.file;
        EXPECT_EQ(QColor(Qt::white), image.pixelColor(2, 2)) << c.file;
        EXPECT_GT(PixelsDaLinha(image), 2000) << c.file;
        // Rendering must not leave the chart attached to a scene.
        EXPECT_EQ(nullptr, chart->scene()) << c.file;
        image.save(QStringLiteral(WUMO_SCREENSHOT_DIR "/") + QString::fromLatin1(c.file));
    }
}

} // namespace
