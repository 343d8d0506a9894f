/*
 * Records each drawn object in a map keyed by a handle taken from a counter. RemoveObject and
 * SetUserData look handles up through Get, which raises for unknown ones, while Find returns null
 * instead.
 */
#include "Domain/Service/HeadlessSheetOverlay.h"

#include "Domain/Model/PlatformExceptions.h"

void HeadlessSheetOverlay::ShowImage(const cv::Mat &pixels) {
    // A deep copy, so later writes to the caller's pixels do not change the shown image.
    FShownImage = pixels.clone();
}

int HeadlessSheetOverlay::AddLine(const QLine &line, TColor color) {
    return Add({ObjectKind::Line, line, QRect(), color, nullptr});
}

int HeadlessSheetOverlay::AddEllipse(const QRect &bounds, TColor color) {
    return Add({ObjectKind::Ellipse, QLine(), bounds, color, nullptr});
}

void HeadlessSheetOverlay::RemoveObject(int handle) {
    // Called only to raise for an unknown handle, since erase alone would silently do nothing.
    Get(handle);
    FObjects.erase(handle);
}

void HeadlessSheetOverlay::SetUserData(int handle, TMyObject *userData) {
    Get(handle).UserData = userData;
}

const HeadlessSheetOverlay::Object *HeadlessSheetOverlay::Find(int handle) const {
    const auto found = FObjects.find(handle);
    return found == FObjects.end() ? nullptr : &found->second;
}

int HeadlessSheetOverlay::Add(const Object &object) {
    // The counter only grows, so the first handle is 0 and a removed handle is never given out
    // again.
    const int handle = FNextHandle;
    FObjects.emplace(handle, object);
    ++FNextHandle;
    return handle;
}

HeadlessSheetOverlay::Object &HeadlessSheetOverlay::Get(int handle) {
    const auto found = FObjects.find(handle);
    if (found == FObjects.end())
        throw EArgumentOutOfRangeException(
            QStringLiteral("Nenhum objeto desenhado tem o handle %1.").arg(handle));
    return found->second;
}
