#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "Domain/Model/ILoggerService.h"

// A logger for tests: records every line it would write, with its level and
// the class name and message of an attached exception. Debug and trace lines
// are recorded only while their level is switched on (both are on at first).
class FakeLogger : public ILoggerService {
public:
    enum TLevel : std::uint8_t { lvFatal, lvError, lvWarn, lvInfo, lvDebug, lvTrace };

    struct TEntry {
        TLevel Level;
        QString Text;
        QString ExceptionClass;   // empty without an attached exception
        QString ExceptionMessage;
    };

    void Fatal(const QString &msg) override;
    void Fatal(const QString &msg, const std::exception &exception) override;
    void Error(const QString &msg) override;
    void Error(const QString &msg, const std::exception &exception) override;
    void Warn(const QString &msg) override;
    void Info(const QString &msg) override;
    void Debug(const QString &msg) override;
    void Trace(const QString &msg) override;
    bool IsDebugActive() const override { return FDebugActive; }
    bool IsTraceActive() const override { return FTraceActive; }

    void SetDebugActive(bool value) { FDebugActive = value; }
    void SetTraceActive(bool value) { FTraceActive = value; }

    const std::vector<TEntry> &Entries() const { return FEntries; }
    // The texts recorded at one level, in order.
    QStringList TextsAt(TLevel level) const;

private:
    void Record(TLevel level, const QString &msg, const std::exception *exception = nullptr);

    bool FDebugActive = true;
    bool FTraceActive = true;
    std::vector<TEntry> FEntries;
};
