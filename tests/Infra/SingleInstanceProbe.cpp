#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QCoreApplication>

#include "Infra/TSingleInstance.h"

// A second start of the program as far as the single-instance check goes:
// ends with 0 when another instance runs (after asking it to raise), with 1
// when the instance holding the lock cannot be reached, and with 2, without
// any clean-up, as a crash would, when it is the first. Arguments: the
// program folder and the runtime folder; with a third, "segurar", the first
// start prints "pronto" and holds the lock until its input ends.
int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4)
        return 3;
    TSingleInstance instance(arguments[1], arguments[2]);
    try {
        if (!instance.Acquire({}))
            return 0;
    } catch (const std::exception &) {
        return 1;
    }
    if (arguments.size() == 4) {
        std::puts("pronto");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    std::_Exit(2);
}
