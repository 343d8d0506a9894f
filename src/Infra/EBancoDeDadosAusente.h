#pragma once

#include "Domain/Model/PlatformExceptions.h"

// A run with the main database closed left no file at the database's path:
// opening it would create a new, empty one in place of the user's.
// Technical, so that the program ends with the database closed and the next
// start puts the user's data back. Its inner exception is the run's failure,
// when it raised one.
WUMO_DECLARE_EXCEPTION(EBancoDeDadosAusente, EInOutError)
