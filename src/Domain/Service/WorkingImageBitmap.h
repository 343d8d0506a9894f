#pragma once

#include "Domain/Service/IMyBitmap.h"
#include "Domain/Service/ISheetOverlay.h"
#include "Domain/Service/ImageFilters.h"
#include "Domain/Service/WorkingImage.h"

// IMyBitmap over two images: the image as shown, on an overlay that also
// holds the drawn objects, and a working image that the filters and the
// detectors use. Show puts a loaded image on the overlay; Update copies it
// into the working image. The overlay is not owned and must outlive the
// bitmap.
class WorkingImageBitmap : public IMyBitmap {
public:
    // The filters report progress and pump through the given callbacks.
    explicit WorkingImageBitmap(ISheetOverlay &overlay, ImageFilters filters = ImageFilters());

    // Shows image on the overlay; the working image stays as it was.
    void Show(WorkingImage image);

    const WorkingImage &ShownImage() const { return FShown; }
    const WorkingImage &HiddenImage() const { return FHidden; }

    int GetDpiX() const override;
    int GetDpiY() const override;
    int GetHeight() const override;
    std::uint8_t GetPixelColor(int x, int y) const override;
    const std::uint8_t *GetScanLine(int row) const override;
    int GetWidth() const override;
    int AddCircle(int x, int y, int raio, TColor color) override;
    int AddLine(TReta &reta, TColor color) override;
    FilterChain AppliedChain() const override;
    void Blur(double radius) override;
    void ConvertToGray() override;
    QString GetHash() const override;
    void Openning() override;
    void RemovePixels() override;
    void RemoverReta(TReta &reta) override;
    void Resample() override;
    void SetPixel(int x, int y, TColor color) override;
    void SetUserData(const TReta &reta, TMyObject *obj) override;
    void ThresholdAdaptive() override;
    void Update() override;
    void Save(const QString &fileName, int x1, int y1, int x2, int y2,
              const TMyBitmapMask &mask) const override;
    void WhiteBalance() override;
    void ZeShold() override;

private:
    ISheetOverlay &FOverlay;
    ImageFilters FFilters;
    WorkingImage FShown;
    WorkingImage FHidden;
};
