#include <cstdlib>

#include <QCoreApplication>

#include "Infra/TSingleInstance.h"

// A second start of the program as far as the single-instance check goes:
// ends with 0 when another instance runs (after asking it to raise), and
// with 2, without any clean-up, as a crash would, when it is the first.
// Arguments: the program folder and the runtime folder.
int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 3;
    TSingleInstance instance(arguments[1], arguments[2]);
    if (!instance.Acquire({}))
        return 0;
    std::_Exit(2);
}
