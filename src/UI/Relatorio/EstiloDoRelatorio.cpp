/*
 * Builds the report's font description from size, weight, slant and colour, always in the Carlito
 * family.
 */
#include "UI/Relatorio/EstiloDoRelatorio.h"

ReportFont FonteDoRelatorio(double pontos, bool negrito, bool italico, const QColor &cor) {
    ReportFont fonte;
    fonte.Family = QStringLiteral("Carlito");
    fonte.PointSize = pontos;
    fonte.Bold = negrito;
    fonte.Italic = italico;
    fonte.Color = cor;
    return fonte;
}
