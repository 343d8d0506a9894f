#pragma once

#include "SheetGenerator.h"

class WorkingImageBitmap;

// Generates a sheet, writes it as a real JPEG file, loads that file into the
// bitmap as step 3 does (show, then copy into the working image) and filters
// it by the chain of its resolution. Returns the sheet's ground truth.
SheetTruth ShowFilteredSheet(const SheetGenerator::Options &options, WorkingImageBitmap &bitmap);
