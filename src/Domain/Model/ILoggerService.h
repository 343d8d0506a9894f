#pragma once

#include <exception>
#include <initializer_list>

#include <QString>

#include "Domain/Model/TFormatArg.h"

// The one logging contract of the program. Levels from the most to the least
// severe: fatal, error, warn, info, debug, trace.
//
// The ...Fmt variants fill their template with Formatar and raise its
// EFormatError on a placeholder that does not match its argument. DebugFmt
// and TraceFmt test their level first and format nothing when it is off;
// callers that would build a long dump ask IsDebugActive or IsTraceActive
// themselves.
class ILoggerService {
public:
    virtual ~ILoggerService() = default;

    virtual void Fatal(const QString &msg) = 0;
    // Writes msg with the exception attached.
    virtual void Fatal(const QString &msg, const std::exception &exception) = 0;
    void FatalFmt(const QString &format, std::initializer_list<TFormatArg> args);
    void FatalFmt(const QString &format, std::initializer_list<TFormatArg> args,
                  const std::exception &exception);

    virtual void Error(const QString &msg) = 0;
    virtual void Error(const QString &msg, const std::exception &exception) = 0;
    void ErrorFmt(const QString &format, std::initializer_list<TFormatArg> args);
    void ErrorFmt(const QString &format, std::initializer_list<TFormatArg> args,
                  const std::exception &exception);

    virtual void Warn(const QString &msg) = 0;
    void WarnFmt(const QString &format, std::initializer_list<TFormatArg> args);

    virtual void Info(const QString &msg) = 0;
    void InfoFmt(const QString &format, std::initializer_list<TFormatArg> args);

    virtual void Debug(const QString &msg) = 0;
    void DebugFmt(const QString &format, std::initializer_list<TFormatArg> args);

    virtual void Trace(const QString &msg) = 0;
    void TraceFmt(const QString &format, std::initializer_list<TFormatArg> args);

    // True when the configured level lets debug (or trace) messages through.
    virtual bool IsDebugActive() const = 0;
    virtual bool IsTraceActive() const = 0;
};
