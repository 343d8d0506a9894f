#include <cstdio>

#include <QCoreApplication>

#include "App/Versao.h"
#include "Infra/ProgramFolder.h"
#include "Infra/TLog4cplusLoggerAdapter.h"
#include "UI/TQtPrinterList.h"

// Until the forms exist, the program starts its log and tells its version.
int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const TQtPrinterList printers;
    const TLog4cplusLoggerAdapter logger(ProgramFolder(), printers);
    std::printf("%s\n", qPrintable(GetProdutoVersao()));
    return 0;
}
