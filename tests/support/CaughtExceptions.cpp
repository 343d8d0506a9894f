/*
 * Installs a handler on the application object on construction and removes it on destruction; each
 * exception handed over is rethrown to read its message.
 */
#include "CaughtExceptions.h"

#include <QCoreApplication>

#include "Domain/Model/EException.h"
#include "UI/Comum/TWumoApplication.h"

namespace {

TWumoApplication &Application() {
    return *dynamic_cast<TWumoApplication *>(QCoreApplication::instance());
}

} // namespace

CaughtExceptions::CaughtExceptions() {
    Application().SetExceptionHandler(
        [this](const std::exception_ptr &exception) { Record(exception); });
}

// Clearing the handler stops the application from calling Record on a destroyed object.
CaughtExceptions::~CaughtExceptions() { Application().SetExceptionHandler({}); }

void CaughtExceptions::Record(const std::exception_ptr &exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const EException &e) {
        FMessages << e.Message();
    } catch (const std::exception &e) {
        // Exceptions of any other type are not caught here and leave Record.
        FMessages << QString::fromLocal8Bit(e.what());
    }
}
