/*
 * Picks a sheet's filter chain by its resolution, exactly 600 dpi giving the old one and any other
 * value the new, and runs that chain's steps on the bitmap in order.
 */
#include "Domain/Service/SheetFilterChain.h"

#include "Domain/Service/IMyBitmap.h"

namespace {

constexpr int kDpiDoFiltroAntigo = 600;

} // namespace

FilterChain SheetFilterChainFor(int sheetDpi) {
    return sheetDpi == kDpiDoFiltroAntigo ? FilterChain::Chain600Dpi : FilterChain::NewChain;
}

void ApplySheetFilterChain(IMyBitmap &bitmap, int sheetDpi) {
    if (SheetFilterChainFor(sheetDpi) == FilterChain::Chain600Dpi) {
        bitmap.WhiteBalance();
        bitmap.ZeShold();
        bitmap.Blur(2.0);
        return;
    }
    bitmap.ConvertToGray();
    bitmap.Blur(1.0);
    bitmap.Openning();
    bitmap.ThresholdAdaptive();
    bitmap.RemovePixels();
}
