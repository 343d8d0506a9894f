#include "SheetFilterChain.h"

#include "Domain/Service/IMyBitmap.h"

void ApplySheetFilterChain(IMyBitmap &bitmap, int sheetDpi) {
    if (sheetDpi == 600) {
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
