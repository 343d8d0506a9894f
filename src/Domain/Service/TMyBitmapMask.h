#pragma once

#include <vector>

// Pixel mask indexed [row][column]; a pixel whose entry is false is written
// white when a masked copy of the image is saved.
using TMyBitmapMask = std::vector<std::vector<bool>>;
