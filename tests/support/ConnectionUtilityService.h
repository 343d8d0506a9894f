#pragma once

#include <memory>

#include "App/IUtilityService.h"

class IConnection;

// The utility service over one connection, for tests of what closes and
// reopens the main database.
class ConnectionUtilityService : public IUtilityService {
public:
    explicit ConnectionUtilityService(std::shared_ptr<IConnection> connection);

    void OpenDatabase() override;
    void CloseDatabase() override;

private:
    std::shared_ptr<IConnection> FConnection;
};
