#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>

// One option of an open scanner, by its standard name ("mode", "depth",
// "resolution", "tl-x", "brightness"...). Numbers are integer or fixed-point
// values of the device as doubles; a number is limited either by a range
// (Min..Max in steps of Quant, 0 = any step) or by a list of values, or not
// at all; a text by its list of values, or not at all.
struct ScannerOption {
    enum class Kind : std::uint8_t { Number, Text, Other };

    QByteArray Name;
    Kind Type = Kind::Other;
    bool Active = false;
    // Active, and the program may set it.
    bool Settable = false;

    bool IsRange = false;
    double Min = 0.0;
    double Max = 0.0;
    double Quant = 0.0;
    std::vector<double> Values;
    std::vector<QByteArray> Texts;
};
