#pragma once

#include <QString>

#include "Infra/TSingleInstance.h"

class TWumoApplication;

// The program's run, on the application object already made: the
// single-instance check (when another instance of the program folder runs,
// it is asked to raise its window and this run ends with 0, having read,
// logged and opened nothing; when the instance holding the program folder
// cannot be reached, an error box and 1); the container with the logger and
// its start lines, the forms' fonts, the recovery of an interrupted restore,
// the exception handler, the configuration and both databases; the main
// window, given the service factory once created; the event loop until the
// main window closes. A failure before the event loop is shown in an error
// box and ends the run with 1. Answers the exit code.
// runtimeFolder: where the single-instance socket lives.
int ExecutarPrograma(TWumoApplication &application, const QString &programFolder,
                     const QString &runtimeFolder = TSingleInstance::RuntimeFolder());
