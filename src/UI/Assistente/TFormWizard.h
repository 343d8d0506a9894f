#pragma once

#include <memory>

#include <QString>

#include "UI/Comum/TFormWithServiceFactory.h"

class IAvaliacaoService;
class ICandidatoService;
class IConfiguracaoService;
class ILoggerService;
class QKeyEvent;
class TAvaliacao;
class TCandidato;
class TfrmAdicionarTeste;

// The base of the five steps of the correction wizard. The wizard places
// each step on a page of its own and drives it through the virtual
// operations below; a step reaches the wizard's candidate and buttons
// through the non-virtual ones.
//
// A step's caption is its window title; the wizard shows it as its own
// title while the step is current. A step is made before the wizard has a
// candidate: it must not touch the candidate before it is shown. Entering
// its page runs Activate, leaving it Deactivate; the step's showEvent runs
// whenever its page becomes visible.
class TFormWizard : public TFormWithServiceFactory {
public:
    // Takes the configuration, logger, candidate and evaluation services
    // from the factory (in that order) after checking it was given one.
    TFormWizard(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory);
    ~TFormWizard() override;

    // The step's check before NEXT and SAVE REPORT (and, on the first page
    // only, before SAVE). The caller sets ok to true first; the base leaves it.
    virtual void PodeAvancar(bool &ok);
    // The step's action on NEXT after a positive check and before the save.
    virtual void AoAvancar();
    // The step's action on BACK.
    virtual void AoVoltar();
    // The step's action on SAVE REPORT after the save.
    virtual void AoSalvarRelatorio();
    // The captions of BACK and NEXT on this step; an empty one hides its
    // button.
    virtual void GetLegendasBotoes(QString &voltar, QString &avancar) = 0;
    // Runs each time the step's page is entered (a page change or the
    // wizard's showing), after the buttons were set for it: a step that
    // wants NEXT or BACK disabled on arrival disables it here.
    virtual void Activate();
    // Runs when the wizard leaves the step's page.
    virtual void Deactivate();
    // The field the last refused check found at fault first: it takes the
    // focus once NEXT is usable again. None by default (NEXT takes it).
    virtual QWidget *CampoComErro() const;
    // True when the step holds work of the user that the candidate's records
    // do not show yet and that closing the wizard now would lose.
    virtual bool PossuiAlteracoesNaoSalvas() const;
    // Runs after every save of the candidate made through the wizard.
    virtual void AoSalvar();

    // The wizard's current candidate; raises EAssertionFailed when the
    // wizard has none.
    TCandidato &Candidato() const;
    // The current candidate's evaluation; raises EAssertionFailed when it has
    // none.
    TAvaliacao &Avaliacao() const;
    // True when NEXT or SAVE REPORT is enabled.
    bool AvancarHabilitado() const;
    // Enables or disables NEXT and SAVE REPORT together.
    void HabilitarAvancar(bool value);
    // Shows NEXT on every page but the last and SAVE REPORT on the last
    // page only; false hides both.
    void ExibirAvancar(bool value);
    void HabilitarVoltar(bool value);
    void ExibirVoltar(bool value);
    // Saves the wizard's candidate and tells every step it was saved.
    void SalvarCandidato();

protected:
    // Enter and Escape go on to the wizard (its NEXT and CANCELAR), as in
    // any other control of its window.
    void keyPressEvent(QKeyEvent *event) override;

    std::shared_ptr<IConfiguracaoService> FConfiguracao;
    std::shared_ptr<ILoggerService> FLogger;
    std::shared_ptr<ICandidatoService> FCandidatoService;
    std::shared_ptr<IAvaliacaoService> FAvaliacaoService;

private:
    TfrmAdicionarTeste &FHost;
};
