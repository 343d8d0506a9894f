#pragma once

#include "Infra/IExceptionHandlerHost.h"

// The application object for the exception handler of a composition root
// made in a test: it keeps no handler and ends nothing, so the handler never
// takes over from the test run's own application object.
class IgnoringHost final : public IExceptionHandlerHost {
public:
    void SetExceptionHandler(THandler) override {}
    void Terminate(int) override {}
};
