#pragma once

#include "Domain/Model/AppExceptions.h"

// The report could not be written (painting, writing or renaming the file
// failed). Its message is the one the user sees: "Falha ao gravar o relatório
// [file]. " followed by the cause; a file that existed is left as it was.
WUMO_DECLARE_EXCEPTION(EFalhaAoGravarRelatorio, EAppBusinessException)
