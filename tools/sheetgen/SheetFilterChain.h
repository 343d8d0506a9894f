#pragma once

#include "SheetGenerator.h"

class IMyBitmap;
class WorkingImageBitmap;

// Filters a loaded sheet image for detection by the chain of its sheet's
// resolution, in the fixed order the sheet service uses: a sheet stored at
// 600 dpi by the old chain (white balance, row threshold, blur 2.0), any
// other by the new one (grey, blur 1.0, opening, adaptive threshold,
// isolated-pixel removal).
void ApplySheetFilterChain(IMyBitmap &bitmap, int sheetDpi);

// Generates a sheet, writes it as a real JPEG file, loads that file into the
// bitmap as step 3 does (show, then copy into the working image) and filters
// it by the chain of its resolution. Returns the sheet's ground truth.
SheetTruth ShowFilteredSheet(const SheetGenerator::Options &options, WorkingImageBitmap &bitmap);
