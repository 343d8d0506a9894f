#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>

// The main of the form tests: the same fixed environment as the other tests,
// with a QApplication for the widgets. QApplication takes the C locale from
// the environment, so LC_NUMERIC goes back to "C" right after it is made, as
// the program itself does.
int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C.UTF-8");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
