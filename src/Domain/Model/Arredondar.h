#pragma once

#include <cstdint>

// Rounds half away from zero to `digits` decimal places, with a bias of
// 0.5000001 so that a scaled value lying less than 1e-7 below a half is
// already rounded away from zero (absorbs the representation error of
// decimal fractions such as 0.15). A non-finite value, or one whose scaled
// form does not fit in 64 bits, is returned unchanged.
double Arredondar(std::int8_t digits, double value);

// Arredondar(0, value) as a 64-bit integer. Raises EArgumentOutOfRangeException
// for a non-finite value or one whose rounded value does not fit in 64 bits.
std::int64_t ArredondarInteiro(double value);

// Round half to even (the rounding of the image operations). Raises
// EArgumentOutOfRangeException like ArredondarInteiro.
std::int64_t RoundHalfEven(double value);
