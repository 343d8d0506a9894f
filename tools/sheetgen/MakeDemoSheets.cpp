#include <cstdio>
#include <exception>

#include <QString>

#include "SheetGenerator.h"

// Writes the two demonstration sheets (200 dpi, deterministic) to the files
// named on the command line.
int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-demo-sheets <first.jpg> <second.jpg>\n");
        return 2;
    }
    try {
        for (int i = 1; i <= 2; ++i) {
            SheetGenerator::Options options;
            options.Seed = static_cast<std::uint64_t>(i);
            SheetGenerator(options).Save(QString::fromLocal8Bit(argv[i]));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make-demo-sheets: %s\n", e.what());
        return 1;
    }
    return 0;
}
