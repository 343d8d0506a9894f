#pragma once

#include "UI/TFormWithServiceFactory.h"

// The main window: an empty window with the program's caption.
class TfrmPrincipal : public TFormWithServiceFactory {
public:
    TfrmPrincipal();
};
