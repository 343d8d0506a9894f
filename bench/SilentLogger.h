#pragma once

#include "Domain/Model/ILoggerService.h"

// A logger at level info that writes nothing, so that benchmarks time the
// work and not the log.
class SilentLogger final : public ILoggerService {
public:
    void Fatal(const QString &) override {}
    void Fatal(const QString &, const std::exception &) override {}
    void Error(const QString &) override {}
    void Error(const QString &, const std::exception &) override {}
    void Warn(const QString &) override {}
    void Info(const QString &) override {}
    void Debug(const QString &) override {}
    void Trace(const QString &) override {}
    bool IsDebugActive() const override { return false; }
    bool IsTraceActive() const override { return false; }
};
