#pragma once

#include "SheetTruth.h"

class TFolhaDeTeste;

// Marks a sheet of the model from a truth as a user would who drew the
// margins, one line per set and every time mark by hand, and, unless they are
// left to the stroke detector, every stroke (from its top to its base, as the
// detector gives them). The sets come in the truth's writing order; the sheet
// takes the truth's resolution.
void MarkSheet(const SheetTruth &truth, TFolhaDeTeste &folha, bool markStrokes = true);
