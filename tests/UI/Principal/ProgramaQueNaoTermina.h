#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QCoreApplication>

#include "FakeLogger.h"
#include "Infra/IExceptionHandlerHost.h"
#include "Infra/TStacktraceExceptionHandler.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Comum/TWumoApplication.h"

// The program's application object as the exception handler sees it, with
// the end of the program recorded instead of done.
class ProgramaQueNaoTermina final : public IExceptionHandlerHost {
public:
    void SetExceptionHandler(THandler handler) override {
        dynamic_cast<TWumoApplication &>(*QCoreApplication::instance()).SetExceptionHandler(std::move(handler));
    }
    void Terminate(int codigo) override { Codigo = codigo; }

    std::optional<int> Codigo;
};

// The program's own exception handler with its message boxes, logging into
// a fake log, over the application object that records the end of the
// program, for the object's life.
struct TratadorDoPrograma {
    std::shared_ptr<FakeLogger> Logger = std::make_shared<FakeLogger>();
    ProgramaQueNaoTermina Host;
    const TStacktraceExceptionHandler Tratador{Logger, std::make_shared<TQtMessageBox>(), Host};
};
