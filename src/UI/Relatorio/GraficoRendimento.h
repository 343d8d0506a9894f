#pragma once

#include <memory>

#include <QImage>
#include <QSize>
#include <QSizeF>

class QChart;
class TResultadoAvaliacao;

// The productivity chart of steps 4 and 5 and of the report: a line through the
// strokes counted in each of the five intervals, with circle points and the
// values written over them, on fixed axes ("Tempos" 0 to 6, "Número de
// Palos" 0 to 300) over a white background. A title set on the chart is
// drawn in bold 10 pt black.

// Where the chart shows its legend.
enum class TLegendaGrafico {
    Nenhuma,
    // Below the plot, listing the five values.
    ValoresAbaixo,
};

// A new chart without points; the caller owns it (a QChartView takes it over
// with setChart).
std::unique_ptr<QChart> CriarGraficoRendimento(TLegendaGrafico legenda);

// Replaces the chart's points by (i, productivity of interval i), i = 1 to 5.
// The chart must come from CriarGraficoRendimento.
void PreencherGraficoRendimento(QChart &chart, const TResultadoAvaliacao &resultado);

// Draws the chart as a view of `layout` pixels shows it, scaled to fill an
// image of `tamanhoMm` at `dpi` (the image carries that density). The chart
// must not be shown in a view meanwhile: it is resized to `layout`.
QImage RenderizarGrafico(QChart &chart, const QSize &layout, const QSizeF &tamanhoMm, int dpi);
