#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

#include "Domain/Model/RecordEnums.h"
#include "Domain/Model/TMyObject.h"
#include "Domain/Model/TValorInvalido.h"

class TCandidato;
class TFolhasDeTeste;
class TQualitativoLista;
class TResultadoAvaliacao;

// One application of the palographic test to an examinee: the test data,
// the sheets, the quantitative result, the qualitative answers, the norm
// choice and the hook counts typed by hand (-1 = not informed). It owns its
// sheet list, its result and its answer list.
//
// The setters only mark the evaluation dirty: texts are stored trimmed and
// counts and codes only on a change, except the flags and the kinds of
// application and hook analysis, which mark even when unchanged; dates lose
// their milliseconds.
//
// The sheet list, the result and the answer list are made, empty, when first
// asked for: a list query builds tens of thousands of evaluations that never
// need them.
class TAvaliacao : public TMyObject {
public:
    // An evaluation without a candidate, owned by whoever creates it.
    TAvaliacao();
    ~TAvaliacao() override;

    // Creates the candidate's evaluation, owned by the candidate.
    // ECandidatoJaPossuiAvaliacao when the candidate already has one, which
    // it keeps.
    static TAvaliacao &Create(TCandidato &candidato);

    // The examinee; null for an evaluation without a candidate.
    TCandidato *Candidato() const { return FCandidato; }
    const QDateTime &DataAplicacaoDoTeste() const { return FDataAplicacaoDoTeste; }
    void SetDataAplicacaoDoTeste(const QDateTime &value);
    TTipoAplicacao TipoAplicacao() const { return FTipoAplicacao; }
    void SetTipoAplicacao(TTipoAplicacao value);
    bool CompreendeuAsIntrucoesDoTeste() const { return FCompreendeuAsIntrucoesDoTeste; }
    void SetCompreendeuAsIntrucoesDoTeste(bool value);
    const QString &ComportamentoDuranteTeste() const { return FComportamentoDuranteTeste; }
    void SetComportamentoDuranteTeste(const QString &value);
    const QString &NomeAvaliador() const { return FNomeAvaliador; }
    void SetNomeAvaliador(const QString &value);
    const QDateTime &DataInclusao() const { return FDataInclusao; }
    void SetDataInclusao(const QDateTime &value);
    TFolhasDeTeste &FolhasDeTeste() const;
    TStatusAvaliacao Status() const { return FStatus; }
    void SetStatus(TStatusAvaliacao value);
    int NumeroLote() const { return FNumeroLote; }
    void SetNumeroLote(int value);
    int NumeroFolha() const { return FNumeroFolha; }
    void SetNumeroFolha(int value);
    const QString &MotivoAvaliacao() const { return FMotivoAvaliacao; }
    void SetMotivoAvaliacao(const QString &value);
    const QString &OutroMotivo() const { return FOutroMotivo; }
    void SetOutroMotivo(const QString &value);
    const QString &Observacao() const { return FObservacao; }
    void SetObservacao(const QString &value);
    TResultadoAvaliacao &ResultadoAvaliacao() const;
    TQualitativoLista &Qualitativos() const;
    const QString &PsicologoResponsavel() const { return FPsicologoResponsavel; }
    void SetPsicologoResponsavel(const QString &value);
    const QString &CRP() const { return FCRP; }
    void SetCRP(const QString &value);
    bool Bloqueada() const { return FBloqueada; }
    void SetBloqueada(bool value);
    int Grupo_ID() const { return FGrupo_ID; }
    void SetGrupo_ID(int value);
    TRegiao TabelaRegiao() const { return FTabelaRegiao; }
    void SetTabelaRegiao(TRegiao value);
    TTipoTabelaQuantitativa TipoTabelaQuantitativa() const { return FTipoTabelaQuantitativa; }
    void SetTipoTabelaQuantitativa(TTipoTabelaQuantitativa value);
    TTipoAnaliseGancho TipoAnaliseGancho() const { return FTipoAnaliseGancho; }
    void SetTipoAnaliseGancho(TTipoAnaliseGancho value);
    int GanchosInferiorDireito() const { return FGanchosInferiorDireito; }
    void SetGanchosInferiorDireito(int value);
    int GanchosInferiorEsquerdo() const { return FGanchosInferiorEsquerdo; }
    void SetGanchosInferiorEsquerdo(int value);
    int GanchosSuperiorDireito() const { return FGanchosSuperiorDireito; }
    void SetGanchosSuperiorDireito(int value);
    int GanchosSuperiorEsquerdo() const { return FGanchosSuperiorEsquerdo; }
    void SetGanchosSuperiorEsquerdo(int value);
    int GanchosTotal() const { return FGanchosTotal; }
    void SetGanchosTotal(int value);
    int GanchosT1() const { return FGanchosT1; }
    void SetGanchosT1(int value);
    int GanchosT2() const { return FGanchosT2; }
    void SetGanchosT2(int value);
    int GanchosT3() const { return FGanchosT3; }
    void SetGanchosT3(int value);
    int GanchosT4() const { return FGanchosT4; }
    void SetGanchosT4(int value);
    int GanchosT5() const { return FGanchosT5; }
    void SetGanchosT5(int value);

    // The first value of the stored row that the program does not know, or
    // null (see TValorInvalido).
    const TValorInvalido *ValorInvalido() const { return FValorInvalido.get(); }
    // Records the value read from the column, unless one is recorded already;
    // marks nothing dirty.
    void SetValorInvalido(const QString &coluna, const QString &texto);

    // NumeroLote with at least six digits, zero-padded ("000042").
    QString NumeroLoteAsString() const;
    // NumeroFolha with at least seven digits, zero-padded ("0000042").
    QString NumeroFolhaAsString() const;

    // Same key (see TMyObject) and the same test data, norm choice and hook
    // counts; the candidate, the owned collections and the per-interval hook
    // counts are not compared.
    bool Equals(const TMyObject *value) const override;

private:
    explicit TAvaliacao(TCandidato *candidato);

    TCandidato *FCandidato;
    QDateTime FDataAplicacaoDoTeste;
    TTipoAplicacao FTipoAplicacao = taColetiva;
    bool FCompreendeuAsIntrucoesDoTeste = false;
    QString FComportamentoDuranteTeste;
    QString FNomeAvaliador;
    QDateTime FDataInclusao;
    mutable std::unique_ptr<TFolhasDeTeste> FFolhasDeTeste;
    TStatusAvaliacao FStatus = saIncompleta;
    int FNumeroLote = 0;
    int FNumeroFolha = 0;
    QString FMotivoAvaliacao;
    QString FOutroMotivo;
    QString FObservacao;
    mutable std::unique_ptr<TResultadoAvaliacao> FResultadoAvaliacao;
    mutable std::unique_ptr<TQualitativoLista> FQualitativos;
    QString FPsicologoResponsavel;
    QString FCRP;
    bool FBloqueada = false;
    int FGrupo_ID = 1;
    TRegiao FTabelaRegiao = rgGeral;
    TTipoTabelaQuantitativa FTipoTabelaQuantitativa = ttqAmostraTotal;
    TTipoAnaliseGancho FTipoAnaliseGancho = tagNaoInformado;
    int FGanchosInferiorDireito = -1;
    int FGanchosInferiorEsquerdo = -1;
    int FGanchosSuperiorDireito = -1;
    int FGanchosSuperiorEsquerdo = -1;
    int FGanchosTotal = -1;
    int FGanchosT1 = 0;
    int FGanchosT2 = 0;
    int FGanchosT3 = 0;
    int FGanchosT4 = 0;
    int FGanchosT5 = 0;
    std::unique_ptr<TValorInvalido> FValorInvalido;
};
