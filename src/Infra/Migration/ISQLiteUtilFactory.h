#pragma once

#include <memory>

class ISQLiteUtil;

// Makes a new text-conversion utility, with a new driver, on every call.
class ISQLiteUtilFactory {
public:
    virtual ~ISQLiteUtilFactory() = default;
    virtual std::shared_ptr<ISQLiteUtil> Create() = 0;
};
