#pragma once

#include <exception>
#include <memory>

#include <QString>

class IExceptionHandlerHost;
class ILoggerService;
class IMessageBox;

// The one place where every exception that leaves an event handler ends.
// It logs the stack captured where the exception was raised (Boost.Stacktrace,
// through EException) with the chain of its inner exceptions, shows the
// message, and ends the program with exit code 1 unless the exception is a
// business exception.
class TStacktraceExceptionHandler {
public:
    // Installs itself as host's handler.
    TStacktraceExceptionHandler(std::shared_ptr<ILoggerService> logger,
                                std::shared_ptr<IMessageBox> mensagens, IExceptionHandlerHost &host);
    // Removes itself from the host again.
    ~TStacktraceExceptionHandler();
    TStacktraceExceptionHandler(const TStacktraceExceptionHandler &) = delete;
    TStacktraceExceptionHandler &operator=(const TStacktraceExceptionHandler &) = delete;

    void HandleException(const std::exception_ptr &exception);

    // "StackTrace: ", the stack lines, "Exception tree:" and one line per
    // exception of the chain, each line ending with a line break.
    static QString TextoDoLog(const std::exception &exception);

private:
    std::shared_ptr<ILoggerService> FLogger;
    std::shared_ptr<IMessageBox> FMensagens;
    IExceptionHandlerHost &FHost;
};
