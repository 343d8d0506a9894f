#pragma once

#include <cstdint>

#include <QIcon>

// The pictures of the sheet step's tool buttons, drawn here at 24 x 24
// pixels, with a grey picture of their own for a disabled button.
enum class TIconePasso3 : std::uint8_t {
    Desfazer,
    Ampliar,
    Reduzir,
    Selecionar,
    DesenharPalo,
    DesenharHifen,
    Analisar,
    Primeiro,
    Anterior,
    Proximo,
    Ultimo
};

QIcon IconeDoPasso3(TIconePasso3 icone);
