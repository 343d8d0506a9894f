/*
 * Chooses one of two fixed filter sequences by the sheet's dpi and applies it in place; the helper
 * below generates, saves, reloads and filters a sheet in one call.
 */
#include "SheetFilterChain.h"

#include <QTemporaryDir>

#include "Domain/Service/IMyBitmap.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/WorkingImageBitmap.h"

void ApplySheetFilterChain(IMyBitmap &bitmap, int sheetDpi) {
    // Only exactly 600 takes this chain; 599 or 1200 falls through to the grey, opening and
    // adaptive-threshold chain.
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

SheetTruth ShowFilteredSheet(const SheetGenerator::Options &options, WorkingImageBitmap &bitmap) {
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("folha.jpg"));
    SheetTruth truth = SheetGenerator(options).Save(file);
    bitmap.Show(ImageFile(file).Read());
    bitmap.Update();
    ApplySheetFilterChain(bitmap, bitmap.GetDpiX());
    return truth;
}
