/*
 * Implements the bitmap interface over two working images. The shown image's pixels are put on the
 * overlay. The hidden image is what pixel reads, the hash, saving and every filter act on. Show
 * changes only the shown image. Update makes the hidden image share the shown pixels and start a
 * fresh filter record, so any filter run before an Update is undone by that Update.
 */
#include "Domain/Service/WorkingImageBitmap.h"

#include <utility>

#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TReta.h"

namespace {

// The entity a click on the line drawn for reta must find: the stroke or
// hyphen that owns it, the margin itself when a sheet owns it, otherwise
// nothing (the line of a stroke set).
TMyObject *UserDataOf(TReta &reta) {
    TMyObject *owner = reta.Owner();
    if (dynamic_cast<TPalo *>(owner) != nullptr || dynamic_cast<THifen *>(owner) != nullptr)
        return owner;
    if (dynamic_cast<TFolhaDeTeste *>(owner) != nullptr)
        return &reta;
    return nullptr;
}

} // namespace

WorkingImageBitmap::WorkingImageBitmap(ISheetOverlay &overlay, ImageFilters filters)
    : FOverlay(overlay), FFilters(std::move(filters)) {
}

void WorkingImageBitmap::Show(WorkingImage image) {
    FShown = std::move(image);
    FOverlay.ShowImage(FShown.Pixels());
}

// The resolution comes from the shown image, while size, pixels and hash come from the hidden one.
int WorkingImageBitmap::GetDpiX() const {
    return FShown.DpiX();
}

int WorkingImageBitmap::GetDpiY() const {
    return FShown.DpiY();
}

int WorkingImageBitmap::GetHeight() const {
    return FHidden.Height();
}

std::uint8_t WorkingImageBitmap::GetPixelColor(int x, int y) const {
    return FHidden.PixelColor(x, y);
}

const std::uint8_t *WorkingImageBitmap::GetScanLine(int row) const {
    return FHidden.ScanLine(row);
}

int WorkingImageBitmap::GetWidth() const {
    return FHidden.Width();
}

// The ellipse's box reaches raio on each side of the centre: x=10, y=20, raio=3 gives corners
// (7,17) and (13,23).
int WorkingImageBitmap::AddCircle(int x, int y, int raio, TColor color) {
    return FOverlay.AddEllipse(QRect(QPoint(x - raio, y - raio), QPoint(x + raio, y + raio)),
                               color);
}

int WorkingImageBitmap::AddLine(TReta &reta, TColor color) {
    const QRect rect = reta.GetRect();
    const int handle = FOverlay.AddLine(QLine(rect.topLeft(), rect.bottomRight()), color);
    // The handle must be stored before SetUserData, which reads it back from reta to address the
    // overlay object.
    reta.SetHandleObject(handle);
    if (TMyObject *userData = UserDataOf(reta))
        SetUserData(reta, userData);
    return handle;
}

FilterChain WorkingImageBitmap::AppliedChain() const {
    return FHidden.AppliedChain();
}

void WorkingImageBitmap::Blur(double radius) {
    FFilters.Blur(FHidden, radius);
}

void WorkingImageBitmap::ConvertToGray() {
    FFilters.ConvertToGray(FHidden);
}

QString WorkingImageBitmap::GetHash() const {
    return FHidden.Hash();
}

void WorkingImageBitmap::Openning() {
    FFilters.Openning(FHidden);
}

void WorkingImageBitmap::RemovePixels() {
    FFilters.RemovePixels(FHidden);
}

void WorkingImageBitmap::RemoverReta(TReta &reta) {
    // A reta that was never drawn, or was already removed, is skipped. Clearing the handle makes a
    // second call do nothing.
    if (!reta.IsValidHandleObject())
        return;
    FOverlay.RemoveObject(reta.HandleObject());
    reta.ClearHandleObject();
}

void WorkingImageBitmap::Resample() {
    // Unlike the other filters, resampling acts on both images and redraws the overlay with the
    // resampled shown pixels.
    FFilters.Resample(FHidden);
    FFilters.Resample(FShown);
    FOverlay.ShowImage(FShown.Pixels());
}

void WorkingImageBitmap::SetPixel(int x, int y, TColor color) {
    FHidden.SetPixel(x, y, color);
}

void WorkingImageBitmap::SetUserData(const TReta &reta, TMyObject *obj) {
    FOverlay.SetUserData(reta.HandleObject(), obj);
}

void WorkingImageBitmap::ThresholdAdaptive() {
    FFilters.ThresholdAdaptive(FHidden);
}

void WorkingImageBitmap::Update() {
    FHidden.Replace(FShown);
}

void WorkingImageBitmap::Save(const QString &fileName, int x1, int y1, int x2, int y2,
                              const TMyBitmapMask &mask) const {
    FFilters.Save(FHidden, fileName, x1, y1, x2, y2, mask);
}

void WorkingImageBitmap::WhiteBalance() {
    FFilters.WhiteBalance(FHidden);
}

void WorkingImageBitmap::ZeShold() {
    FFilters.ZeShold(FHidden);
}
