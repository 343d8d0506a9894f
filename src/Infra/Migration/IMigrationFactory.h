#pragma once

#include <memory>

class IMigration;

// Makes a new migration of the main database on every call.
class IMigrationFactory {
public:
    virtual ~IMigrationFactory() = default;
    virtual std::shared_ptr<IMigration> Create() = 0;
};
