#pragma once

#include <exception>
#include <memory>

#include <QByteArray>
#include <QString>

class CapturedStack;

// Base of every exception the program raises: a message text, the inner
// exception it wraps (if any) and the call stack at the moment it was built.
// The stack is captured as raw frames and symbolised only when asked for,
// so building an exception stays cheap.
class EException : public std::exception {
public:
    explicit EException(const QString &message);
    EException(const QString &message, std::exception_ptr inner);
    ~EException() override;

    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override;

    // The exception this one wraps, or null.
    const std::exception_ptr &InnerException() const noexcept { return FInner; }

    // The dynamic class name, such as "EDBError".
    QString ClassName() const;

    // One frame per line, "file:line" where the symbols allow it.
    QString StackTraceText() const;

private:
    QString FMessage;
    QByteArray FWhat;
    std::exception_ptr FInner;
    std::shared_ptr<const CapturedStack> FStack;
};

// Demangled dynamic class name of any exception.
QString ExceptionClassName(const std::exception &e);
