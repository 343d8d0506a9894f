/*
 * Each logging call becomes one TEntry appended to FEntries through Record, and the entries keep
 * their call order. Debug and Trace are dropped unless their flag is on. TextsAt filters the
 * recorded entries by level and keeps their order.
 */
#include "FakeLogger.h"

#include "Domain/Model/EException.h"

void FakeLogger::Fatal(const QString &msg) { Record(lvFatal, msg); }

void FakeLogger::Fatal(const QString &msg, const std::exception &exception) {
    Record(lvFatal, msg, &exception);
}

void FakeLogger::Error(const QString &msg) { Record(lvError, msg); }

void FakeLogger::Error(const QString &msg, const std::exception &exception) {
    Record(lvError, msg, &exception);
}

void FakeLogger::Warn(const QString &msg) { Record(lvWarn, msg); }

void FakeLogger::Info(const QString &msg) { Record(lvInfo, msg); }

void FakeLogger::Debug(const QString &msg) {
    if (FDebugActive)
        Record(lvDebug, msg);
}

void FakeLogger::Trace(const QString &msg) {
    if (FTraceActive)
        Record(lvTrace, msg);
}

QStringList FakeLogger::TextsAt(TLevel level) const {
    QStringList texts;
    for (const TEntry &entry : FEntries)
        if (entry.Level == level)
            texts << entry.Text;
    return texts;
}

void FakeLogger::Record(TLevel level, const QString &msg, const std::exception *exception) {
    // The exception fields start empty, so an entry logged without an exception has an empty
    // ExceptionClass and ExceptionMessage.
    TEntry entry{level, msg, {}, {}};
    if (exception != nullptr) {
        entry.ExceptionClass = ExceptionClassName(*exception);
        // The text from what() is read as UTF-8.
        entry.ExceptionMessage = QString::fromUtf8(exception->what());
    }
    FEntries.push_back(entry);
}
