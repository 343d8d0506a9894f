/*
 * Builds a program folder for the main window's tests. It writes Wumo.ini naming the evaluations
 * folder and the database file, followed by the caller's text. It opens the main database through
 * the migrating connection at version 30 and wires real candidate, group and utility services over
 * one DAO facade into a FakeServiceFactory. The accessors and helpers all reach the database
 * through those services, through the sqlite3 command or through the connection's handle.
 * AbrirJanela hands the same factory to the window.
 */
#include "ProgramaPrincipal.h"

#include <QCoreApplication>

#include "App/IServiceFactory.h"
#include "App/TCandidatoService.h"
#include "App/TGrupoService.h"
#include "App/TUtilityService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TGrupo.h"
#include "FakeServiceFactory.h"
#include "Infra/Migration/TSQLiteUtilFactory.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "TempDatabase.h"
#include "UI/TfrmPrincipal.h"

// Owned through a pointer so that the header only declares it. The connection must live as long as
// the services built on it, and the logger is shared by the factory and the candidate service.
struct ProgramaPrincipal::TServicos {
    std::shared_ptr<TDAOConnectionWithMigration> Conexao;
    std::shared_ptr<FakeLogger> Logger = std::make_shared<FakeLogger>();
    std::shared_ptr<FakeServiceFactory> Factory = std::make_shared<FakeServiceFactory>();
};

ProgramaPrincipal::ProgramaPrincipal(const QByteArray &configuracao) : FServicos(std::make_unique<TServicos>()) {
    FPasta.MakeFolder(QStringLiteral("Avaliacoes"));
    // The caller's text follows the [Geral] lines, so it can add keys to that section or start
    // other sections.
    FPasta.WriteFile(QStringLiteral("Wumo.ini"),
                     "[Geral]\nDirAvaliacao=Avaliacoes\nDATFile=Wumo.dat\n" + configuracao);
    auto config = std::make_shared<TConfiguracaoINIFileService>(FPasta.Path());
    // The connection migrates the database named by the configuration up to version 30 and is
    // connected at once, so the services find the root group and the demonstration evaluations.
    FServicos->Conexao = MakeMainConnection(config->Value().ArquivoDados, 30, std::make_shared<TSQLiteUtilFactory>());
    FServicos->Conexao->Connect();
    auto facade = std::make_shared<TDAOFacade>(FServicos->Conexao);
    FakeServiceFactory &factory = *FServicos->Factory;
    factory.Configuracao = config;
    factory.Logger = FServicos->Logger;
    factory.Candidatos = std::make_shared<TCandidatoService>(facade, config, FServicos->Logger);
    factory.Grupos = std::make_shared<TGrupoService>(facade);
    factory.Utility = std::make_shared<TUtilityService>(facade);
}

ProgramaPrincipal::~ProgramaPrincipal() = default;

std::shared_ptr<IServiceFactory> ProgramaPrincipal::Factory() const {
    return FServicos->Factory;
}

FakeLogger &ProgramaPrincipal::Logger() const {
    return *FServicos->Logger;
}

TConfiguracao &ProgramaPrincipal::Configuracao() const {
    return FServicos->Factory->Configuracao->Value();
}

ICandidatoService &ProgramaPrincipal::Candidatos() const {
    return *FServicos->Factory->Candidatos;
}

IGrupoService &ProgramaPrincipal::Grupos() const {
    return *FServicos->Factory->Grupos;
}

int ProgramaPrincipal::NovoGrupo(const QString &nome, int pai) const {
    TGrupo grupo;
    grupo.SetNomeGrupo(nome);
    grupo.SetGrupoPai(pai);
    Grupos().Save(grupo);
    return grupo.ID();
}

int ProgramaPrincipal::Salvar(TCandidato &candidato, int grupo) const {
    // The evaluation is filed in the group before saving, so it is stored with that group.
    candidato.Avaliacao()->SetGrupo_ID(grupo);
    Candidatos().Save(candidato);
    return candidato.ID();
}

QString ProgramaPrincipal::Sql(const QString &sql) const {
    // Trimming drops the line end that sqlite3 prints, so a single value like "30\n" compares as
    // "30".
    return RunSqlite3(Configuracao().ArquivoDados, sql).trimmed();
}

sqlite3 *ProgramaPrincipal::Banco() const {
    // The raw handle of the connection held by the services, not of a separate connection.
    return FServicos->Conexao->Connection().Handle();
}

std::unique_ptr<TfrmPrincipal> ProgramaPrincipal::AbrirJanela() const {
    auto janela = CreateFormWithServiceFactory<TfrmPrincipal>(Factory());
    janela->SetPastaPrograma(FPasta.Path());
    janela->setWindowState(Qt::WindowNoState);
    janela->resize(1280, 800);
    janela->show();
    // The update check posted after the first showing.
    QCoreApplication::processEvents();
    return janela;
}
