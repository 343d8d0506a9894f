/*
 * Gives every wizard step do-nothing defaults for the wizard's events and passes the step's
 * candidate and button requests on to the hosting wizard. The services are read once, in the
 * constructor. FHost is a reference that is never reseated, so each forwarding call reaches the
 * same wizard the step was built for.
 */
#include "UI/Assistente/TFormWizard.h"

#include <utility>

#include <QKeyEvent>

#include "App/IServiceFactory.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"

TFormWizard::TFormWizard(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory)
    : TFormWithServiceFactory(&host, std::move(serviceFactory)), FHost(host) {
    IServiceFactory &factory = RequireServiceFactory();
    FConfiguracao = factory.ConfiguracaoService();
    FLogger = factory.LoggerService();
    FCandidatoService = factory.CandidatoService();
    FAvaliacaoService = factory.AvaliacaoService();
}

TFormWizard::~TFormWizard() = default;

// Leaving ok untouched keeps the caller's true, so a step that does not override this never blocks
// NEXT, SAVE REPORT or SAVE.
void TFormWizard::PodeAvancar(bool & /*ok*/) {
}

void TFormWizard::AoAvancar() {
}

void TFormWizard::AoVoltar() {
}

void TFormWizard::AoSalvarRelatorio() {
}

void TFormWizard::Activate() {
}

void TFormWizard::Deactivate() {
}

QWidget *TFormWizard::CampoComErro() const {
    return nullptr;
}

// A step that does not override this never causes the close prompt by itself; the wizard can still
// ask because of the candidate's own records.
bool TFormWizard::PossuiAlteracoesNaoSalvas() const {
    return false;
}

void TFormWizard::AoSalvar() {
}

// The candidate is held by the host, so every step sees the same one, and a new SetCandidato is
// seen at the next call.
TCandidato &TFormWizard::Candidato() const {
    return FHost.CandidatoAtual();
}

TAvaliacao &TFormWizard::Avaliacao() const {
    // Goes through Candidato, so a wizard without a candidate fails that assertion first, before
    // this one about the evaluation.
    TAvaliacao *avaliacao = Candidato().Avaliacao();
    WUMO_ASSERT(avaliacao != nullptr, QStringLiteral("O candidato não possui avaliação."));
    return *avaliacao;
}

bool TFormWizard::AvancarHabilitado() const {
    return FHost.AvancarHabilitado();
}

void TFormWizard::HabilitarAvancar(bool value) {
    FHost.HabilitarAvancar(value);
}

void TFormWizard::ExibirAvancar(bool value) {
    FHost.ExibirAvancar(value);
}

void TFormWizard::HabilitarVoltar(bool value) {
    FHost.HabilitarVoltar(value);
}

void TFormWizard::ExibirVoltar(bool value) {
    FHost.ExibirVoltar(value);
}

void TFormWizard::SalvarCandidato() {
    FHost.SalvarCandidato();
}

// QWidget's handler ignores the key, so keys the step does not use travel up to the parent dialog.
void TFormWizard::keyPressEvent(QKeyEvent *event) {
    QWidget::keyPressEvent(event);
}
