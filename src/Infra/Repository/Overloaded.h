#pragma once

// A visitor made of several lambdas, one per alternative of a variant. The
// deduction guide lets every compiler deduce the lambdas' types from the
// braces (clang does not deduce an aggregate's bases on its own).
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;
