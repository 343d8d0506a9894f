#pragma once

#include <optional>
#include <utility>

#include <QCoreApplication>

#include "Infra/IExceptionHandlerHost.h"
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
