#include "Infra/ProgramFolder.h"
#include "UI/ProgramaPrincipal.h"
#include "UI/TWumoApplication.h"

int main(int argc, char **argv) {
    TWumoApplication application(argc, argv);
    return ExecutarPrograma(application, ProgramFolder());
}
