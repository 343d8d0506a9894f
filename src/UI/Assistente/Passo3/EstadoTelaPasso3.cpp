/*
 * Turns each screen state of the sheet step into a TEstadoDaTela: which buttons and panels are
 * enabled, which tool buttons show pressed, and what happens to the view. Helpers fill the enable
 * flags from a row of booleans, the pressed flags, and the line-drawing mode. Any field a state
 * does not set stays an empty optional, so the caller leaves that control as it was. Nothing here
 * touches a widget; the caller applies the result.
 */
#include "UI/Assistente/Passo3/EstadoTelaPasso3.h"

namespace {

const QColor kFonteHabilitada(Qt::black);
const QColor kFonteDesabilitada(0x80, 0x80, 0x80);

// A panel's caption is black when the panel is enabled and grey when it is not.
TPainelNoEstado Painel(bool habilitado) {
    return {habilitado, habilitado ? kFonteHabilitada : kFonteDesabilitada};
}

// The enabled state of every button and panel a state sets, in the order of
// the table's columns.
struct TLinha {
    bool Desfazer;
    bool Zoom;
    bool Selecionar;
    bool DesenharPalo;
    bool DesenharHifen;
    bool Analisar;
    bool MargemSuperior;
    bool MargemEsquerda;
};

// Every button in the row, both margin panels and all five interval panels are set, so any state
// that calls Aplicar overrides all of them.
void Aplicar(TEstadoDaTela &estado, const TLinha &linha, std::array<bool, 5> tempos) {
    estado.Desfazer = linha.Desfazer;
    estado.Zoom = linha.Zoom;
    estado.Selecionar = linha.Selecionar;
    estado.DesenharPalo = linha.DesenharPalo;
    estado.DesenharHifen = linha.DesenharHifen;
    estado.Analisar = linha.Analisar;
    estado.MargemSuperior = Painel(linha.MargemSuperior);
    estado.MargemEsquerda = Painel(linha.MargemEsquerda);
    for (std::size_t i = 0; i < tempos.size(); ++i)
        estado.Tempos[i] = Painel(tempos[i]);
}

constexpr std::array<bool, 5> kTodos{true, true, true, true, true};
// Value-initialised, so all five intervals are off.
constexpr std::array<bool, 5> kNenhum{};

// The tool buttons show pressed while selection mode lasts, each drawing
// tool while it draws.
void Ferramentas(TEstadoDaTela &estado, bool selecionar, bool palo, bool hifen) {
    estado.SelecionarPressionado = selecionar;
    estado.DesenharPaloPressionado = palo;
    estado.DesenharHifenPressionado = hifen;
}

// The drawing states put the view in line mode with a cross cursor and the pen they are given.
void Desenho(TEstadoDaTela &estado, TColor caneta) {
    estado.Modo = SheetView::Mode::PutLine;
    estado.Cursor = Qt::CrossCursor;
    estado.Caneta = caneta;
}

} // namespace

TEstadoDaTela DefinicaoDoEstado(TTipoEstadoTela estado, bool primeiraFolha, bool possuiObjetos,
                                int tempoAtivo, TColor canetaDoComando) {
    TEstadoDaTela e;
    switch (estado) {
    case tetInicio:
        // Start: every control is off, the view has no mode and a forbidden cursor, and it is
        // emptied and deselected. The zoom goes to 0.8 of the fit-to-width zoom and the active
        // command is reset.
        Aplicar(e, {false, false, false, false, false, false, false, false}, kNenhum);
        Ferramentas(e, false, false, false);
        e.Modo = SheetView::Mode::None;
        e.Cursor = Qt::ForbiddenCursor;
        e.Caneta = canetaDoComando;
        e.LimparVista = true;
        e.Desselecionar = true;
        e.FracaoDaLargura = 0.8;
        e.SemComando = true;
        break;
    case tetCorrecao:
        // Correction: select and analyse are on only when the view holds objects. The top-margin
        // panel is on only for the evaluation's first sheet, while the left-margin panel is always
        // on.
        Aplicar(e,
                {false, true, possuiObjetos, false, false, possuiObjetos, primeiraFolha, true},
                kTodos);
        // The top-margin caption stays black even where the panel is off.
        e.MargemSuperior->Fonte = kFonteHabilitada;
        Ferramentas(e, false, false, false);
        e.Modo = SheetView::Mode::None;
        e.Cursor = Qt::OpenHandCursor;
        e.SemComando = true;
        break;
    case tetMargemSuperior:
        Aplicar(e, {false, true, false, false, false, false, false, true}, kTodos);
        Ferramentas(e, false, false, false);
        Desenho(e, canetaDoComando);
        break;
    case tetMargemEsquerda:
        Aplicar(e, {false, true, false, false, false, false, primeiraFolha, false}, kTodos);
        Ferramentas(e, false, false, false);
        Desenho(e, canetaDoComando);
        e.RolarAoInicio = true;
        break;
    case tetTempos: {
        std::array<bool, 5> tempos = kTodos;
        // The panel of the interval being drawn is switched off. For example, tempoAtivo 3 clears
        // tempos[2]. A value outside 1 to 5 leaves all five on.
        if (tempoAtivo >= 1 && tempoAtivo <= 5)
            tempos[static_cast<std::size_t>(tempoAtivo - 1)] = false;
        Aplicar(e, {true, true, true, false, false, true, primeiraFolha, true}, tempos);
        Ferramentas(e, false, false, false);
        Desenho(e, canetaDoComando);
        e.Desselecionar = true;
        break;
    }
    case tetSelecao:
        Aplicar(e, {false, true, true, false, false, false, false, false}, kNenhum);
        Ferramentas(e, true, false, false);
        e.Modo = SheetView::Mode::ObjectSelect;
        e.Cursor = Qt::PointingHandCursor;
        e.Desselecionar = true;
        break;
    case tetDesenharHifen:
        Aplicar(e, {false, true, true, false, true, false, false, false}, kNenhum);
        Ferramentas(e, true, false, true);
        Desenho(e, kCorDoHifen);
        break;
    case tetDesenharPalo:
        Aplicar(e, {false, true, true, true, false, false, false, false}, kNenhum);
        Ferramentas(e, true, true, false);
        Desenho(e, kCorDoPalo);
        break;
    // A selected stroke enables every tool except undo. Only select shows pressed. No mode, cursor
    // or pen is set, so the view keeps drawing or selecting as it was.
    case tetPaloSelecionado:
        Aplicar(e, {false, true, true, true, true, true, false, false}, kNenhum);
        Ferramentas(e, true, false, false);
        break;
    // Entry sets no enable flag, so every button keeps its state, and it leaves the review buttons
    // alone. It clears the suspects, deselects, zooms to 0.9 of fit-to-width and scrolls to the
    // top-left corner.
    case tetEntrada:
        e.DesligarRevisao = false;
        e.LimparSuspeitos = true;
        e.Desselecionar = true;
        e.FracaoDaLargura = 0.9;
        e.RolarAoInicio = true;
        break;
    }
    return e;
}
