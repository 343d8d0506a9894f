/*
 * Implements the evaluation record: its setters go through the shared EntitySetters helpers, which
 * trim texts, compare values and mark the object dirty, with dates first cut to whole seconds. The
 * sheet list, the result and the answer list are built on first access by const accessors that
 * write mutable pointers, and the sheet and answer lists receive a back-pointer to this
 * evaluation. An evaluation tied to a candidate exists only through Create, which stores it in the
 * candidate's pointer. Equals compares the key through TMyObject and then the plain fields.
 */
#include "Domain/Model/TAvaliacao.h"

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/EntitySetters.h"
#include "Domain/Model/Formatar.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TQualitativoLista.h"
#include "Domain/Model/TResultadoAvaliacao.h"

namespace {

// The two dates of an evaluation are kept to the second. A date already
// whole is returned as it is: shifting it by nothing would still cost two
// conversions through the local time zone.
QDateTime SemMilissegundos(const QDateTime &value) {
    // An invalid date-time has no time to strip, and one already at a whole second is returned
    // untouched.
    if (!value.isValid() || value.time().msec() == 0)
        return value;
    // Subtracts the milliseconds, so 10:15:30.250 becomes 10:15:30.000.
    return value.addMSecs(-value.time().msec());
}

// The current local time to the second, what SemMilissegundos makes of the
// current date and time, with one conversion through the local time zone
// instead of three (a zone's offset is whole seconds). Every evaluation a
// list query builds starts with it, so the date-time of the current second
// is kept and the conversion done once a second.
QDateTime AgoraAoSegundo() {
    // The cache is per thread, so threads never share it; -1 is never a multiple of 1000, which
    // forces a build on the first call.
    thread_local qint64 segundo = -1;
    thread_local QDateTime agoraAoSegundo;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // Truncates to the second: agora 123456789 gives 123456000, and the date-time is rebuilt only
    // when that differs from the cached second.
    if (agora - agora % 1000 != segundo) {
        segundo = agora - agora % 1000;
        agoraAoSegundo = QDateTime::fromMSecsSinceEpoch(segundo);
    }
    // Returns a copy; later calls within the same second return the same value.
    return agoraAoSegundo;
}

} // namespace

TAvaliacao::TAvaliacao() : TAvaliacao(nullptr) {
}

// FDataInclusao is declared after FDataAplicacaoDoTeste, so it is initialized from the application
// time already set and both start equal.
TAvaliacao::TAvaliacao(TCandidato *candidato)
    : FCandidato(candidato), FDataAplicacaoDoTeste(AgoraAoSegundo()),
      FDataInclusao(FDataAplicacaoDoTeste) {
}

// The owned parts are destroyed first, sheets, then result, then answers, while every other field
// of this evaluation still exists.
TAvaliacao::~TAvaliacao() {
    FFolhasDeTeste.reset();
    FResultadoAvaliacao.reset();
    FQualitativos.reset();
}

TAvaliacao &TAvaliacao::Create(TCandidato &candidato) {
    // Checked before allocating, so a refused call leaves the candidate's existing evaluation in
    // place.
    if (candidato.FAvaliacao != nullptr)
        throw ECandidatoJaPossuiAvaliacao(
            QStringLiteral("Candidado já possui uma avaliação associada a ele."));
    // The private constructor stores the back-pointer and the candidate's unique_ptr takes
    // ownership; the returned reference lives as long as the candidate keeps it.
    candidato.FAvaliacao.reset(new TAvaliacao(&candidato));
    return *candidato.FAvaliacao;
}

TFolhasDeTeste &TAvaliacao::FolhasDeTeste() const {
    // Built on the first call; const_cast is needed because the accessor is const while the list
    // keeps a non-const back-pointer.
    if (FFolhasDeTeste == nullptr)
        FFolhasDeTeste = std::make_unique<TFolhasDeTeste>(const_cast<TAvaliacao *>(this));
    return *FFolhasDeTeste;
}

TResultadoAvaliacao &TAvaliacao::ResultadoAvaliacao() const {
    // Unlike the two lists, the result is made without a link to its evaluation.
    if (FResultadoAvaliacao == nullptr)
        FResultadoAvaliacao = std::make_unique<TResultadoAvaliacao>();
    return *FResultadoAvaliacao;
}

TQualitativoLista &TAvaliacao::Qualitativos() const {
    if (FQualitativos == nullptr)
        FQualitativos = std::make_unique<TQualitativoLista>(const_cast<TAvaliacao *>(this));
    return *FQualitativos;
}

void TAvaliacao::SetDataAplicacaoDoTeste(const QDateTime &value) {
    // Cut to the second before comparing, so a value that differs only in milliseconds counts as
    // unchanged.
    SetComparedValue(*this, FDataAplicacaoDoTeste, SemMilissegundos(value));
}

void TAvaliacao::SetTipoAplicacao(TTipoAplicacao value) {
    // Unconditional: marks dirty even when the same kind is set again.
    SetUnconditionalValue(*this, FTipoAplicacao, value);
}

void TAvaliacao::SetCompreendeuAsIntrucoesDoTeste(bool value) {
    SetUnconditionalValue(*this, FCompreendeuAsIntrucoesDoTeste, value);
}

void TAvaliacao::SetComportamentoDuranteTeste(const QString &value) {
    SetTrimmedText(*this, FComportamentoDuranteTeste, value);
}

void TAvaliacao::SetNomeAvaliador(const QString &value) {
    SetTrimmedText(*this, FNomeAvaliador, value);
}

void TAvaliacao::SetDataInclusao(const QDateTime &value) {
    SetComparedValue(*this, FDataInclusao, SemMilissegundos(value));
}

void TAvaliacao::SetStatus(TStatusAvaliacao value) {
    SetComparedValue(*this, FStatus, value);
}

void TAvaliacao::SetNumeroLote(int value) {
    SetComparedValue(*this, FNumeroLote, value);
}

void TAvaliacao::SetNumeroFolha(int value) {
    SetComparedValue(*this, FNumeroFolha, value);
}

void TAvaliacao::SetMotivoAvaliacao(const QString &value) {
    SetTrimmedText(*this, FMotivoAvaliacao, value);
}

void TAvaliacao::SetOutroMotivo(const QString &value) {
    SetTrimmedText(*this, FOutroMotivo, value);
}

void TAvaliacao::SetObservacao(const QString &value) {
    SetTrimmedText(*this, FObservacao, value);
}

void TAvaliacao::SetPsicologoResponsavel(const QString &value) {
    SetTrimmedText(*this, FPsicologoResponsavel, value);
}

void TAvaliacao::SetCRP(const QString &value) {
    SetTrimmedText(*this, FCRP, value);
}

void TAvaliacao::SetBloqueada(bool value) {
    SetUnconditionalValue(*this, FBloqueada, value);
}

void TAvaliacao::SetGrupo_ID(int value) {
    SetComparedValue(*this, FGrupo_ID, value);
}

void TAvaliacao::SetTabelaRegiao(TRegiao value) {
    SetComparedValue(*this, FTabelaRegiao, value);
}

void TAvaliacao::SetTipoTabelaQuantitativa(TTipoTabelaQuantitativa value) {
    SetComparedValue(*this, FTipoTabelaQuantitativa, value);
}

void TAvaliacao::SetTipoAnaliseGancho(TTipoAnaliseGancho value) {
    SetUnconditionalValue(*this, FTipoAnaliseGancho, value);
}

void TAvaliacao::SetGanchosInferiorDireito(int value) {
    SetComparedValue(*this, FGanchosInferiorDireito, value);
}

void TAvaliacao::SetGanchosInferiorEsquerdo(int value) {
    SetComparedValue(*this, FGanchosInferiorEsquerdo, value);
}

void TAvaliacao::SetGanchosSuperiorDireito(int value) {
    SetComparedValue(*this, FGanchosSuperiorDireito, value);
}

void TAvaliacao::SetGanchosSuperiorEsquerdo(int value) {
    SetComparedValue(*this, FGanchosSuperiorEsquerdo, value);
}

void TAvaliacao::SetGanchosTotal(int value) {
    SetComparedValue(*this, FGanchosTotal, value);
}

void TAvaliacao::SetGanchosT1(int value) {
    SetComparedValue(*this, FGanchosT1, value);
}

void TAvaliacao::SetGanchosT2(int value) {
    SetComparedValue(*this, FGanchosT2, value);
}

void TAvaliacao::SetGanchosT3(int value) {
    SetComparedValue(*this, FGanchosT3, value);
}

void TAvaliacao::SetGanchosT4(int value) {
    SetComparedValue(*this, FGanchosT4, value);
}

void TAvaliacao::SetGanchosT5(int value) {
    SetComparedValue(*this, FGanchosT5, value);
}

QString TAvaliacao::NumeroLoteAsString() const {
    // Formatar with a precision of six gives at least six digits; a larger number keeps all of its
    // digits.
    return Formatar(QStringLiteral("%6.6d"), {FNumeroLote});
}

QString TAvaliacao::NumeroFolhaAsString() const {
    return Formatar(QStringLiteral("%7.7d"), {FNumeroFolha});
}

bool TAvaliacao::Equals(const TMyObject *value) const {
    // Null when value is not an evaluation; the conjunction reads other's fields only after
    // TMyObject::Equals and this check pass.
    const auto *other = dynamic_cast<const TAvaliacao *>(value);
    return TMyObject::Equals(value) && other != nullptr &&
           FDataAplicacaoDoTeste == other->FDataAplicacaoDoTeste &&
           FTipoAplicacao == other->FTipoAplicacao &&
           FCompreendeuAsIntrucoesDoTeste == other->FCompreendeuAsIntrucoesDoTeste &&
           FComportamentoDuranteTeste == other->FComportamentoDuranteTeste &&
           FDataInclusao == other->FDataInclusao && FNomeAvaliador == other->FNomeAvaliador &&
           FNumeroFolha == other->FNumeroFolha && FStatus == other->FStatus &&
           FMotivoAvaliacao == other->FMotivoAvaliacao && FOutroMotivo == other->FOutroMotivo &&
           FObservacao == other->FObservacao &&
           FPsicologoResponsavel == other->FPsicologoResponsavel && FCRP == other->FCRP &&
           FBloqueada == other->FBloqueada && FGrupo_ID == other->FGrupo_ID &&
           FTipoTabelaQuantitativa == other->FTipoTabelaQuantitativa &&
           FTabelaRegiao == other->FTabelaRegiao && FNumeroLote == other->FNumeroLote &&
           FTipoAnaliseGancho == other->FTipoAnaliseGancho &&
           FGanchosInferiorDireito == other->FGanchosInferiorDireito &&
           FGanchosInferiorEsquerdo == other->FGanchosInferiorEsquerdo &&
           FGanchosSuperiorDireito == other->FGanchosSuperiorDireito &&
           FGanchosSuperiorEsquerdo == other->FGanchosSuperiorEsquerdo &&
           FGanchosTotal == other->FGanchosTotal;
}

void TAvaliacao::SetValorInvalido(const QString &coluna, const QString &texto) {
    // Only the first invalid value is kept; later calls are ignored, and no dirty mark or event
    // follows.
    if (FValorInvalido == nullptr)
        FValorInvalido = std::make_unique<TValorInvalido>(TValorInvalido{coluna, texto});
}
