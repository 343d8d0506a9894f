#pragma once

#include <memory>

#include "Domain/Service/IDetectorDeObjetos.h"

// Makes the object detector that suits a sheet's resolution.
class IDetectorDeObjetosFactory {
public:
    virtual ~IDetectorDeObjetosFactory() = default;

    // A new detector on every call.
    virtual std::shared_ptr<IDetectorDeObjetos> CreateDetector(int dpi) = 0;
};
