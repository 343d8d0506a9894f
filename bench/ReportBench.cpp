
/*
 * Times laying out and saving a report of about four pages through ReportPages, with no services
 * or dialogs involved. Relatorio fills a fresh ReportPages with margins, header and footer rows,
 * two page images, the performance chart and eighteen sections of grouped lines and paragraphs.
 * The benchmark then sets the document info and saves to one temporary file. The page count and
 * file size come from the last iteration, and a file over the limit marks the run as failed.
 */
#include <benchmark/benchmark.h>

#include <QChart>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Domain/Model/TResultadoAvaliacao.h"
#include "UI/Relatorio/GraficoRendimento.h"
#include "UI/Relatorio/ReportPages.h"

namespace {

constexpr qint64 kLimiteDeBytes = 1024 * 1024;

// A solid-colour ARGB32 image of the given size, so the page images need no file to read.
QImage Logo(const QSize &size, const QColor &color) {
    QImage logo(size, QImage::Format_ARGB32);
    logo.fill(color);
    return logo;
}

// A four-page document as the evaluation report makes it: header and footer
// with two logos on every page, the chart, and sections of grouped lines
// followed by justified paragraphs.
void Relatorio(ReportPages &pages, const QImage &logoA, const QImage &logoB,
               const TResultadoAvaliacao &resultado) {
    ReportFont titulo;
    titulo.PointSize = 16;
    titulo.Bold = true;
    pages.SetPageMargins(QMarginsF(10, 5, 5, 10));
    pages.AddHeaderRow({{.Align = ReportAlign::Center,
                         .Runs = {{QStringLiteral("RESULTADO DA AVALIAÇÃO"), titulo}}}});
    pages.AddHeaderRow({{.Runs = {{QStringLiteral("Folha: 000012-0000345"), ReportFont()}}}});
    pages.AddHeaderRule();
    pages.AddFooterRule();
    pages.AddFooterRow({{.Runs = {{QStringLiteral("Wumo 1.0.0.0"), ReportFont()}}},
                        {.Align = ReportAlign::Right,
                         .Runs = {{QStringLiteral("%d/%d"), ReportFont(), true}}}});
    pages.AddPageImage(logoA, QRectF(10, 7, 45, 12));
    pages.AddPageImage(logoB, QRectF(176, 5, 29, 16));

    // The chart is made without a legend and rendered once per report at 407 x 280 pixels; the
    // second size keeps that aspect ratio, 70 wide by 70 * 280 / 407, about 48.2 high.
    const auto chart = CriarGraficoRendimento(TLegendaGrafico::Nenhuma);
    PreencherGraficoRendimento(*chart, resultado);
    const QImage grafico =
        RenderizarGrafico(*chart, QSize(407, 280), QSizeF(70, 70.0 * 280 / 407), 300);

    const QString texto = QStringLiteral(
        "O traçado revela um ritmo de trabalho constante ao longo dos cinco tempos, com pequenas "
        "oscilações que não chegam a caracterizar instabilidade, e a distribuição dos palos "
        "mostra organização e respeito às margens. ");
    // Each paragraph repeats texto secao % 4 + 2 times: section 1 gets 3 copies, 2 gets 4, 3 gets
    // 5 and 4 gets 2, giving paragraphs of uneven length.
    for (int secao = 1; secao <= 18; ++secao) {
        // The three heading lines sit in one group at stepped left margins 10, 15 and 20; the
        // paragraph after EndGroup is outside it.
        pages.BeginGroup();
        pages.SetLeftMargin(10);
        pages.DrawText(QStringLiteral("%1. Característica").arg(secao));
        pages.SetLeftMargin(15);
        pages.DrawText(QStringLiteral("QUANTITATIVO - Médio"));
        pages.SetLeftMargin(20);
        pages.DrawText(QStringLiteral("[1º T = 112] + [2º T = 125] + [3º T = 131] = 368"),
                       ReportAlign::Justify);
        pages.EndGroup();
        pages.DrawText(texto.repeated(secao % 4 + 2), ReportAlign::Justify);
        pages.NewHalfLine();
        // The chart is drawn once per report, after the third section only.
        if (secao == 3)
            pages.DrawImage(grafico, 60, 70);
    }
}

void BM_RelatorioDeQuatroPaginas(benchmark::State &state) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("relatorio.pdf"));
    const QImage logoA = Logo(QSize(250, 65), QColor(0x00, 0x55, 0x99));
    const QImage logoB = Logo(QSize(137, 77), QColor(0xC0, 0x60, 0x00));
    // Interval t gets productivity 100 + 7t: 107, 114, 121 and so on up to kTempos.
    TResultadoAvaliacao resultado;
    for (int tempo = 1; tempo <= TResultadoAvaliacao::kTempos; ++tempo)
        resultado.SetProdutividade(tempo, 100 + 7 * tempo);
    int paginas = 0;
    for (auto _ : state) {
        // A fresh ReportPages each iteration, so every run lays the document out from scratch and
        // no pages carry over.
        ReportPages pages;
        Relatorio(pages, logoA, logoB, resultado);
        pages.SetInfo({QStringLiteral("Avaliação"), QStringLiteral("Autora"),
                       QStringLiteral("Relatório"), QStringLiteral("Wumo")});
        // Each iteration overwrites the same file, and the page count kept is the last
        // iteration's.
        pages.Save(arquivo);
        paginas = pages.PageCount();
    }
    // The size is read once after the loop, from the file the last iteration saved.
    const qint64 bytes = QFileInfo(arquivo).size();
    state.counters["paginas"] = paginas;
    state.counters["bytes"] = static_cast<double>(bytes);
    if (bytes > kLimiteDeBytes)
        state.SkipWithError("the report is larger than 1 MB");
}
BENCHMARK(BM_RelatorioDeQuatroPaginas)->Unit(benchmark::kMillisecond);

} // namespace
