#pragma once

#include "SheetTruth.h"

class TFolhaDeTeste;

// Marks a sheet of the model from a truth as a user would who drew the
// margins and one line per set, and placed every stroke (from its top to its
// base, as the detector gives them) and every time mark by hand. The sets
// come in the truth's writing order; the sheet takes the truth's resolution.
void MarkSheet(const SheetTruth &truth, TFolhaDeTeste &folha);
