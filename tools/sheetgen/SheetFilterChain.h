#pragma once

class IMyBitmap;

// Filters a loaded sheet image for detection by the chain of its sheet's
// resolution, in the fixed order the sheet service uses: a sheet stored at
// 600 dpi by the old chain (white balance, row threshold, blur 2.0), any
// other by the new one (grey, blur 1.0, opening, adaptive threshold,
// isolated-pixel removal).
void ApplySheetFilterChain(IMyBitmap &bitmap, int sheetDpi);
