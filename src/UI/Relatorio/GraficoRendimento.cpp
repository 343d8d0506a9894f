/*
 * Builds, fills and draws the productivity chart. CriarGraficoRendimento adds a line series and
 * then a scatter series, in that order, on fixed axes. PreencherGraficoRendimento finds them again
 * by that position through SeriesDo and writes the same points into both. RenderizarGrafico lends
 * the chart to a temporary scene and paints it into an image whose size is given in millimetres at
 * a density.
 */
#include "UI/Relatorio/GraficoRendimento.h"

#include <cmath>
#include <initializer_list>

#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TResultadoAvaliacao.h"

namespace {

// Converts millimetres and dpi into pixels and into dots per metre.
constexpr double kMmPorPolegada = 25.4;
const QColor kCorDaLinha(0x00, 0x00, 0xA0);

// `intervalos` divisions need one more tick. Six intervals over 0 to 300 give seven ticks, at 0,
// 50, …, 300. Over 0 to 6 they give one tick per integer. The labels print as integers.
QValueAxis *CriarEixo(const QString &titulo, int maximo, int intervalos) {
    auto *eixo = new QValueAxis;
    eixo->setTitleText(titulo);
    eixo->setRange(0, maximo);
    eixo->setTickCount(intervalos + 1);
    eixo->setLabelFormat(QStringLiteral("%d"));
    eixo->setGridLineColor(QColor(0xD0, 0xD0, 0xD0));
    return eixo;
}

// The line, and the circles that carry the values over the points: the
// values of a scatter series sit above its markers, where those of a line
// series would cover its points.
struct Series {
    QLineSeries *Linha;
    QScatterSeries *Pontos;
};

// Relies on the order in which CriarGraficoRendimento adds the series. Any other chart, or one
// with a series added or removed, fails the assertion.
Series SeriesDo(QChart &chart) {
    const auto series = chart.series();
    Series s{nullptr, nullptr};
    if (series.size() == 2) {
        s.Linha = qobject_cast<QLineSeries *>(series[0]);
        s.Pontos = qobject_cast<QScatterSeries *>(series[1]);
    }
    WUMO_ASSERT(s.Linha != nullptr && s.Pontos != nullptr,
                QStringLiteral("O gráfico de rendimento não tem suas séries."));
    return s;
}

// The legend's label: the five counts in interval order.
QString TextoDaLegenda(const TResultadoAvaliacao &resultado) {
    // With counts 120, 130, 140, 150 and 160 this gives "1º: 120 · 2º: 130 · 3º: 140 · 4º: 150 ·
    // 5º: 160".
    QStringList valores;
    for (int tempo = 1; tempo <= TResultadoAvaliacao::kTempos; ++tempo)
        valores << QStringLiteral("%1º: %2").arg(tempo).arg(resultado.GetProdutividade(tempo));
    return valores.join(QStringLiteral(" · "));
}

} // namespace

std::unique_ptr<QChart> CriarGraficoRendimento(TLegendaGrafico legenda) {
    auto chart = std::make_unique<QChart>();
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    QFont fonteDoTitulo = chart->titleFont();
    fonteDoTitulo.setBold(true);
    fonteDoTitulo.setPointSize(10);
    chart->setTitleFont(fonteDoTitulo);
    chart->setTitleBrush(Qt::black);

    // The line and the circle outlines share one pen, and the brush fills the circles in the same
    // colour, so the points read as part of the line.
    QPen caneta(kCorDaLinha);
    caneta.setWidthF(2);
    auto *linha = new QLineSeries;
    linha->setPen(caneta);
    auto *pontos = new QScatterSeries;
    pontos->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    pontos->setMarkerSize(7);
    pontos->setPen(caneta);
    pontos->setBrush(kCorDaLinha);
    pontos->setPointLabelsVisible(true);
    // Each label shows only the y value, the stroke count. With clipping off, a label near the top
    // of the axis is still drawn outside the plot area.
    pontos->setPointLabelsFormat(QStringLiteral("@yPoint"));
    pontos->setPointLabelsColor(Qt::black);
    pontos->setPointLabelsClipping(false);
    chart->addSeries(linha);
    chart->addSeries(pontos);

    QValueAxis *tempos = CriarEixo(QStringLiteral("Tempos"), 6, 6);
    QValueAxis *palos = CriarEixo(QStringLiteral("Número de Palos"), 300, 6);
    chart->addAxis(tempos, Qt::AlignBottom);
    chart->addAxis(palos, Qt::AlignLeft);
    // Both series are attached to both axes, so the circles land on the same coordinates as the
    // line's points.
    for (QXYSeries *serie : std::initializer_list<QXYSeries *>{linha, pontos}) {
        serie->attachAxis(tempos);
        serie->attachAxis(palos);
    }

    // The legend shows only for ValoresAbaixo. The scatter's marker is hidden, so the legend's
    // single entry is the line, whose name PreencherGraficoRendimento sets to the five values.
    chart->legend()->setVisible(legenda == TLegendaGrafico::ValoresAbaixo);
    chart->legend()->setAlignment(Qt::AlignBottom);
    for (QLegendMarker *marcador : chart->legend()->markers(pontos))
        marcador->setVisible(false);
    return chart;
}

void PreencherGraficoRendimento(QChart &chart, const TResultadoAvaliacao &resultado) {
    const Series series = SeriesDo(chart);
    QList<QPointF> pontos;
    for (int tempo = 1; tempo <= TResultadoAvaliacao::kTempos; ++tempo)
        pontos.append(QPointF(tempo, resultado.GetProdutividade(tempo)));
    // replace rather than append, so filling the chart again with another result leaves no earlier
    // points behind.
    series.Linha->replace(pontos);
    series.Pontos->replace(pontos);
    series.Linha->setName(TextoDaLegenda(resultado));
}

// A graphics item belongs to one scene at a time, hence the first assertion; the second keeps the
// scale factors and the pixel size from being zero.
QImage RenderizarGrafico(QChart &chart, const QSize &layout, const QSizeF &tamanhoMm, int dpi) {
    WUMO_ASSERT(chart.scene() == nullptr,
                QStringLiteral("O gráfico a desenhar está sendo mostrado."));
    WUMO_ASSERT(!layout.isEmpty() && !tamanhoMm.isEmpty() && dpi > 0,
                QStringLiteral("Tamanho inválido para desenhar o gráfico."));
    // For example, 160 mm at 300 dpi gives 160 / 25.4 × 300 = 1889.76, rounded to 1890 pixels.
    const QSize pixels(static_cast<int>(std::lround(tamanhoMm.width() / kMmPorPolegada * dpi)),
                       static_cast<int>(std::lround(tamanhoMm.height() / kMmPorPolegada * dpi)));
    QImage imagem(pixels, QImage::Format_RGB32);
    imagem.fill(Qt::white);

    // The chart is removed before this local scene is destroyed, because a QGraphicsScene deletes
    // the items it still holds when it goes.
    QGraphicsScene cena;
    cena.addItem(&chart);
    chart.resize(layout);
    // Activating the layout now places the axes and the plot area at the `layout` size before
    // painting, instead of waiting for a later event.
    chart.layout()->activate();
    {
        // The painter ends at the close of the block, before the chart leaves the scene and before
        // the image's density is changed.
        QPainter pintor(&imagem);
        pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // Maps the whole `layout` area onto the whole image, stretching it. A 600×400 layout drawn
        // into 1890×1181 pixels is scaled by about 3.15 in each direction.
        cena.render(&pintor, QRectF(QPointF(0, 0), pixels), QRectF(QPointF(0, 0), layout),
                    Qt::IgnoreAspectRatio);
    }
    cena.removeItem(&chart);
    // The density is set only now: painting on an image of high density would
    // size the chart's fonts by it on top of the scaling.
    const int pontosPorMetro = static_cast<int>(std::lround(dpi / kMmPorPolegada * 1000));
    imagem.setDotsPerMeterX(pontosPorMetro);
    imagem.setDotsPerMeterY(pontosPorMetro);
    return imagem;
}
