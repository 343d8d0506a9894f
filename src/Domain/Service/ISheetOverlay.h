#pragma once

#include <opencv2/core/mat.hpp>

#include <QLine>
#include <QRect>

#include "Domain/Service/TColor.h"

class TMyObject;

// What a sheet image is shown on: the image itself and the line and ellipse
// objects drawn over it. Every object gets an integer handle; handles start
// at 0, grow by one per object and are never reused, also after removal. Each
// object can carry one entity as user data (not owned), so that a click on it
// finds the stroke, hyphen or margin it stands for.
class ISheetOverlay {
public:
    virtual ~ISheetOverlay() = default;

    // Shows these pixels (8-bit grey or blue, green, red) as the image under
    // the objects.
    virtual void ShowImage(const cv::Mat &pixels) = 0;

    // Each returns the handle of the new object.
    virtual int AddLine(const QLine &line, TColor color) = 0;
    virtual int AddEllipse(const QRect &bounds, TColor color) = 0;

    // Both raise EArgumentOutOfRangeException for a handle that names no
    // object.
    virtual void RemoveObject(int handle) = 0;
    virtual void SetUserData(int handle, TMyObject *userData) = 0;
};
