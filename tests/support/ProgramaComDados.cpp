/*
 * Builds a program folder with its configuration, two images and a sub-folder, then opens the main
 * database through a migrating connection and puts the utility service over it. Each back-up runs
 * a TProcessoBackup over that shared state: the archive name is queued in the fake dialogs before
 * the process runs. The message box is shared with the caller, so the boxes a back-up shows can be
 * read afterwards, the last through UltimaCaixa.
 */
#include "ProgramaComDados.h"

#include <utility>

#include "App/TUtilityService.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "Infra/TProcessoBackup.h"
#include "TempDatabase.h"

ProgramaComDados::ProgramaComDados(std::shared_ptr<FakeMessageBox> mensagens)
    : FMensagens(std::move(mensagens)) {
    FPasta.WriteFile(QStringLiteral("Wumo.ini"),
                     "[Geral]\nDirAvaliacao=Avaliacoes\nDATFile=Wumo.dat\n");
    FPasta.MakeFolder(QStringLiteral("Avaliacoes/sub"));
    FPasta.WriteFile(QStringLiteral("Avaliacoes/F0000001 - S00001.jpg"), "imagem um");
    FPasta.WriteFile(QStringLiteral("Avaliacoes/F0000002 - S00001.jpg"), "imagem dois");
    FPasta.WriteFile(QStringLiteral("Avaliacoes/sub/fora.jpg"), "em sub-pasta");
    FConfiguracao = std::make_shared<TConfiguracaoINIFileService>(FPasta.Path());
    // The file Wumo.dat is not written here: this connection's Connect below makes it by running
    // the real migration.
    FConexao = MakeMainConnection(FPasta.FilePath(QStringLiteral("Wumo.dat")), 30,
                                  std::make_shared<TSQLiteUtilFactory>());
    FConexao->Connect();
    FUtility = std::make_shared<TUtilityService>(std::make_shared<TDAOFacade>(FConexao));
}

ProgramaComDados::~ProgramaComDados() = default;

void ProgramaComDados::Backup(const QString &arquivo,
                              std::shared_ptr<IOperacoesDeArquivo> operacoes) {
    Backup(arquivo, FProgresso, std::move(operacoes));
}

void ProgramaComDados::Backup(const QString &arquivo, IFormularioProgresso &progresso,
                              std::shared_ptr<IOperacoesDeArquivo> operacoes) {
    // This must come before Executar, because the process asks the fake dialogs for the
    // destination while it runs.
    FDialogos.Choose(arquivo);
    TProcessoBackup(progresso, FDialogos, FMensagens, FLogger, FConfiguracao, FUtility,
                    FPasta.Path(), std::move(operacoes))
        .Executar();
}

QString ProgramaComDados::UltimaCaixa() const {
    // Boxes() is checked for emptiness first, since back() on an empty vector is undefined.
    return FMensagens->Boxes().empty() ? QString() : FMensagens->Boxes().back().Texto;
}
