#pragma once

#include <QString>

// Runs `f` and returns the message of the exception of type E it raises;
// a marker text when it raises nothing.
template <typename E, typename F> QString ExceptionMessage(F &&f) {
    try {
        f();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}
