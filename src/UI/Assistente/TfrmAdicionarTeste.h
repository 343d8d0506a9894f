#pragma once

#include <array>
#include <memory>

#include <QList>
#include <QPixmap>

#include "UI/Assistente/PassosDoAssistente.h"
#include "UI/Comum/TFormWithServiceFactory.h"

class ICandidatoService;
class QFrame;
class QLabel;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QStackedWidget;
class TCandidato;
class TFormWizard;

// The correction wizard ("Adicionar Teste"): a modal window that leads one
// candidate through five steps, one page each, and saves the candidate
// whenever the user advances or saves. The top bar shows the step pictures
// and title, the bottom bar the buttons ANTERIOR/VOLTAR, PRÓXIMO or SALVAR
// RELATÓRIO, CANCELAR and SALVAR.
class TfrmAdicionarTeste final : public TFormWithServiceFactory {
public:
    // Makes the steps with passos, in page order, each with this window as
    // owner and this window's factory.
    TfrmAdicionarTeste(QWidget *owner, std::shared_ptr<IServiceFactory> serviceFactory,
                       const TCriadoresDePassos &passos = PassosDoAssistente());
    ~TfrmAdicionarTeste() override;

    // The candidate the wizard works on. Not owned: whoever sets it frees it
    // after the modal run.
    TCandidato *Candidato() const { return FCandidato; }
    void SetCandidato(TCandidato *value) { FCandidato = value; }

protected:
    // Each showing enters the current page. Re-activating the window (after
    // a message box, for instance) does not: a step keeps what the user was
    // doing on it.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // CANCELAR, Escape and the close box: when closing would lose work the
    // user is asked first, and No keeps the wizard open.
    void reject() override;

private:
    // The steps reach the candidate and the buttons through these.
    friend class TFormWizard;
    TCandidato &CandidatoAtual() const;
    bool AvancarHabilitado() const;
    void HabilitarAvancar(bool value);
    void ExibirAvancar(bool value);
    void HabilitarVoltar(bool value);
    void ExibirVoltar(bool value);
    void SalvarCandidato();

    void DefinirCores();
    void AdicionarPasso(std::unique_ptr<TFormWizard> passo);
    TFormWizard &Passo(int index) const;
    bool NaUltimaPagina() const;
    // The step's pictures, title and buttons for the current page, then the
    // step's activation.
    void AtualizarPasso();
    void AtualizarBotoes(TFormWizard &passo);
    void PosicionarBotoes();
    // Leaves the current step and shows the page index.
    void IrParaPagina(int index);
    // The button Enter presses on the current page: NEXT, or SAVE REPORT on
    // the last one.
    QPushButton &BotaoAvancar() const;
    // After arriving on a page: the focus stays where the step put it, else
    // goes to the step's first field, else to the page's advance button.
    void FocarNaChegada(TFormWizard &passo);
    // After a refused advance: the focus goes to the step's field in error,
    // else to the advance button.
    void FocarAposRecusa(TFormWizard &passo);
    // True when closing now would lose something: a step's own unsaved work
    // or a record of the candidate that no save has stored.
    bool PerderiaAlteracoes() const;

    void btProximoClick();
    void btAnteriorClick();
    void btSalvarClick();
    void btSalvarPDFClick();

    QFrame *pnlTopo;
    std::array<QLabel *, 5> imgPasso{};
    QLabel *lblNomeTela;
    QFrame *pnPrincipal;
    QStackedWidget *pgPrincipal;
    QFrame *pnlBase;
    QPushButton *btAnterior;
    QPushButton *btProximo;
    QPushButton *btSalvarPDF;
    QPushButton *btFechar;
    QPushButton *btSalvar;
    QList<QPixmap> imgPassosOn;
    QList<QPixmap> imgPassosOff;

    std::shared_ptr<ICandidatoService> FCandidatoService;
    TCandidato *FCandidato = nullptr;
};
