#pragma once

#include <QApplication>

#include "Infra/IExceptionHandlerHost.h"

// The GUI application object. Every event is delivered inside a guard:
// an exception that leaves an event handler or a slot goes to the installed
// exception handler and never unwinds through Qt's event loop. Numbers are
// formatted with the "C" locale whatever the environment says.
class TWumoApplication final : public QApplication, public IExceptionHandlerHost {
public:
    TWumoApplication(int &argc, char **argv);
    ~TWumoApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    void SetExceptionHandler(THandler handler) override;
    void Terminate(int exitCode) override;

    // Hands the exception being handled to the installed handler; without
    // one, prints it and ends the event loop with exit code 1. For guards
    // around code that runs outside an event.
    static void HandleCurrentException();

private:
    void Handle(const std::exception_ptr &exception);

    THandler FHandler;
};
