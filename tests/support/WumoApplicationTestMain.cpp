#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "UI/TWumoApplication.h"

// The main of tests that need the program's own application object, with
// the same fixed environment as the other tests.
int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C.UTF-8");
    TWumoApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
