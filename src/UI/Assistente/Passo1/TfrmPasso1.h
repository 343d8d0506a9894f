#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "UI/Assistente/TFormWizard.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QShowEvent;
class QTimer;
class TMemoComLimite;
class TToggleSwitch;

// Step 1 of the correction wizard ("Informações do Teste"): the examinee's
// data and the data of the test application. Each showing reads the
// wizard's candidate into the fields; NEXT (and SAVE on this page) copies
// them back, remembers the evaluator, psychologist and CRP in the
// configuration and validates: a field at fault has its label turned red for
// three seconds, and a message that belongs to no field is shown in a box.
//
// The age and CPF fields take digits only, up to what they hold. The
// drop-down lists start with nothing chosen.
class TfrmPasso1 final : public TFormWizard {
public:
    TfrmPasso1(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory);
    ~TfrmPasso1() override;

    // Copies the fields into the candidate, saves the configuration and
    // validates; ok tells whether nothing failed. A configuration that cannot
    // be saved is reported to the exception handler and stops nothing.
    void PodeAvancar(bool &ok) override;
    // Raises the first validation message as a business exception.
    void AoAvancar() override;
    void GetLegendasBotoes(QString &voltar, QString &avancar) override;
    void Activate() override;
    // The field of the first red label, in the page's order.
    QWidget *CampoComErro() const override;
    // True when a field differs from what was read from the candidate or
    // last saved.
    bool PossuiAlteracoesNaoSalvas() const override;
    void AoSalvar() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CriarCampos();
    void DefinirCores();
    // Reads the candidate and its evaluation into the fields.
    void LerCandidato();
    void GravarCandidato();
    bool ValidarCampos();
    void MarcarErro(QLabel *rotulo);
    // What every field shows, in the page's order.
    QStringList ValoresDosCampos() const;
    void tmrValidacaoTimer();

    // The label of a field, in the page's text colour.
    QLabel *Rotulo(const QString &nome, const QString &texto);

    QDateEdit *edAplicadoEm;
    QLineEdit *edPsicologo;
    QLineEdit *edAvaliador;
    QLineEdit *edCRP;
    QLineEdit *edNomeAvaliado;
    QLineEdit *edIdade;
    QLineEdit *edCPF;
    QLineEdit *edNaturalidade;
    QComboBox *lsSexo;
    QComboBox *lsEscolaridade;
    QComboBox *lsAplicacao;
    TToggleSwitch *tsMedicamento;
    QLineEdit *edFinalidade;
    TToggleSwitch *tsCompreendeu;
    QLineEdit *edComportamento;
    QComboBox *lsMotivoAvaliacao;
    TMemoComLimite *edOutroMotivo;
    TMemoComLimite *edObservacoes;
    QTimer *tmrValidacao;

    // Every field label, which the timer turns back to black.
    std::vector<QLabel *> FRotulos;
    // The label of each validation key.
    std::map<QString, QLabel *> FRotuloDaChave;
    QLabel *lblAplicacao = nullptr;
    // The labels the last validation turned red.
    std::vector<QLabel *> FRotulosComErro;
    // The fields as last read from the candidate or saved; empty until the
    // page is first shown.
    QStringList FValoresGravados;
};
