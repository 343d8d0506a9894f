/*
 * Writes the result part of the evaluation report onto a ReportPages. The sections are numbered 01
 * to 18 and always come in the same order. Imprimir fills each section's formula with values read
 * from TResultadoAvaliacao and passes it to a section helper. Each helper prints through
 * ImprimirTitulo, ImprimirLinhaRecuada and ImprimirParagrafo, and those three set the left margin
 * and font before every DrawText. They must do so because the pages keep the margin and font left
 * by the previous call. BeginGroup/EndGroup mark the lines that must stay on one page. Section 03
 * fills and renders the shared chart, and section 18 takes its layout from the evaluation's hook
 * analysis type.
 */
#include "UI/Relatorio/TSecoesDoRelatorio.h"

#include <array>

#include <QChart>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TLaudoQualitativo.h"
#include "Domain/Model/TLaudoQualitativoItemMultiplaEscolha.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "UI/Comum/FormatarUmDecimal.h"
#include "UI/Relatorio/EstiloDoRelatorio.h"
#include "UI/Relatorio/GraficoRendimento.h"
#include "UI/Relatorio/ReportPages.h"

namespace {

// Where the lines under a title and the paragraphs start, in mm.
constexpr double kRecuoDaLinha = 15;
constexpr double kRecuoDoParagrafo = 20;
// Titles, indented lines and formulas use size 10, laudo texts use 8, and the chart's qualitative
// text uses 9.
constexpr double kTamanhoDoTexto = 8;
constexpr double kTamanhoDaFormula = 10;
constexpr double kTamanhoDoTextoDoGrafico = 9;

// The chart is laid out as a 407 x 280 px view and printed 70 mm wide from
// 60 mm, at 300 dpi.
const QSize kLayoutDoGrafico(407, 280);
constexpr double kLarguraDoGrafico = 70;
constexpr double kEsquerdaDoGrafico = 60;
constexpr int kDpiDoGrafico = 300;

// Indexed by the subgroup's enum value, so these names must stay in the enumeration's order.
const std::array<const char *, kSubGrupoClassificacaoCount> kTitulosDosSubGrupos{
    "Não se aplica",     "Total",         "Superior Esquerdo", "Superior Direito",
    "Inferior Esquerdo", "Inferior Direito", "Tempo 1",        "Tempo 2",
    "Tempo 3",           "Tempo 4",       "Tempo 5"};

QString TituloDoSubGrupo(TSubGrupoClassificacao subGrupo) {
    // at() throws for a value past the array's end instead of reading beyond it.
    return QString::fromUtf8(kTitulosDosSubGrupos.at(subGrupo));
}

// Whether any hook subgroup was classified: without one the laudo has no
// hook entry to ask for.
bool AlgumGanchoClassificado(const TLaudoQuantitativo &laudo) {
    // Starts at sgcGanchoTotal, so it covers the total, the four positions and the five times, and
    // it skips the entries before it. The first non-null classification is enough.
    for (int s = sgcGanchoTotal; s < kSubGrupoClassificacaoCount; ++s)
        if (laudo.GetClassificacoesGanchos(static_cast<TSubGrupoClassificacao>(s)) != nullptr)
            return true;
    return false;
}

// A formula of several lines, each on a line of its own.
QString Linhas(std::initializer_list<QString> linhas) {
    // Three formulas a, b, c give "a\rb\rc"; an empty list gives an empty string.
    return QStringList(linhas).join(QLatin1Char('\r'));
}

} // namespace

// Only references are kept, so pages, evaluation, result, laudos and chart must outlive Imprimir.
// The locale is held by value.
TSecoesDoRelatorio::TSecoesDoRelatorio(ReportPages &pages, const TAvaliacao &avaliacao,
                                       const TResultadoAvaliacao &resultado,
                                       const TLaudoQuantitativo &laudoQuantitativo,
                                       const TLaudoQualitativo &laudoQualitativo, QChart &grafico,
                                       const QLocale &locale)
    : FPages(pages), FAvaliacao(avaliacao), FResultado(resultado), FLaudoQuantitativo(laudoQuantitativo),
      FLaudoQualitativo(laudoQualitativo), FGrafico(grafico), FLocale(locale) {}

QString TSecoesDoRelatorio::D(double valor) const { return FormatarUmDecimal(valor, FLocale); }

QString TSecoesDoRelatorio::I(int valor) { return QString::number(valor); }

// Goes back to the page's left margin because the previous line or paragraph left it at 15 or 20
// mm. Titles are bold and in the report colour.
void TSecoesDoRelatorio::ImprimirTitulo(const QString &texto) {
    FPages.SetLeftMargin(FPages.PageMargins().left());
    FPages.SetFont(FonteDoRelatorio(kTamanhoDaFormula, true, false, kCorDoRelatorio));
    FPages.DrawText(texto);
}

// A legacy region table, or a hooks section with no hook subgroup classified, gets a bare title.
// Otherwise the classification's table code follows in parentheses. In that second case a missing
// classification for the variable stops at the assertion.
void TSecoesDoRelatorio::ImprimirTituloQuantitativo(const QString &titulo, TVariavel variavel) {
    if (FAvaliacao.TabelaRegiao() == rgLegado ||
        (variavel == vaGancho && !AlgumGanchoClassificado(FLaudoQuantitativo))) {
        ImprimirTitulo(titulo);
        return;
    }
    const TClassificacaoQuantitativa *classificacao = FLaudoQuantitativo.GetClassificacoes(variavel);
    WUMO_ASSERT(classificacao != nullptr,
                QStringLiteral("Variável %1 sem classificação no relatório.").arg(EnumName(variavel)));
    ImprimirTitulo(titulo + QStringLiteral(" (") + classificacao->CodigoTabela() + QLatin1Char(')'));
}

// Indented at 15 mm, regular weight at the formula size, followed by half a line of space.
void TSecoesDoRelatorio::ImprimirLinhaRecuada(const QString &texto) {
    FPages.SetLeftMargin(kRecuoDaLinha);
    FPages.SetFont(FonteDoRelatorio(kTamanhoDaFormula));
    FPages.DrawText(texto);
    FPages.NewHalfLine();
}

// Justified at 20 mm, which is 5 mm deeper than the indented line above it, and followed by half a
// line of space.
void TSecoesDoRelatorio::ImprimirParagrafo(const QString &texto, double tamanho) {
    FPages.SetFont(FonteDoRelatorio(tamanho));
    FPages.SetLeftMargin(kRecuoDoParagrafo);
    FPages.DrawText(texto, ReportAlign::Justify);
    FPages.NewHalfLine();
}

// Multiple-choice items, and items whose laudo is empty, get the plain heading. Any other item
// appends its selected option, as in "QUALITATIVO - <option>".
QString TSecoesDoRelatorio::CabecalhoQualitativo(const TLaudoQualitativoItemAbstract &item) const {
    const QString cabecalho = QStringLiteral("QUALITATIVO");
    if (dynamic_cast<const TLaudoQualitativoItemMultiplaEscolha *>(&item) != nullptr || item.Laudo().isEmpty())
        return cabecalho;
    return cabecalho + QStringLiteral(" - ") + item.NomeOpcaoSelecionada();
}

QString TSecoesDoRelatorio::TextoQualitativo(const TLaudoQualitativoItemAbstract &item) {
    const QString laudo = item.Laudo();
    // The fallback means the section never prints an empty paragraph.
    return laudo.isEmpty() ? QStringLiteral("Nenhuma opção selecionada para esse item.") : laudo;
}

// The classification is checked before the group opens. Title, classification name and formula
// stay together, while the classification's text comes after EndGroup and may break across pages.
void TSecoesDoRelatorio::SecaoQuantitativa(const QString &titulo, const QString &formula, TVariavel variavel) {
    const TClassificacaoQuantitativa *classificacao = FLaudoQuantitativo.GetClassificacoes(variavel);
    WUMO_ASSERT(classificacao != nullptr,
                QStringLiteral("Variável %1 sem classificação no relatório.").arg(EnumName(variavel)));
    FPages.BeginGroup();
    ImprimirTituloQuantitativo(titulo, variavel);
    ImprimirLinhaRecuada(QStringLiteral("QUANTITATIVO - ") + classificacao->Nome());
    ImprimirParagrafo(formula, kTamanhoDaFormula);
    FPages.EndGroup();
    ImprimirParagrafo(classificacao->Texto(), kTamanhoDoTexto);
}

void TSecoesDoRelatorio::SecaoQuantitativaEQualitativa(const QString &titulo, const QString &formula,
                                                       TVariavel variavel, TGrupoQualitativo grupo) {
    // The quantitative part closes its own group first, so a page may break between it and the
    // qualitative heading.
    SecaoQuantitativa(titulo, formula, variavel);
    const TLaudoQualitativoItemAbstract &item = FLaudoQualitativo.GetItems(grupo);
    // The heading stays with its text (a few lines from the checklist's
    // tables), never alone at the foot of a page.
    FPages.BeginGroup();
    ImprimirLinhaRecuada(CabecalhoQualitativo(item));
    ImprimirParagrafo(TextoQualitativo(item), kTamanhoDoTexto);
    FPages.EndGroup();
}

// Unlike the quantitative sections, the qualitative text sits inside the group with its title.
void TSecoesDoRelatorio::SecaoQualitativa(const QString &titulo, TGrupoQualitativo grupo) {
    const TLaudoQualitativoItemAbstract &item = FLaudoQualitativo.GetItems(grupo);
    FPages.BeginGroup();
    ImprimirTitulo(titulo);
    ImprimirLinhaRecuada(CabecalhoQualitativo(item));
    ImprimirParagrafo(TextoQualitativo(item), kTamanhoDoTexto);
    FPages.EndGroup();
}

// The title and the single "QUANTITATIVO" line are printed before the null check, so the first
// block shows them even when its own subgroup is unclassified.
void TSecoesDoRelatorio::SecaoGancho(const QString &titulo, const QString &formula,
                                     TSubGrupoClassificacao subGrupo) {
    const TClassificacaoQuantitativa *classificacao = FLaudoQuantitativo.GetClassificacoesGanchos(subGrupo);
    FPages.BeginGroup();
    if (!titulo.isEmpty()) {
        ImprimirTituloQuantitativo(titulo, vaGancho);
        ImprimirLinhaRecuada(QStringLiteral("QUANTITATIVO"));
    }
    // This early return still calls EndGroup so the group opened above is closed.
    if (classificacao == nullptr) {
        ImprimirLinhaRecuada(TituloDoSubGrupo(subGrupo) + QStringLiteral(" - não informado"));
        FPages.EndGroup();
        return;
    }
    ImprimirLinhaRecuada(TituloDoSubGrupo(subGrupo) + QStringLiteral(" - ") + classificacao->Nome());
    ImprimirParagrafo(formula, kTamanhoDaFormula);
    FPages.EndGroup();
    ImprimirParagrafo(classificacao->Texto(), kTamanhoDoTexto);
}

// The chart is refilled from this result before rendering. It is laid out at 407 x 280 px,
// rendered at 300 dpi and drawn 60 mm from the left. Title, image and qualitative heading stay
// together, and the text may break after them.
void TSecoesDoRelatorio::SecaoGrafico() {
    const TLaudoQualitativoItemAbstract &item = FLaudoQualitativo.GetItems(gqGrafico);
    PreencherGraficoRendimento(FGrafico, FResultado);
    // The printed height keeps the view's proportions: 70 * 280 / 407 is about 48.2 mm.
    const QImage imagem =
        RenderizarGrafico(FGrafico, kLayoutDoGrafico,
                          QSizeF(kLarguraDoGrafico, kLarguraDoGrafico * kLayoutDoGrafico.height() /
                                                        kLayoutDoGrafico.width()),
                          kDpiDoGrafico);
    FPages.BeginGroup();
    ImprimirTitulo(QStringLiteral("03. Gráfico de Rendimento"));
    FPages.DrawImage(imagem, kEsquerdaDoGrafico, kLarguraDoGrafico);
    ImprimirLinhaRecuada(CabecalhoQualitativo(item));
    FPages.EndGroup();
    ImprimirParagrafo(TextoQualitativo(item), kTamanhoDoTextoDoGrafico);
}

// Every case returns. Each formula only displays values the result already computed; nothing is
// recalculated here.
void TSecoesDoRelatorio::SecaoGanchos() {
    const TResultadoAvaliacao &r = FResultado;
    const QString titulo = QStringLiteral("18. Ganchos");
    switch (FAvaliacao.TipoAnaliseGancho()) {
    case tagNaoInformado:
    case tagQualitativo:
        SecaoQualitativa(titulo, gqGanchos);
        return;
    case tagQuantitativoTotal:
        // Without a total classification the section prints the title and a "não informado" line,
        // with no formula.
        if (FLaudoQuantitativo.GetClassificacoesGanchos(sgcGanchoTotal) == nullptr) {
            FPages.BeginGroup();
            ImprimirTitulo(titulo);
            ImprimirLinhaRecuada(QStringLiteral("QUANTITATIVO - não informado"));
            FPages.EndGroup();
            return;
        }
        SecaoQuantitativa(titulo,
                          QStringLiteral("[Total de Ganchos x 100 / Total de Palos] = [%1 x 100 / %2] = %3")
                              .arg(I(r.Ganchos()), I(r.ProdutividadeTotal()), D(r.GanchosTotalPercentual())),
                          vaGancho);
        return;
    case tagQuantitativoPorTipo: {
        struct TTipo {
            TSubGrupoClassificacao SubGrupo;
            TVertical V;
            THorizontal H;
        };
        // The four positions in a fixed order: upper left, upper right, lower left, lower right.
        const std::array<TTipo, 4> tipos{{
            {sgcGanchoSuperiorEsquerdo, vSuperior, hEsquerdo},
            {sgcGanchoSuperiorDireito, vSuperior, hDireito},
            {sgcGanchoInferirEsquerdo, vInferior, hEsquerdo},
            {sgcGanchoInferirDireito, vInferior, hDireito},
        }};
        for (std::size_t i = 0; i < tipos.size(); ++i) {
            const TTipo &t = tipos[i];
            // Only i == 0 passes the title, so "18. Ganchos" and "QUANTITATIVO" appear once above
            // the four blocks.
            SecaoGancho(i == 0 ? titulo : QString(),
                        QStringLiteral("[Total de Ganchos %1 x 100 / Total de Palos] = [%2 x 100 / %3] = %4")
                            .arg(TituloDoSubGrupo(t.SubGrupo), I(r.GetGanchosPorTipo(t.V, t.H)),
                                 I(r.ProdutividadeTotal()), D(r.GetGanchosPorTipoPercentual(t.V, t.H))),
                        t.SubGrupo);
        }
        return;
    }
    // Maps t = 1..kTempos onto consecutive subgroups, for example t = 3 gives sgcGanchoT1 + 2.
    // Every "%1" in the template takes t, so t = 2 reads "[Ganchos 2º T x 100 / 2º T]".
    case tagQuantitativoPorTempo:
        for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t)
            SecaoGancho(t == 1 ? titulo : QString(),
                        QStringLiteral("[Ganchos %1º T x 100 / %1º T] = [%2 x 100 / %3] = %4")
                            .arg(I(t), I(r.GetGanchosPorTempo(t)), I(r.GetProdutividade(t)),
                                 D(r.GetGanchosPorTempoPercentual(t))),
                        static_cast<TSubGrupoClassificacao>(sgcGanchoT1 + t - 1));
        return;
    }
    // Reached only when the analysis type matches no case above.
    WUMO_ASSERT(false, QStringLiteral("Tipo de análise de ganchos inválido no relatório."));
}

// Sections 01 to 18 print in this fixed order. Section 03 is the chart, and 18 is decided in
// SecaoGanchos.
void TSecoesDoRelatorio::Imprimir() {
    const TResultadoAvaliacao &r = FResultado;
    SecaoQuantitativaEQualitativa(
        QStringLiteral("01. Produtividade"),
        QStringLiteral("[1º T = %1] + [2º T = %2] + [3º T = %3] + [4º T = %4] + [5º T = %5] = %6")
            .arg(I(r.GetProdutividade(1)), I(r.GetProdutividade(2)), I(r.GetProdutividade(3)),
                 I(r.GetProdutividade(4)), I(r.GetProdutividade(5)), I(r.ProdutividadeTotal())),
        vaProdutividade, gqProdutividade);
    // The fifth time is not in the sum. NORSoma() * 100 is multiplied only for display, so a sum
    // of 30 shows as 3000; the result itself comes from NORTotal().
    SecaoQuantitativa(QStringLiteral("02. Ritmo NOR"),
                      QStringLiteral("[ [%1 + %2 + %3 + %4] x 100 ] / %5] = [%6 / %7] = %8")
                          .arg(I(r.GetNOR(1)), I(r.GetNOR(2)), I(r.GetNOR(3)), I(r.GetNOR(4)),
                               I(r.ProdutividadeTotal()), I(r.NORSoma() * 100), I(r.ProdutividadeTotal()),
                               D(r.NORTotal())),
                      vaNOR);
    SecaoGrafico();
    // The divisor 5 is the number of times.
    SecaoQuantitativaEQualitativa(QStringLiteral("04. Distância entre Palos"),
                                  QStringLiteral("[%1 / 5] = %2")
                                      .arg(D(r.DistanciaEntrePalosMediaSoma()), D(r.DistanciaEntrePalosMediaTotal())),
                                  vaDistanciaPalos, gqDistanciaPalos);
    // One template serves both the largest and the smallest palos; %6 is the sum of the five
    // times.
    const QString tempos = QStringLiteral("[1º T = %1] + [2º T = %2] + [3º T = %3] + [4º T = %4] + [5º T = %5] = %6");
    SecaoQuantitativaEQualitativa(
        QStringLiteral("05. Tamanho dos Palos"),
        Linhas({QStringLiteral("Maiores palos de cada tempo   ") +
                    tempos.arg(D(r.GetTamanhoMaior(1)), D(r.GetTamanhoMaior(2)), D(r.GetTamanhoMaior(3)),
                               D(r.GetTamanhoMaior(4)), D(r.GetTamanhoMaior(5)), D(r.TamanhoMaiorSoma())),
                QStringLiteral("Menores palos de cada tempo  ") +
                    tempos.arg(D(r.GetTamanhoMenor(1)), D(r.GetTamanhoMenor(2)), D(r.GetTamanhoMenor(3)),
                               D(r.GetTamanhoMenor(4)), D(r.GetTamanhoMenor(5)), D(r.TamanhoMenorSoma())),
                QStringLiteral("[ [[%1 + %2] / 5] / 2] = [%3 / 2] = %4")
                    .arg(D(r.TamanhoMaiorSoma()), D(r.TamanhoMenorSoma()),
                         D(r.TamanhoMaiorMedio() + r.TamanhoMenorMedio()), D(r.TamanhoMedioTotal()))}),
        vaTamanhoPalos, gqTamanhoPalos);
    SecaoQuantitativa(QStringLiteral("06. Impulsividade"),
                      QStringLiteral("[Maior Palo = %1] - [Menor Palo = %2] = %3")
                          .arg(D(r.TamanhoMaiorPalo()), D(r.TamanhoMenorPalo()), D(r.DiferencaTamanhoMaiorMenorPalo())),
                      vaImpulsividade);
    // %1 receives the side's name and %3 the count of spaces considered.
    const QString lado = QStringLiteral("[Total Distâncias Lado %1/Total Espaços Considerados] = [%2 / %3] = %4");
    SecaoQuantitativaEQualitativa(
        QStringLiteral("07. Distância entre Linhas"),
        Linhas({lado.arg(QStringLiteral("Esquerdo"), D(r.DistanciaEntreLinhasEsquerdaSoma()),
                         I(r.DistanciaEntreLinhasEsquerdaCount()), D(r.DistanciaEntreLinhasEsquerdaMedia())),
                lado.arg(QStringLiteral("Direito"), D(r.DistanciaEntreLinhasDireitaSoma()),
                         I(r.DistanciaEntreLinhasDireitaCount()), D(r.DistanciaEntreLinhasDireitaMedia())),
                QStringLiteral("[%1 + %2 / 2] = [%3 / 2] = %4")
                    .arg(D(r.DistanciaEntreLinhasEsquerdaMedia()), D(r.DistanciaEntreLinhasDireitaMedia()),
                         D(r.DistanciaEntreLinhasEsquerdaMedia() + r.DistanciaEntreLinhasDireitaMedia()),
                         D(r.DistanciaEntreLinhasMedia()))}),
        vaDistanciaLinhas, gqDistanciaLinhas);
    // Sum over count, shared by the left and right margins.
    const QString media = QStringLiteral("[%1 / %2] = %3");
    SecaoQuantitativaEQualitativa(
        QStringLiteral("08. Margem Esquerda"),
        media.arg(D(r.MargemEsquerdaSoma()), I(r.MargemEsquerdaCount()), D(r.MargemEsquerdaMedia())),
        vaMargemEsquerda, gqMargemEsquerda);
    SecaoQuantitativaEQualitativa(
        QStringLiteral("09. Margem Direita"),
        media.arg(D(r.MargemDireitaSoma()), I(r.MargemDireitaCount()), D(r.MargemDireitaMedia())),
        vaMargemDireita, gqMargemDireita);
    SecaoQuantitativa(QStringLiteral("10. Margem Superior"),
                      QStringLiteral("[%1 + %2] / 2 = [%3 / 2] = %4")
                          .arg(D(r.GetMargemSuperior(1)), D(r.GetMargemSuperior(2)), D(r.MargemSuperiorSoma()),
                               D(r.MargemSuperiorMedia())),
                      vaMargemSuperior);
    // Sections 11 to 13, and 16 and 17 below, have no quantitative part.
    SecaoQualitativa(QStringLiteral("11. Pressão e Qualidade do Traçado"), gqPressaoQualidade);
    SecaoQualitativa(QStringLiteral("12. Irregularidades do Traçado"), gqIrregularidade);
    SecaoQualitativa(QStringLiteral("13. Outras Irregularidades"), gqOutrasIrregularidades);
    SecaoQuantitativaEQualitativa(QStringLiteral("14. Inclinação dos Palos"),
                                  QStringLiteral("[%1º / 5] = %2º")
                                      .arg(D(r.InclinacaoMediaSoma()), D(r.InclinacaoMediaTotal())),
                                  vaInclinacaoPalos, gqInclinacaoPalos);
    SecaoQuantitativaEQualitativa(
        QStringLiteral("15. Direção das Linhas"),
        QStringLiteral("[Total das Medidas em Graus / Total Linhas Consideradas] = [%1º / %2] = %3º")
            .arg(D(r.DirecaoDaLinhaSoma()), I(r.DirecaoDaLinhaCount()), D(r.DirecaoDaLinhaMedia())),
        vaDirecaoLinhas, gqDirecaoLinhas);
    SecaoQualitativa(QStringLiteral("16. Organização ou Ordem"), gqOrganizacao);
    SecaoQualitativa(QStringLiteral("17. Emotividade"), gqEmotividade);
    SecaoGanchos();
}
