#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/RecordEnums.h"
#include "Domain/Model/TMyObject.h"
#include "Domain/Model/TValorInvalido.h"

class TAvaliacao;

// The examinee. A candidate owns its one evaluation (see TAvaliacao::Create)
// and frees it with itself.
class TCandidato : public TMyObject {
public:
    TCandidato();
    ~TCandidato() override;

    const QString &Nome() const { return FNome; }
    void SetNome(const QString &value);
    // The Brazilian taxpayer number as typed (its format is validated
    // elsewhere).
    const QString &CPF() const { return FCPF; }
    void SetCPF(const QString &value);
    int Idade() const { return FIdade; }
    void SetIdade(int value);
    const QString &Naturalidade() const { return FNaturalidade; }
    void SetNaturalidade(const QString &value);
    TSexo Sexo() const { return FSexo; }
    void SetSexo(TSexo value);
    // One of the schooling texts, or empty for not informed.
    const QString &GrauDeInstrucao() const { return FGrauDeInstrucao; }
    // Takes the trimmed text only when it is one of the schooling texts
    // (exact, case-sensitive); otherwise raises EInvalidArgument "Grau de
    // instrução inválido." and changes nothing.
    void SetGrauDeInstrucao(const QString &value);
    // The schooling level of GrauDeInstrucao.
    TGrauDeInstrucao CodigoGrauDeInstrucao() const { return FCodigoGrauDeInstrucao; }
    bool UtilizaAlgumMedicamento() const { return FUtilizaAlgumMedicamento; }
    void SetUtilizaAlgumMedicamento(bool value);
    const QString &MedicamentosUtilizados() const { return FMedicamentosUtilizados; }
    void SetMedicamentosUtilizados(const QString &value);
    // The first value of the stored row that the program does not know, or
    // null (see TValorInvalido).
    const TValorInvalido *ValorInvalido() const { return FValorInvalido.get(); }
    // Records the value read from the column, unless one is recorded already;
    // marks nothing dirty.
    void SetValorInvalido(const QString &coluna, const QString &texto);
    // The candidate's evaluation, or null until one is created for it.
    TAvaliacao *Avaliacao() const { return FAvaliacao.get(); }

    // Same key (see TMyObject) and the same personal data.
    bool Equals(const TMyObject *value) const override;

private:
    friend class TAvaliacao;

    QString FNome;
    QString FCPF;
    int FIdade = 0;
    QString FNaturalidade;
    TSexo FSexo = sNaoInformado;
    QString FGrauDeInstrucao;
    TGrauDeInstrucao FCodigoGrauDeInstrucao = giNaoInformado;
    bool FUtilizaAlgumMedicamento = false;
    QString FMedicamentosUtilizados;
    std::unique_ptr<TValorInvalido> FValorInvalido;
    std::unique_ptr<TAvaliacao> FAvaliacao;
};
