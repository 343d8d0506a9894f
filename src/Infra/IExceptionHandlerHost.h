#pragma once

#include <exception>
#include <functional>

// The GUI application object as the exception handler sees it: it hands
// every exception that leaves an event handler to the installed handler,
// and ends its event loop on request.
class IExceptionHandlerHost {
public:
    using THandler = std::function<void(std::exception_ptr)>;

    virtual ~IExceptionHandlerHost() = default;

    // Installs the handler; an empty one removes it.
    virtual void SetExceptionHandler(THandler handler) = 0;
    // Ends the event loop with exitCode once the current event is handled.
    virtual void Terminate(int exitCode) = 0;
};
