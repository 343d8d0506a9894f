#pragma once

#include <QPixmap>

// The pictures of the wizard's step bar: placeholders drawn here (a
// numbered circle), to be replaced by the product's artwork. The current
// step is drawn large and coloured, the others small and grey.
//   numero: the step, 1 to 5; lado: the square picture's side in pixels.
QPixmap ImagemDoPasso(int numero, int lado, bool atual);
