/*
 * Generates a sheet, writes it as a JPEG in a temporary directory, reads it back into the bitmap
 * and filters it by the chain its resolution selects, returning the sheet's truth.
 */
#include "FilteredSheet.h"

#include <QTemporaryDir>

#include "Domain/Service/ImageFile.h"
#include "Domain/Service/SheetFilterChain.h"
#include "Domain/Service/WorkingImageBitmap.h"

SheetTruth ShowFilteredSheet(const SheetGenerator::Options &options, WorkingImageBitmap &bitmap) {
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("folha.jpg"));
    SheetTruth truth = SheetGenerator(options).Save(file);
    bitmap.Show(ImageFile(file).Read());
    bitmap.Update();
    ApplySheetFilterChain(bitmap, bitmap.GetDpiX());
    return truth;
}
