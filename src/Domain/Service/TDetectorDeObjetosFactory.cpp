/*
 * Builds a new detector on every call; the only state kept is the logger handed to the 600 dpi
 * detector.
 */
#include "Domain/Service/TDetectorDeObjetosFactory.h"

#include <utility>

#include "Domain/Service/TDetectorDeObjetosLabeling.h"
#include "Domain/Service/TDetectorDeObjetosOriginal.h"

namespace {

constexpr int kDpiDoDetectorOriginal = 600;

} // namespace

TDetectorDeObjetosFactory::TDetectorDeObjetosFactory(std::shared_ptr<ILoggerService> logger)
    : FLogger(std::move(logger)) {
}

std::shared_ptr<IDetectorDeObjetos> TDetectorDeObjetosFactory::CreateDetector(int dpi) {
    // Exact match only: 599 or 601 dpi get the labelling detector.
    if (dpi == kDpiDoDetectorOriginal)
        return std::make_shared<TDetectorDeObjetosOriginal>(FLogger);
    return std::make_shared<TDetectorDeObjetosLabeling>();
}
