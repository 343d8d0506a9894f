#include "Domain/Model/AppExceptions.h"

bool IsBusinessException(const std::exception &e) {
    return dynamic_cast<const EAppBusinessException *>(&e) != nullptr;
}
