/*
 * Checks DefinicaoDoEstado by turning each screen state it returns into one line of text and
 * comparing that line against a table. The helpers turn each optional field into a short token,
 * giving "-" when the state leaves the field unset. Linha joins those tokens into groups separated
 * by "|". The test walks every table row on both sheet positions and with and without objects,
 * filling in the placeholders first. Every call uses interval 3 and pen 0xFF0000.
 */
#include "UI/Assistente/Passo3/EstadoTelaPasso3.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Unset gives "-", so a state that leaves a button alone reads differently from one that turns it
// off ("0").
QString Ligado(const std::optional<bool> &valor) {
    return !valor ? QStringLiteral("-") : *valor ? QStringLiteral("1") : QStringLiteral("0");
}

// A panel as "1" (enabled, black caption), "0" (disabled, grey caption) or
// "b" (disabled with a black caption).
QString Painel(const std::optional<TPainelNoEstado> &painel) {
    if (!painel)
        return QStringLiteral("-");
    // Both colours are compared exactly. Any other caption colour, or a black caption on an
    // enabled panel that is not black, yields "?" so that the row fails.
    const bool preta = painel->Fonte == QColor(Qt::black);
    const bool cinza = painel->Fonte == QColor(0x80, 0x80, 0x80);
    if (painel->Habilitado)
        return preta ? QStringLiteral("1") : QStringLiteral("?");
    return cinza ? QStringLiteral("0") : preta ? QStringLiteral("b") : QStringLiteral("?");
}

QString Modo(const std::optional<SheetView::Mode> &modo) {
    if (!modo)
        return QStringLiteral("-");
    switch (*modo) {
    case SheetView::Mode::None:
        return QStringLiteral("none");
    case SheetView::Mode::PutLine:
        return QStringLiteral("line");
    case SheetView::Mode::ObjectSelect:
        return QStringLiteral("select");
    }
    // Reached only when the mode holds a value other than the three enumerators listed above.
    return QStringLiteral("?");
}

QString Cursor(const std::optional<Qt::CursorShape> &cursor) {
    if (!cursor)
        return QStringLiteral("-");
    switch (*cursor) {
    case Qt::ForbiddenCursor:
        return QStringLiteral("no");
    case Qt::OpenHandCursor:
        return QStringLiteral("hand");
    case Qt::CrossCursor:
        return QStringLiteral("pen");
    case Qt::PointingHandCursor:
        return QStringLiteral("point");
    // Any other cursor shape reads "?", which matches no table row.
    default:
        return QStringLiteral("?");
    }
}

QString Caneta(const std::optional<TColor> &caneta) {
    // The pen is printed in lowercase hex with no padding: 0xFF0000 gives "ff0000", 0x8000 gives
    // "8000" and 0xFF gives "ff".
    return caneta ? QString::number(*caneta, 16) : QStringLiteral("-");
}

// One line per state, in the columns of the screen-state table: undo, zoom,
// select, draw stroke, draw hyphen, analyse, review buttons | top margin, ME,
// the five tempos | select, stroke and hyphen tools pressed | mode, cursor,
// pen | what the state does to the view.
QString Linha(const TEstadoDaTela &e) {
    // Each tempo panel adds one character with no separator, so five panels with the third
    // disabled in grey read "11011".
    QString tempos;
    for (const auto &tempo : e.Tempos)
        tempos += Painel(tempo);
    QStringList acoes;
    if (e.LimparVista)
        acoes << QStringLiteral("clear");
    if (e.Desselecionar)
        acoes << QStringLiteral("unselect");
    // The fit action appears only for a positive fraction; 0.8 formats as "fit0.8".
    if (e.FracaoDaLargura > 0)
        acoes << QStringLiteral("fit%1").arg(e.FracaoDaLargura);
    if (e.RolarAoInicio)
        acoes << QStringLiteral("top");
    if (e.LimparSuspeitos)
        acoes << QStringLiteral("suspects");
    if (e.SemComando)
        acoes << QStringLiteral("nocommand");
    // An empty action list joins to an empty string, which leaves a trailing space after the last
    // "|". Rows such as tetMargemSuperior therefore end in "| ".
    return QStringList{Ligado(e.Desfazer),
                       Ligado(e.Zoom),
                       Ligado(e.Selecionar),
                       Ligado(e.DesenharPalo),
                       Ligado(e.DesenharHifen),
                       Ligado(e.Analisar),
                       e.DesligarRevisao ? QStringLiteral("0") : QStringLiteral("-"),
                       QStringLiteral("|"),
                       Painel(e.MargemSuperior),
                       Painel(e.MargemEsquerda),
                       tempos,
                       QStringLiteral("|"),
                       Ligado(e.SelecionarPressionado) + Ligado(e.DesenharPaloPressionado) +
                           Ligado(e.DesenharHifenPressionado),
                       QStringLiteral("|"),
                       Modo(e.Modo),
                       Cursor(e.Cursor),
                       Caneta(e.Caneta),
                       QStringLiteral("|"),
                       acoes.join(QLatin1Char(' '))}
        .join(QLatin1Char(' '));
}

// The table with its two variables: {o} is 1 with drawn objects on the
// view, else 0; {f} is 1 on the evaluation's first sheet, else 0; {F} is 1
// on the first sheet, else b. Interval 3 is active and the command's pen is
// blue (ff0000).
struct Caso {
    TTipoEstadoTela Estado;
    const char *Esperado;
};

const Caso kTabela[] = {
    {tetInicio, "0 0 0 0 0 0 0 | 0 0 00000 | 000 | none no ff0000 | clear unselect fit0.8 nocommand"},
    {tetCorrecao, "0 1 {o} 0 0 {o} 0 | {F} 1 11111 | 000 | none hand - | nocommand"},
    {tetMargemSuperior, "0 1 0 0 0 0 0 | 0 1 11111 | 000 | line pen ff0000 | "},
    {tetMargemEsquerda, "0 1 0 0 0 0 0 | {f} 0 11111 | 000 | line pen ff0000 | top"},
    {tetTempos, "1 1 1 0 0 1 0 | {f} 1 11011 | 000 | line pen ff0000 | unselect"},
    {tetSelecao, "0 1 1 0 0 0 0 | 0 0 00000 | 100 | select point - | unselect"},
    {tetDesenharHifen, "0 1 1 0 1 0 0 | 0 0 00000 | 101 | line pen 8000 | "},
    {tetDesenharPalo, "0 1 1 1 0 0 0 | 0 0 00000 | 110 | line pen ff | "},
    {tetPaloSelecionado, "0 1 1 1 1 1 0 | 0 0 00000 | 100 | - - - | "},
    {tetEntrada, "- - - - - - - | - - ----- | --- | - - - | unselect fit0.9 top suspects"},
};

TEST(EstadoTelaPasso3, EveryStateOnEitherSheetWithOrWithoutObjects) {
    for (const Caso &caso : kTabela)
        for (const bool primeira : {true, false})
            for (const bool objetos : {true, false}) {
                QString esperado = QString::fromUtf8(caso.Esperado);
                // The replacements are case-sensitive, so replacing {o} and {f} leaves {F} for its
                // own substitution.
                esperado.replace(QStringLiteral("{o}"), objetos ? QStringLiteral("1") : QStringLiteral("0"));
                esperado.replace(QStringLiteral("{f}"), primeira ? QStringLiteral("1") : QStringLiteral("0"));
                esperado.replace(QStringLiteral("{F}"), primeira ? QStringLiteral("1") : QStringLiteral("b"));
                // Both sides are trimmed so that the trailing space left by an empty action list
                // does not decide the comparison.
                EXPECT_EQ(esperado.trimmed(),
                          Linha(DefinicaoDoEstado(caso.Estado, primeira, objetos, 3, 0xFF0000)).trimmed())
                    << "state " << static_cast<int>(caso.Estado) << " first " << primeira
                    << " objects " << objetos;
            }
}

} // namespace
