#include <csignal>
#include <memory>

#include <QCoreApplication>
#include <QDir>

#include "App/TUtilityService.h"
#include "FakeFileDialogs.h"
#include "FakeFormularioProgresso.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TProcessoRestore.h"
#include "PlanoDeRenomeacoes.h"
#include "TempDatabase.h"

// A restore run as the program runs it, killed with SIGKILL just before its
// Nth rename: every rename of the process (the journal's writes, the moves
// of the swap, the trash's) is counted by the plan of renames. Arguments:
// the program folder, the archive and N. Ends with 0 when the restore
// finished before the Nth rename, 1 when it failed.

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 3;
    const QString pasta = arguments[1];
    PlanoDeRenomeacoes renomeacoes;
    renomeacoes.Antes(arguments[3].toInt(), [] { std::raise(SIGKILL); });

    const auto configuracao = std::make_shared<TConfiguracaoINIFileService>(pasta);
    const auto conexao = MakeMainConnection(QDir(pasta).filePath(QStringLiteral("Wumo.dat")), 30,
                                            std::make_shared<TSQLiteUtilFactory>());
    conexao->Connect();
    const auto utility = std::make_shared<TUtilityService>(std::make_shared<TDAOFacade>(conexao));
    FakeFileDialogs dialogos;
    dialogos.Choose(arguments[2]);
    const auto mensagens = std::make_shared<FakeMessageBox>();
    mensagens->QueueAnswer(rmSim);
    FakeFormularioProgresso progresso;
    TProcessoRestore(progresso, dialogos, mensagens, std::make_shared<FakeLogger>(), configuracao,
                     utility, pasta, 30)
        .Executar();
    const bool finalizado = mensagens->Boxes().back().Texto.startsWith(
        QStringLiteral("Processo de restauração da cópia de segurança finalizado!"));
    return finalizado ? 0 : 1;
}
