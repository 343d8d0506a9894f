/*
 * A factory whose Create gives a new utility and driver on each call.
 */
#pragma once

#include "Infra/Migration/ISQLiteUtilFactory.h"

class TSQLiteUtilFactory : public ISQLiteUtilFactory {
public:
    std::shared_ptr<ISQLiteUtil> Create() override;
};
