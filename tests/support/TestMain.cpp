#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

// Every test runs with the same environment, also when a test binary is
// started by hand: offscreen Qt and a fixed C.UTF-8 locale.
int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
