/*
 * Builds the application object, then returns ExecutarPrograma's result for it and the program
 * folder.
 */
#include "Infra/ProgramFolder.h"
#include "UI/Comum/TWumoApplication.h"
#include "UI/ProgramaPrincipal.h"

int main(int argc, char **argv) {
    TWumoApplication application(argc, argv);
    return ExecutarPrograma(application, ProgramFolder());
}
