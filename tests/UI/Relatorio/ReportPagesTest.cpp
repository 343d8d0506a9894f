/*
 * Builds one document shaped like the evaluation report once for the whole suite, then checks the
 * saved PDF with the poppler tools. The checks cover the document info and page count, header and
 * footer on every page with the page of the total, and section groups kept on one page. They also
 * cover words inside the margins and between the two rules, logos stored once but drawn on every
 * page, the chart placed after section 3, fonts and file permissions. SetUpTestSuite draws through
 * CabecalhoERodape and Relatorio, sets the info and saves into a temporary folder that lives until
 * TearDownTestSuite; the tests only read FPdf, FPageCount and the pictures.
 */
#include "UI/Relatorio/ReportPages.h"

#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include <QChart>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "Domain/Model/TResultadoAvaliacao.h"
#include "ExceptionMessage.h"
#include "FilePermissionsEnforced.h"
#include "PopplerTools.h"
#include "UI/Relatorio/EFalhaAoGravarRelatorio.h"
#include "UI/Relatorio/GraficoRendimento.h"

namespace {

// Colour of the titles and of the identification labels.
const QColor kAzul(0x00, 0x1E, 0x62);
// Horizontal limits in millimetres from the paper's left edge: the 10 mm left margin, and 210 - 5
// = 205 mm from the 5 mm right margin set in CabecalhoERodape.
constexpr double kEsquerda = 10;
constexpr double kDireita = 205; // paper width - right margin
constexpr double kTolerancia = 0.5; // points

// A ReportFont of the given size and style, black unless another colour is given.
ReportFont Fonte(double size, bool bold = false, bool italic = false,
                 const QColor &color = Qt::black) {
    ReportFont font;
    font.PointSize = size;
    font.Bold = bold;
    font.Italic = italic;
    font.Color = color;
    return font;
}

// A logo-like picture: a filled shape with transparent corners.
QImage Logo(const QSize &size, const QColor &color) {
    // The picture is cleared to transparent before painting, so the corners outside the rounded
    // rectangle keep zero alpha.
    QImage logo(size, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    // Corner radius is a third of the height; the white circle is 60% of the height across, set
    // 10% of the width in from the left.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size), size.height() / 3.0, size.height() / 3.0);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(size.width() * 0.1, size.height() * 0.2, size.height() * 0.6,
                               size.height() * 0.6));
    return logo;
}

// A block of sentences repeated to make paragraphs of different lengths; its trailing space keeps
// the copies apart as words.
const QString kLongo = QStringLiteral(
    "O traçado revela um ritmo de trabalho constante ao longo dos cinco tempos, com pequenas "
    "oscilações que não chegam a caracterizar instabilidade. A distribuição dos palos na folha "
    "mostra organização e respeito às margens, e o tamanho dos palos mantém-se dentro do "
    "esperado para a faixa de escolaridade considerada. ");

// Header and footer of the report: the two centred titles, the date at the
// right and the sheet at the left over a rule; a rule over the version, the
// generation time and the page of the total.
void CabecalhoERodape(ReportPages &pages, const QImage &logoA, const QImage &logoB) {
    // QMarginsF takes left, top, right and bottom, so the margins are 10, 5, 5 and 10 mm, and the
    // body ends at 297 - 10 = 287 mm.
    pages.SetPageMargins(QMarginsF(10, 5, 5, 10));
    const ReportFont titulo = Fonte(16, true, false, kAzul);
    pages.AddHeaderRow({{.Align = ReportAlign::Center,
                         .Runs = {{QStringLiteral("RESULTADO DA AVALIAÇÃO"), titulo}}}});
    pages.AddHeaderRow(
        {{.Align = ReportAlign::Center, .Runs = {{QStringLiteral("TESTE PALOGRÁFICO"), titulo}}}});
    pages.AddHeaderRow({{.Align = ReportAlign::Right,
                         .Runs = {{QStringLiteral("Data: 12/12/2026"), Fonte(10)}}}});
    pages.AddHeaderRow({{.Runs = {{QStringLiteral("Folha: 000012-0000345"), Fonte(10)}}}});
    pages.AddHeaderRule();
    pages.AddFooterRule();
    pages.AddFooterRow({{.Runs = {{QStringLiteral("Wumo 1.0.0.0"), Fonte(10)}}},
                        {.Align = ReportAlign::Center,
                         .Runs = {{QStringLiteral("12/12/2026 22:07"), Fonte(10)}}},
                        {.Align = ReportAlign::Right,
                         .Runs = {{QStringLiteral("%d/%d"), Fonte(10), true}}}});
    // Logo boxes in millimetres: the first at the left margin, the second against the right
    // margin, 210 - 5 - 29 = 176 mm from the left edge.
    pages.AddPageImage(logoA, QRectF(10, 7, 45, 12));
    pages.AddPageImage(logoB, QRectF(210 - 5 - 29, 5, 29, 16));
}

// The label is blue and ends in a space, so a label and its black value read as one phrase, such
// as "Idade: 34 anos".
ReportRun Rotulo(const QString &text) { return {text + QLatin1Char(' '), Fonte(10, false, false, kAzul)}; }
ReportRun Valor(const QString &text) { return {text, Fonte(10)}; }

// A document shaped like the evaluation report, three to four pages long:
// identification items at fixed positions (long values wrapping), a
// justified italic note, numbered sections whose title, classification and
// formula form a group, long interpretation paragraphs, and the chart.
void Relatorio(ReportPages &pages, const QImage &logoA, const QImage &logoB, const QImage &grafico) {
    CabecalhoERodape(pages, logoA, logoB);
    // A value long enough to wrap inside its cell.
    pages.DrawRow({{.Runs = {Rotulo(QStringLiteral("Nome do Avaliado:")),
                             Valor(QStringLiteral("Maria da Conceição Albuquerque de Vasconcelos "
                                                  "Cavalcanti Bezerra de Menezes Sampaio "
                                                  "Guimarães Figueiredo"))}}});
    // Four cells in one row, the later three starting 45, 90 and 150 mm from the paper's left
    // edge.
    pages.DrawRow({{.Runs = {Rotulo(QStringLiteral("Idade:")), Valor(QStringLiteral("34 anos"))}},
                   {.Left = 45, .Runs = {Rotulo(QStringLiteral("Sexo:")), Valor(QStringLiteral("Indefinido"))}},
                   {.Left = 90, .Runs = {Rotulo(QStringLiteral("CPF:")), Valor(QStringLiteral("123.456.789-09"))}},
                   {.Left = 150,
                    .Runs = {Rotulo(QStringLiteral("Naturalidade:")),
                             Valor(QStringLiteral("São José dos Campos do Norte"))}}});
    pages.DrawRow({{.Runs = {Rotulo(QStringLiteral("Motivo da Avaliação:")),
                             Valor(QStringLiteral("Identificador") + QString(150, QLatin1Char('X')))}}});
    pages.NewLine();
    pages.DrawRule();

    pages.SetFont(Fonte(8, false, true));
    pages.DrawText(kLongo + kLongo, ReportAlign::Justify);
    pages.DrawText(QStringLiteral("“") + kLongo + QStringLiteral("” (Manual, 2000, p. 1)"),
                   ReportAlign::Justify);
    pages.NewHalfLine();
    pages.DrawRule();

    // Fourteen sections; only the title, classification and formula are grouped, and the paragraph
    // after them may break across pages.
    for (int s = 1; s <= 14; ++s) {
        // Two-digit numbers such as "01" keep "Seção01" from being found inside "Seção10" or
        // "Seção11".
        const QString numero = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
        pages.BeginGroup();
        pages.SetLeftMargin(kEsquerda);
        pages.SetFont(Fonte(10, true, false, kAzul));
        pages.DrawText(QStringLiteral("Seção%1. Característica (TB%1)").arg(numero));
        pages.SetLeftMargin(15);
        pages.SetFont(Fonte(10));
        pages.DrawText(QStringLiteral("QUANTITATIVO - Médio"));
        pages.NewHalfLine();
        pages.SetLeftMargin(20);
        // Carriage returns split the formula into three lines, which justification must keep
        // apart; the section test checks that "Maiores" and "Menores" never share a line.
        pages.DrawText(QStringLiteral("Maiores palos de cada tempo   [1º T = 12,5] + [2º T = 11,0] = 23,5\r"
                                      "Menores palos de cada tempo  [1º T = 4,5] + [2º T = 5,0] = 9,5\r"
                                      "Fórmula%1 = 16,5")
                           .arg(numero),
                       ReportAlign::Justify);
        pages.NewHalfLine();
        pages.EndGroup();
        pages.SetFont(Fonte(8));
        // s % 3 + 1 gives 2, 3 and 1 copies for sections 1, 2 and 3 and then repeats, so groups
        // meet the page end at different points.
        pages.DrawText(kLongo.repeated(s % 3 + 1), ReportAlign::Justify);
        pages.NewHalfLine();
        if (s == 3) {
            // The chart is drawn once, after section 3's paragraph; the logo test expects it on
            // the page of Seção04.
            pages.DrawImage(grafico, 60, 70);
            pages.NewHalfLine();
        }
    }
}

// Five productivity counts go into a result and the chart is rendered from it, 70 mm wide and 70 ×
// 280 / 407 ≈ 48.2 mm high, keeping the same 407 to 280 proportions as the pixel size.
QImage Grafico() {
    TResultadoAvaliacao resultado;
    const int contagens[] = {112, 125, 131, 120, 138};
    for (int tempo = 1; tempo <= 5; ++tempo)
        resultado.SetProdutividade(tempo, contagens[tempo - 1]);
    const auto chart = CriarGraficoRendimento(TLegendaGrafico::Nenhuma);
    PreencherGraficoRendimento(*chart, resultado);
    return RenderizarGrafico(*chart, QSize(407, 280), QSizeF(70, 70.0 * 280 / 407), 300);
}

class ReportPagesTest : public testing::Test {
protected:
    // The document is drawn and saved once here, and every test reads the same file.
    static void SetUpTestSuite() {
        FDir = std::make_unique<QTemporaryDir>();
        FPdf = FDir->filePath(QStringLiteral("relatório.pdf"));
        FLogoA = Logo(QSize(250, 65), QColor(0x00, 0x55, 0x99));
        FLogoB = Logo(QSize(137, 77), QColor(0xC0, 0x60, 0x00));
        FGrafico = Grafico();
        ReportPages pages;
        Relatorio(pages, FLogoA, FLogoB, FGrafico);
        pages.SetInfo({QStringLiteral("Avaliação do Lote 000012 da Folha 0000345"),
                       QStringLiteral("Conceição Araújo"),
                       QStringLiteral("Relatório da Avaliação do Teste Palográfico"),
                       QStringLiteral("Wumo – relatórios")});
        pages.Save(FPdf);
        // The page count comes from ReportPages after Save, so the tests can compare what the
        // tools read with what the document counted.
        FPageCount = pages.PageCount();
    }
    // Dropping the folder deletes the PDF after the last test of the suite.
    static void TearDownTestSuite() { FDir.reset(); }

    // Pictures of the pages at 100 dpi, kept for review.
    static std::vector<QImage> PagePictures() {
        // The pictures are also saved as PNG files under a folder given at build time.
        return PdfPagePictures(FPdf, FPageCount, 100, QStringLiteral(WUMO_SCREENSHOT_DIR "/report-pages"));
    }

    static inline std::unique_ptr<QTemporaryDir> FDir;
    static inline QString FPdf;
    static inline QImage FLogoA;
    static inline QImage FLogoB;
    static inline QImage FGrafico;
    static inline int FPageCount = 0;
};

TEST_F(ReportPagesTest, InfoShowsTheFourTextsAndThePageCount) {
    std::map<QString, QString> info;
    for (const auto &[key, value] : PdfInfoFields(FPdf))
        info[key] = value;
    EXPECT_EQ(QStringLiteral("Avaliação do Lote 000012 da Folha 0000345"), info["Title"]);
    EXPECT_EQ(QStringLiteral("Conceição Araújo"), info["Author"]);
    EXPECT_EQ(QStringLiteral("Relatório da Avaliação do Teste Palográfico"), info["Subject"]);
    EXPECT_EQ(QStringLiteral("Wumo – relatórios"), info["Creator"]);
    EXPECT_FALSE(info["CreationDate"].isEmpty());
    // pdfinfo's page count must equal the count the document gave, and the report must fill three
    // or four pages.
    EXPECT_EQ(QString::number(FPageCount), info["Pages"]);
    EXPECT_GE(FPageCount, 3);
    EXPECT_LE(FPageCount, 4);
}

TEST_F(ReportPagesTest, EveryPageRepeatsHeaderAndFooterWithPageOfTotal) {
    for (int page = 1; page <= FPageCount; ++page) {
        const QString text = PdfPageText(FPdf, page);
        // The last text expected is the page of the total, such as "2/4" on page 2 of 4.
        for (const QString &expected :
             {QStringLiteral("RESULTADO DA AVALIAÇÃO"), QStringLiteral("TESTE PALOGRÁFICO"),
              QStringLiteral("Data: 12/12/2026"), QStringLiteral("Folha: 000012-0000345"),
              QStringLiteral("Wumo 1.0.0.0"), QStringLiteral("12/12/2026 22:07"),
              QStringLiteral("%1/%2").arg(page).arg(FPageCount)})
            EXPECT_TRUE(text.contains(expected)) << "page " << page << ": " << expected.toStdString();
    }
}

TEST_F(ReportPagesTest, SectionGroupsAndFormulaLinesStayTogether) {
    // Each marker maps to the last page where its text is found.
    std::map<QString, int> paginas;
    QString todo;
    for (int page = 1; page <= FPageCount; ++page) {
        const QString text = PdfPageText(FPdf, page);
        todo += text;
        for (int s = 1; s <= 14; ++s) {
            const QString numero = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
            for (const QString &marca : {QStringLiteral("Seção") + numero, QStringLiteral("Fórmula") + numero})
                if (text.contains(marca))
                    paginas[marca] = page;
        }
    }
    for (int s = 1; s <= 14; ++s) {
        const QString numero = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(paginas.count(QStringLiteral("Seção") + numero)) << s;
        // A section's title and formula on the same page show that the group was not split.
        EXPECT_EQ(paginas[QStringLiteral("Seção") + numero], paginas[QStringLiteral("Fórmula") + numero])
            << "section " << s;
    }
    // The formula's lines broken by carriage returns stay lines of their own.
    for (const QString &line : todo.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("Maiores palos"))) {
            EXPECT_FALSE(line.contains(QStringLiteral("Menores"))) << line.toStdString();
        }
    }
    // Words read back as they were written: no letters joined into ligatures.
    for (const QString &word : {QStringLiteral("Cavalcanti"), QStringLiteral("Motivo"),
                                QStringLiteral("Identificador"), QStringLiteral("Característica")})
        EXPECT_TRUE(todo.contains(word)) << word.toStdString();
}

TEST_F(ReportPagesTest, WordsStayInsideTheMarginsAndTheBodyBetweenTheRules) {
    // The only words allowed wholly above the header's rule.
    const std::set<QString> cabecalho = {
        QStringLiteral("RESULTADO"), QStringLiteral("DA"),         QStringLiteral("AVALIAÇÃO"),
        QStringLiteral("TESTE"),     QStringLiteral("PALOGRÁFICO"), QStringLiteral("Data:"),
        QStringLiteral("12/12/2026"), QStringLiteral("Folha:"),    QStringLiteral("000012-0000345")};
    const auto pages = PdfWords(FPdf);
    ASSERT_EQ(static_cast<std::size_t>(FPageCount), pages.size());
    const std::vector<QImage> pictures = PagePictures();
    for (int page = 1; page <= FPageCount; ++page) {
        // Footer words for this page; only the page of the total changes from page to page.
        const std::set<QString> rodape = {QStringLiteral("Wumo"), QStringLiteral("1.0.0.0"),
                                          QStringLiteral("12/12/2026"), QStringLiteral("22:07"),
                                          QStringLiteral("%1/%2").arg(page).arg(FPageCount)};
        // Rows of the 100 dpi picture crossed by a dark rule between 10 and 205 mm; the first
        // found is taken as the header's rule and the last as the footer's.
        const std::vector<double> reguas = PdfRuleRows(pictures[static_cast<std::size_t>(page - 1)], 100, kEsquerda, kDireita);
        ASSERT_GE(reguas.size(), 2u) << "page " << page;
        const double topo = reguas.front();
        const double base = reguas.back();
        // The header's rule must lie above 40 mm ≈ 113.4 points and the footer's below 270 mm ≈
        // 765.4 points.
        EXPECT_LT(topo, 40 * kPointsPerMm) << "page " << page;
        EXPECT_GT(base, 270 * kPointsPerMm) << "page " << page;
        int corpo = 0;
        for (const PdfWord &word : pages[static_cast<std::size_t>(page - 1)]) {
            const QRectF &box = word.Box;
            const std::string where = "page " + std::to_string(page) + " " + word.Text.toStdString();
            // Every word stays within 10 and 205 mm across and within 5 and 287 mm down, all with
            // half a point of slack.
            EXPECT_GE(box.left(), kEsquerda * kPointsPerMm - kTolerancia) << where;
            EXPECT_LE(box.right(), kDireita * kPointsPerMm + kTolerancia) << where;
            EXPECT_GE(box.top(), 5 * kPointsPerMm - kTolerancia) << where;
            EXPECT_LE(box.bottom(), 287 * kPointsPerMm + kTolerancia) << where;
            // A word wholly above the top rule must be a header word, one wholly below the bottom
            // rule a footer word, and any other must lie strictly between the rules.
            if (box.bottom() <= topo)
                EXPECT_TRUE(cabecalho.count(word.Text)) << where;
            else if (box.top() >= base)
                EXPECT_TRUE(rodape.count(word.Text)) << where;
            else
                EXPECT_TRUE(box.top() > topo && box.bottom() < base) << where << " crosses a rule";
            // The comparison is true or false, so it adds 1 for each word in the body and 0 for
            // the others.
            corpo += box.top() > topo && box.bottom() < base;
        }
        // More than 50 body words on every page shows no page was left almost empty.
        EXPECT_GT(corpo, 50) << "page " << page;
    }
}

TEST_F(ReportPagesTest, LogosAreStoredOnceAndDrawnOnEveryPage) {
    const auto images = PdfImages(FPdf);
    // A logo is recognised by its pixel size; one object used on every page means the picture is
    // stored once and referred to from each page.
    for (const QImage &logo : {FLogoA, FLogoB}) {
        std::set<int> objects;
        std::set<int> pages;
        for (const PdfImageUse &use : images)
            if (use.Type == QStringLiteral("image") && use.Width == logo.width() &&
                use.Height == logo.height()) {
                objects.insert(use.Object);
                pages.insert(use.Page);
            }
        EXPECT_EQ(1u, objects.size()) << logo.width();
        EXPECT_EQ(static_cast<std::size_t>(FPageCount), pages.size()) << logo.width();
    }
    // The chart follows section 3, on its page or, when it does not fit
    // there, at the top of the next.
    std::vector<int> graficos;
    // The chart is recognised by its pixel size, whatever its row type, and must appear exactly
    // once.
    for (const PdfImageUse &use : images)
        if (use.Width == FGrafico.width() && use.Height == FGrafico.height())
            graficos.push_back(use.Page);
    ASSERT_EQ(1u, graficos.size());
    // The page before the chart's page, or an empty text when the chart is on page 1.
    const QString antes = graficos[0] > 1 ? PdfPageText(FPdf, graficos[0] - 1) : QString();
    const QString pagina = PdfPageText(FPdf, graficos[0]);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Seção04")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Seção03")) || antes.contains(QStringLiteral("Seção03")));
}

TEST_F(ReportPagesTest, OnlyTheNamedFontIsUsedAndItIsEmbedded) {
    const auto fonts = PdfFonts(FPdf);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont &font : fonts) {
        // A name passes if it ends in the expected font or contains it followed by a dash, so
        // styled variants are accepted.
        EXPECT_TRUE(font.Name.endsWith(QStringLiteral("Carlito")) ||
                    font.Name.contains(QStringLiteral("Carlito-")))
            << font.Name.toStdString();
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
    }
}

TEST_F(ReportPagesTest, FileIsReadableByTheUserOnly) {
    // With the current user's flags cleared, only the owner may read and write; group and others
    // get nothing.
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner,
              QFileInfo(FPdf).permissions() &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser));
}

} // namespace
