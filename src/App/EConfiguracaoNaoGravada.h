#pragma once

#include "Domain/Model/AppExceptions.h"

// The configuration file could not be written: the file and the
// configuration in memory stay as they were, and the message says why.
WUMO_DECLARE_EXCEPTION(EConfiguracaoNaoGravada, EAppBusinessException)
