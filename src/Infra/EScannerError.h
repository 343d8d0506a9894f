#pragma once

#include "Domain/Model/AppExceptions.h"

// A scanner that cannot deliver a page (no sheet, jammed, cover open, busy,
// unreachable, an image it cannot send): the user can act on it, so it is a
// business error, and the capture that raised it registers nothing.
WUMO_DECLARE_EXCEPTION(EScannerError, EAppBusinessException)
