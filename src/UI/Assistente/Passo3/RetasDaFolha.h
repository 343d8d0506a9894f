#pragma once

#include <functional>

class TFolhaDeTeste;
class TReta;

// Calls visitar for every line of a sheet that an object can be drawn for:
// each stroke set's line with the lines of its strokes and hyphens, then the
// top, right and left margins.
void ParaCadaRetaDaFolha(TFolhaDeTeste &folha, const std::function<void(TReta &)> &visitar);
