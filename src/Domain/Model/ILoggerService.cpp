/*
 * Implements the formatting helpers of the logger contract. Each ...Fmt method fills its template
 * with Formatar and hands the result to the matching pure virtual level method, so a concrete
 * logger writes only the plain-text methods. Formatting runs before the level method is called, so
 * an EFormatError leaves nothing logged.
 */
#include "Domain/Model/ILoggerService.h"

#include "Domain/Model/Formatar.h"

void ILoggerService::FatalFmt(const QString &format, std::initializer_list<TFormatArg> args) {
    Fatal(Formatar(format, args));
}

void ILoggerService::FatalFmt(const QString &format, std::initializer_list<TFormatArg> args,
                              const std::exception &exception) {
    Fatal(Formatar(format, args), exception);
}

void ILoggerService::ErrorFmt(const QString &format, std::initializer_list<TFormatArg> args) {
    Error(Formatar(format, args));
}

void ILoggerService::ErrorFmt(const QString &format, std::initializer_list<TFormatArg> args,
                              const std::exception &exception) {
    Error(Formatar(format, args), exception);
}

void ILoggerService::WarnFmt(const QString &format, std::initializer_list<TFormatArg> args) {
    Warn(Formatar(format, args));
}

void ILoggerService::InfoFmt(const QString &format, std::initializer_list<TFormatArg> args) {
    Info(Formatar(format, args));
}

void ILoggerService::DebugFmt(const QString &format, std::initializer_list<TFormatArg> args) {
    // Because the level is tested first, a disabled debug level costs no formatting and cannot
    // raise EFormatError; FatalFmt through InfoFmt always format.
    if (IsDebugActive())
        Debug(Formatar(format, args));
}

void ILoggerService::TraceFmt(const QString &format, std::initializer_list<TFormatArg> args) {
    if (IsTraceActive())
        Trace(Formatar(format, args));
}
