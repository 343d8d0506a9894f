#pragma once

#include "Domain/Model/PlatformExceptions.h"

// A restore that failed and whose undo failed too: the old data is not all
// back in place, and the swap stays pending, its journal kept, until the next
// start puts it back. Technical, so that the program ends with the main
// database closed instead of going on without the user's data. Its inner
// exception is the restore's failure.
WUMO_DECLARE_EXCEPTION(ERestauracaoNaoDesfeita, EInOutError)
