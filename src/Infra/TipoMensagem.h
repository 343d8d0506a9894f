#pragma once

#include <cstdint>

// The kind of a message box: fixes its caption and icon ("Alerta", "Erro",
// "Informação", "Confirmação").
enum TTipoMensagem : std::uint8_t { tmAlerta, tmErro, tmInformacao, tmConfirmacao };

// The buttons of a message box.
enum TBotoesMensagem : std::uint8_t {
    bmOK,
    bmOKCancelar,
    bmRepetirCancelar,
    bmSimNao,
    bmSimNaoCancelar,
    bmAbortarRepetirIgnorar
};

// Which button of the set is the default one (answered by Enter).
enum TBotaoPadrao : std::uint8_t { bpPrimeiro, bpSegundo, bpTerceiro, bpQuarto };

// The codes a message box answers with: the button pressed.
enum TRespostaMensagem : int {
    rmOK = 1,
    rmCancelar = 2,
    rmAbortar = 3,
    rmRepetir = 4,
    rmIgnorar = 5,
    rmSim = 6,
    rmNao = 7
};
