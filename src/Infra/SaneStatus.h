#pragma once

#include <sane/sane.h>

#include <QString>

// The text shown to the user for a failure status of the scanner library.
QString SaneStatusMessage(SANE_Status status);

// Raises EScannerError with that text unless status is SANE_STATUS_GOOD.
void CheckSaneStatus(SANE_Status status);
