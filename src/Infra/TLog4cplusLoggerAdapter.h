#pragma once

#include <log4cplus/logger.h>

#include "Domain/Model/ILoggerService.h"

class IPrinterList;

// ILoggerService over the root logger of log4cplus. Configures log4cplus from
// the section "Logging" of the configuration file when created (every key is
// one log4cplus property; a relative appender File or FilenamePattern is
// taken relative to the program folder), then writes the start lines: the operating system, the
// number of printers and one line per printer. A missing file or section, or
// a bad property, leaves log4cplus unconfigured and never raises.
// There is one log4cplus configuration per process: create one adapter at a time.
class TLog4cplusLoggerAdapter final : public ILoggerService {
public:
    TLog4cplusLoggerAdapter(const QString &programFolder, const IPrinterList &printers);
    // Closes the appenders, so log files are complete when it returns.
    ~TLog4cplusLoggerAdapter() override;
    TLog4cplusLoggerAdapter(const TLog4cplusLoggerAdapter &) = delete;
    TLog4cplusLoggerAdapter &operator=(const TLog4cplusLoggerAdapter &) = delete;

    void Fatal(const QString &msg) override;
    void Fatal(const QString &msg, const std::exception &exception) override;
    void Error(const QString &msg) override;
    void Error(const QString &msg, const std::exception &exception) override;
    void Warn(const QString &msg) override;
    void Info(const QString &msg) override;
    void Debug(const QString &msg) override;
    void Trace(const QString &msg) override;
    bool IsDebugActive() const override;
    bool IsTraceActive() const override;

private:
    void LogarInicio(const IPrinterList &printers);
    void Write(log4cplus::LogLevel level, const QString &msg);

    log4cplus::Logger FRoot;
};
