#pragma once

#include <utility>

#include "UI/Comum/TWumoApplication.h"

// Wraps a slot body so that an exception it raises goes to the application's
// exception handler instead of unwinding through Qt:
//   connect(button, &QPushButton::clicked, this, Guarded([this] { Salvar(); }));
template <typename F> auto Guarded(F body) {
    return [body = std::move(body)](auto &&...args) {
        try {
            body(std::forward<decltype(args)>(args)...);
        } catch (...) {
            TWumoApplication::HandleCurrentException();
        }
    };
}
