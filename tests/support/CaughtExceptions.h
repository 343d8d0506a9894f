#pragma once

#include <exception>

#include <QStringList>

// While it lives, the exceptions that leave a slot or an event handler and
// reach the program's application object are recorded here instead of
// ending the test run: the message of each, in order.
class CaughtExceptions {
public:
    CaughtExceptions();
    ~CaughtExceptions();
    CaughtExceptions(const CaughtExceptions &) = delete;
    CaughtExceptions &operator=(const CaughtExceptions &) = delete;

    const QStringList &Messages() const { return FMessages; }

private:
    void Record(const std::exception_ptr &exception);

    QStringList FMessages;
};
