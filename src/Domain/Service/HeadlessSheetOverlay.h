#pragma once

#include <cstdint>
#include <map>

#include <opencv2/core/mat.hpp>

#include "Domain/Service/ISheetOverlay.h"

// An overlay without a window: it keeps the shown image and records every
// object drawn over it (kind, geometry, colour, user data), so that sheet
// analysis can run, and be checked, where no view exists.
class HeadlessSheetOverlay : public ISheetOverlay {
public:
    enum class ObjectKind : std::uint8_t { Line, Ellipse };

    struct Object {
        ObjectKind Kind;
        // The end points of a line; unused for an ellipse.
        QLine Line;
        // The bounding rectangle of an ellipse; unused for a line.
        QRect Bounds;
        TColor Color;
        TMyObject *UserData;
    };

    void ShowImage(const cv::Mat &pixels) override;
    int AddLine(const QLine &line, TColor color) override;
    int AddEllipse(const QRect &bounds, TColor color) override;
    void RemoveObject(int handle) override;
    void SetUserData(int handle, TMyObject *userData) override;

    const cv::Mat &ShownImage() const { return FShownImage; }
    // The live objects by handle.
    const std::map<int, Object> &Objects() const { return FObjects; }
    // The live object of a handle, or null.
    const Object *Find(int handle) const;

private:
    int Add(const Object &object);
    Object &Get(int handle);

    cv::Mat FShownImage;
    std::map<int, Object> FObjects;
    int FNextHandle = 0;
};
