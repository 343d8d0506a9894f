/*
 * Builds a started program over a staged folder for main-window tests and gives tests its
 * services, its database and its main window. The constructor writes the configuration overrides
 * into the folder, builds the composition root, and starts it. The root's logger factory ignores
 * its arguments and hands back the one recording logger. Every accessor reaches the services
 * through that started root. NovoGrupo and Salvar save through the real services and return the
 * keys those services assign. Sql and Banco reach the same main database, from outside the process
 * and from inside it.
 */
#include "AmbientePrincipal.h"

#include <QCoreApplication>

#include "App/ICandidatoService.h"
#include "App/IConfiguracaoService.h"
#include "App/IGrupoService.h"
#include "App/IServiceFactory.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TGrupo.h"
#include "IgnoringHost.h"
#include "Infra/AppContainer.h"
#include "Infra/Repository/SqliteConnection.h"
#include "Infra/Repository/TDAOConnection.h"
#include "TempDatabase.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Comum/TQtPrinterList.h"
#include "UI/Principal/TfrmPrincipal.h"

AmbientePrincipal::AmbientePrincipal(const std::map<QString, QString> &configuracao)
    : FLogger(std::make_shared<FakeLogger>()), FHost(std::make_unique<IgnoringHost>()) {
    // Overrides are written before Startup so that start-up reads them.
    for (const auto &[chave, valor] : configuracao)
        FPasta.SetConfiguration(chave, valor);
    // The container keeps a reference to the host; FHost is declared before FContainer, so it is
    // destroyed after the container.
    FContainer = std::make_unique<AppContainer>(
        FPasta.Path(), std::make_shared<TQtPrinterList>(), std::make_shared<TQtMessageBox>(), *FHost,
        [logger = FLogger](const QString &, const IPrinterList &) { return logger; });
    FContainer->Startup();
}

// Defined here, where AppContainer and IgnoringHost are complete, so the unique_ptr members can be
// destroyed.
AmbientePrincipal::~AmbientePrincipal() = default;

std::shared_ptr<IServiceFactory> AmbientePrincipal::Factory() const {
    return FContainer->ServiceFactory();
}

TConfiguracao &AmbientePrincipal::Configuracao() const {
    return FContainer->ConfiguracaoService()->Value();
}

ICandidatoService &AmbientePrincipal::Candidatos() const {
    return *FContainer->CandidatoService();
}

IGrupoService &AmbientePrincipal::Grupos() const {
    return *FContainer->GrupoService();
}

int AmbientePrincipal::NovoGrupo(const QString &nome, int pai) const {
    TGrupo grupo;
    grupo.SetNomeGrupo(nome);
    grupo.SetGrupoPai(pai);
    Grupos().Save(grupo);
    // The key is read after Save, so it is the one the save gave the group.
    return grupo.ID();
}

int AmbientePrincipal::Salvar(TCandidato &candidato, int grupo) const {
    // The group is set on the evaluation before saving, so the candidate is stored already filed
    // under grupo.
    candidato.Avaliacao()->SetGrupo_ID(grupo);
    Candidatos().Save(candidato);
    return candidato.ID();
}

QString AmbientePrincipal::Sql(const QString &sql) const {
    return RunSqlite3(FPasta.MainDatabase(), sql).trimmed();
}

sqlite3 *AmbientePrincipal::Banco() const {
    // The handle belongs to the container's live connection, so tests see uncommitted state on the
    // same connection.
    return std::dynamic_pointer_cast<TDAOConnection>(FContainer->Connection())->Connection().Handle();
}

std::unique_ptr<TfrmPrincipal> AmbientePrincipal::AbrirJanela() const {
    auto janela = CreateFormWithServiceFactory<TfrmPrincipal>(Factory());
    janela->SetPastaPrograma(FPasta.Path());
    janela->setWindowState(Qt::WindowNoState);
    janela->resize(1280, 800);
    janela->show();
    // The update check posted after the first showing.
    QCoreApplication::processEvents();
    return janela;
}
