#pragma once

#include <QImage>

// The pictures of the notices, drawn by the program. They are placeholders
// and say so in their corner ("Ilustração provisória"); none shows a real
// person, document or maker.

// An identity card with a CPF field, for the notice that the CPF is required.
QImage IlustracaoCPF();

// A screen with a play button, for the notice before a tutorial video.
QImage IlustracaoVideo();

// A test sheet with the lot number at its lower left and the sheet number
// at its lower right pointed out, for the notice of step 2.
QImage IlustracaoLoteFolha();
