#pragma once

#include <memory>

#include "Domain/Service/IDetectorDeObjetosFactory.h"

class ILoggerService;

// Sheets stored at exactly 600 dpi went through the old filter chain and get
// the edge-tracing detector, which logs through the given logger; every
// other sheet gets the labelling detector.
class TDetectorDeObjetosFactory : public IDetectorDeObjetosFactory {
public:
    explicit TDetectorDeObjetosFactory(std::shared_ptr<ILoggerService> logger);

    std::shared_ptr<IDetectorDeObjetos> CreateDetector(int dpi) override;

private:
    std::shared_ptr<ILoggerService> FLogger;
};
