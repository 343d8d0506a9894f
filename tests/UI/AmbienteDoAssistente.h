#pragma once

#include <memory>

#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "FakeCandidatoService.h"
#include "FakeServiceFactory.h"
#include "TempProgramFolder.h"
#include "UI/PassosDoAssistente.h"

class TCandidato;
class TConfiguracaoINIFileService;
class TfrmAdicionarTeste;

// What the wizard's steps run on in a test: a temporary program folder with
// its configuration file and evaluations folder, the real configuration
// service over it, the candidate service and a factory handing them out.
class AmbienteDoAssistente {
public:
    // geral: further lines of the configuration's section "Geral".
    explicit AmbienteDoAssistente(const QByteArray &geral = {});
    ~AmbienteDoAssistente();

    // A new candidate with its new evaluation.
    std::unique_ptr<TCandidato> NovoCandidato() const;
    // The configuration as a new run of the program would read it.
    std::unique_ptr<TConfiguracaoINIFileService> ConfiguracaoRelida() const;
    QString PastaDeAvaliacoes() const;

    TempProgramFolder Pasta;
    std::shared_ptr<TConfiguracaoINIFileService> Configuracao;
    std::shared_ptr<FakeCandidatoService> Candidatos;
    std::shared_ptr<FakeServiceFactory> Factory;
};

// While it lives, the messages of the exceptions that reach the program's
// exception handler (from the forms' slots) are kept here instead of shown.
class TErrosDoAplicativo {
public:
    TErrosDoAplicativo();
    ~TErrosDoAplicativo();
    TErrosDoAplicativo(const TErrosDoAplicativo &) = delete;
    TErrosDoAplicativo &operator=(const TErrosDoAplicativo &) = delete;

    QStringList Mensagens;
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
