#include "Infra/ProgramFolder.h"
#include "UI/ProgramaPrincipal.h"
#include "UI/Comum/TWumoApplication.h"

int main(int argc, char **argv) {
    TWumoApplication application(argc, argv);
    return ExecutarPrograma(application, ProgramFolder());
}
