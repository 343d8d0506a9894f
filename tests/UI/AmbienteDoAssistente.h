#pragma once

#include <memory>

#include <QByteArray>
#include <QPushButton>
#include <QString>

#include "App/ICandidatoService.h"
#include "FakeLogger.h"
#include "FakeServiceFactory.h"
#include "TempDatabase.h"
#include "TempProgramFolder.h"
#include "UI/PassosDoAssistente.h"

class TCandidato;

class TConfiguracaoINIFileService;
class TDAOConnectionWithMigration;
class TDAOFacade;
class TfrmAdicionarTeste;

// What the wizard's steps run on in a test: a temporary program folder with
// its configuration file and evaluations folder, a main database made by
// the real migration, the real configuration and candidate services over
// them, and a factory handing them out.
class AmbienteDoAssistente {
public:
    // geral: further lines of the configuration's section "Geral".
    explicit AmbienteDoAssistente(const QByteArray &geral = {});
    ~AmbienteDoAssistente();

    // A new candidate with its new evaluation, from the candidate service.
    std::unique_ptr<TCandidato> NovoCandidato() const;
    // The candidate's tree as stored, loaded afresh.
    std::unique_ptr<TCandidato> Relido(const TCandidato &candidato) const;
    // The configuration as a new run of the program would read it.
    std::unique_ptr<TConfiguracaoINIFileService> ConfiguracaoRelida() const;

    TempProgramFolder Pasta;
    TempDatabase Banco;
    std::shared_ptr<TDAOConnectionWithMigration> Conexao;
    std::shared_ptr<TDAOFacade> Facade;
    std::shared_ptr<FakeLogger> Logger;
    std::shared_ptr<TConfiguracaoINIFileService> Configuracao;
    std::shared_ptr<ICandidatoService> Candidatos;
    std::shared_ptr<FakeServiceFactory> Factory;
};

// The wizard's steps with TPasso on page `pagina` and, on the other pages,
// steps that show nothing and always let the user go on.
template <typename TPasso> TCriadoresDePassos PassosCom(int pagina);

// A step that shows nothing and always lets the user go on.
TCriadorDePasso PassoLivre(int numero);

template <typename TPasso> TCriadoresDePassos PassosCom(int pagina) {
    TCriadoresDePassos passos;
    for (int i = 0; i < static_cast<int>(passos.size()); ++i)
        passos[static_cast<std::size_t>(i)] =
            i == pagina ? CriadorDePasso<TPasso>() : PassoLivre(i + 1);
    return passos;
}

// The wizard's button by object name.
QPushButton &BotaoDoAssistente(const TfrmAdicionarTeste &assistente, const char *nome);
// The index of the wizard's visible page.
int PaginaDoAssistente(const TfrmAdicionarTeste &assistente);
// Saves a PNG of the widget as shown under the screenshots folder.
void SalvarTela(QWidget &widget, const QString &nome);
