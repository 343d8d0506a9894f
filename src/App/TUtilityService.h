#pragma once

#include <memory>

#include "App/IUtilityService.h"

class IDAOFacade;

// Closes and reopens the facade's main connection; opening it runs the
// schema migration.
class TUtilityService final : public IUtilityService {
public:
    explicit TUtilityService(std::shared_ptr<IDAOFacade> aDAOFacade);

    void OpenDatabase() override;
    void CloseDatabase() override;
    QString BancoDeDados() const override;

private:
    std::shared_ptr<IDAOFacade> FDAOFacade;
};
