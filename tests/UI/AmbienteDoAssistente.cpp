/*
 * Builds the wizard test environment in a fixed order. The program folder and its ini come first,
 * so the configuration service reads them. The migrated database is connected before the facade
 * and the candidate service are built over it. Configuration, logger and candidate service are
 * then handed to the fake factory that the steps receive. The free helpers build empty steps, find
 * wizard widgets by object name and save screenshots.
 */
#include "AmbienteDoAssistente.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStackedWidget>

#include "App/TCandidatoService.h"
#include "Domain/Model/TCandidato.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "TPassoVazio.h"
#include "UI/TfrmAdicionarTeste.h"

AmbienteDoAssistente::AmbienteDoAssistente(const QByteArray &geral)
    : Conexao(Banco.Connection()), Logger(std::make_shared<FakeLogger>()),
      Factory(std::make_shared<FakeServiceFactory>()) {
    Pasta.MakeFolder(QStringLiteral("Avaliacoes"));
    // DirAvaliacao names the folder just made, and the caller's extra Geral lines follow it in the
    // same section.
    Pasta.WriteFile(QStringLiteral("Wumo.ini"), "[Geral]\nDirAvaliacao=Avaliacoes\n" + geral);
    Configuracao = std::make_shared<TConfiguracaoINIFileService>(Pasta.Path());
    Conexao->Connect();
    Facade = std::make_shared<TDAOFacade>(Conexao);
    Candidatos = std::make_shared<TCandidatoService>(Facade, Configuracao, Logger);
    Factory->Configuracao = Configuracao;
    Factory->Logger = Logger;
    Factory->Candidatos = Candidatos;
}

AmbienteDoAssistente::~AmbienteDoAssistente() = default;

std::unique_ptr<TCandidato> AmbienteDoAssistente::NovoCandidato() const {
    return Candidatos->CreateCandidato();
}

std::unique_ptr<TCandidato> AmbienteDoAssistente::Relido(const TCandidato &candidato) const {
    return Candidatos->Load(candidato.ID());
}

// Built afresh from the folder path rather than returning Configuracao, so it reflects what is in
// the file.
std::unique_ptr<TConfiguracaoINIFileService> AmbienteDoAssistente::ConfiguracaoRelida() const {
    return std::make_unique<TConfiguracaoINIFileService>(Pasta.Path());
}

TCriadorDePasso PassoLivre(int numero) {
    // Each free step is titled "Passo n", counting from 1, with VOLTAR and PRÓXIMO as its button
    // texts.
    return [numero](TfrmAdicionarTeste &host,
                    std::shared_ptr<IServiceFactory> factory) -> std::unique_ptr<TFormWizard> {
        return std::make_unique<TPassoVazio>(host, std::move(factory),
                                             QStringLiteral("Passo %1").arg(numero),
                                             QStringLiteral("VOLTAR"), QStringLiteral("PRÓXIMO"));
    };
}

QPushButton &BotaoDoAssistente(const TfrmAdicionarTeste &assistente, const char *nome) {
    // A missing button throws logic_error with the name, so a renamed button fails the test with
    // that name rather than a null reference.
    auto *botao = assistente.findChild<QPushButton *>(QLatin1String(nome));
    if (botao == nullptr)
        throw std::logic_error(std::string("no button ") + nome);
    return *botao;
}

int PaginaDoAssistente(const TfrmAdicionarTeste &assistente) {
    return assistente.findChild<QStackedWidget *>(QStringLiteral("pgPrincipal"))->currentIndex();
}

void SalvarTela(QWidget &widget, const QString &nome) {
    const QString pasta = QStringLiteral(WUMO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(pasta));
    // ASSERT_TRUE above returns from this void function when the folder cannot be made, so no save
    // is attempted then.
    EXPECT_TRUE(widget.grab().save(pasta + QLatin1Char('/') + nome)) << nome.toStdString();
}
