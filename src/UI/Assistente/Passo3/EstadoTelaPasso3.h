#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QColor>

#include "Domain/Service/TColor.h"
#include "UI/Folha/SheetView.h"

// The pen colours of the sheet step (0xBBGGRR): an interval's line black,
// a stroke red, a time mark green, a margin blue, a suspect stroke orange.
constexpr TColor kCorDaLinhaDoTempo = 0x000000;
constexpr TColor kCorDoPalo = 0x0000FF;
constexpr TColor kCorDoHifen = 0x008000;
constexpr TColor kCorDaMargem = 0xFF0000;
constexpr TColor kCorDoSuspeito = 0x00A5FF;

// The commands of the sheet step, in this order; the ordinals 1 to 5 are the
// interval numbers.
enum EComandos : std::uint8_t {
    cmdNenhum,
    cmdTempo1,
    cmdTempo2,
    cmdTempo3,
    cmdTempo4,
    cmdTempo5,
    cmdMargemSuperior,
    cmdMargemEsquerda,
    cmdSelecionar,
    cmdAdicionarHifen,
    cmdAdicionarPalo
};

// The screen states of the sheet step.
enum TTipoEstadoTela : std::uint8_t {
    tetInicio,
    tetCorrecao,
    tetMargemSuperior,
    tetMargemEsquerda,
    tetTempos,
    tetSelecao,
    tetDesenharHifen,
    tetDesenharPalo,
    tetPaloSelecionado,
    tetEntrada
};

// A command panel as a screen state sets it: enabled or not, and the colour
// of its caption.
struct TPainelNoEstado {
    bool Habilitado = false;
    QColor Fonte;
};

// What a screen state does to the step's controls and to the sheet view. An
// empty optional leaves that control as it is.
struct TEstadoDaTela {
    std::optional<bool> Desfazer;
    // Zoom in and zoom out together.
    std::optional<bool> Zoom;
    std::optional<bool> Selecionar;
    std::optional<bool> DesenharPalo;
    std::optional<bool> DesenharHifen;
    std::optional<bool> Analisar;
    // Whether the three tool buttons show pressed.
    std::optional<bool> SelecionarPressionado;
    std::optional<bool> DesenharPaloPressionado;
    std::optional<bool> DesenharHifenPressionado;
    // The four review buttons are switched off, or left to the review.
    bool DesligarRevisao = true;
    std::optional<TPainelNoEstado> MargemSuperior;
    std::optional<TPainelNoEstado> MargemEsquerda;
    std::array<std::optional<TPainelNoEstado>, 5> Tempos;

    std::optional<SheetView::Mode> Modo;
    std::optional<Qt::CursorShape> Cursor;
    std::optional<TColor> Caneta;
    // Removes the image and every object.
    bool LimparVista = false;
    bool Desselecionar = false;
    // Fits the image to the view's width, then zooms to this share of that
    // zoom; 0 keeps the zoom.
    double FracaoDaLargura = 0;
    bool RolarAoInicio = false;
    // Recolours and empties the suspect review list.
    bool LimparSuspeitos = false;
    // Ends with no command and interval 0.
    bool SemComando = false;
};

// The screen-state table of the sheet step: what state makes of the screen
// for the sheet on it (the evaluation's first or another), with or without
// drawn objects, the interval of the active command (1 to 5, for the tempo
// state) and the pen colour of the active command.
TEstadoDaTela DefinicaoDoEstado(TTipoEstadoTela estado, bool primeiraFolha, bool possuiObjetos,
                                int tempoAtivo, TColor canetaDoComando);
