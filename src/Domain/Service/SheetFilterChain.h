#pragma once

#include "Domain/Service/FilterChain.h"

class IMyBitmap;

// The filter chain of a sheet by its resolution: a sheet stored at 600 dpi
// (the old capture resolution) goes through the old chain, any other through
// the new one.
FilterChain SheetFilterChainFor(int sheetDpi);

// Filters the bitmap's working image by the chain of the sheet's resolution,
// in the one fixed order: WhiteBalance, ZeShold, Blur(2.0) for the old chain;
// ConvertToGray, Blur(1.0), Openning, ThresholdAdaptive, RemovePixels for the
// new one.
void ApplySheetFilterChain(IMyBitmap &bitmap, int sheetDpi);
