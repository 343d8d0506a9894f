#include "UI/Comum/TWumoApplication.h"

#include <clocale>
#include <cstdio>
#include <utility>

TWumoApplication::TWumoApplication(int &argc, char **argv) : QApplication(argc, argv) {
    // QApplication takes every locale category from the environment; numbers
    // written by the C library must not depend on it.
    std::setlocale(LC_NUMERIC, "C");
    // The system's time zone, read once: with TZ unset the C library checks
    // /etc/localtime again on every local-time conversion, which made
    // listing tens of thousands of evaluations twice as slow.
    // ":/etc/localtime" names that same zone.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

TWumoApplication::~TWumoApplication() = default;

bool TWumoApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Handle(std::current_exception());
        return false;
    }
}

void TWumoApplication::SetExceptionHandler(THandler handler) { FHandler = std::move(handler); }

void TWumoApplication::Terminate(int exitCode) { exit(exitCode); }

void TWumoApplication::HandleCurrentException() {
    auto *application = dynamic_cast<TWumoApplication *>(QCoreApplication::instance());
    if (application != nullptr)
        application->Handle(std::current_exception());
}

void TWumoApplication::Handle(const std::exception_ptr &exception) {
    if (FHandler) {
        FHandler(exception);
        return;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Exceção desconhecida.\n");
    }
    exit(1);
}
