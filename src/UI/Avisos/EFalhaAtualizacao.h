#pragma once

#include "Domain/Model/AppExceptions.h"

// The update check could not read its page or the installer: a network or
// certificate error, a time-out, a reply over its size cap, or a page that
// does not follow the update page's form. The check logs it and the program
// goes on.
WUMO_DECLARE_EXCEPTION(EFalhaAtualizacao, EAppAbstractException)
