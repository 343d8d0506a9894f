/*
 * Implements the examinee record: setters trim texts and mark the candidate dirty through the
 * shared helpers, and the schooling text is checked against the schooling table before the text
 * and its level are stored together.
 */
#include "Domain/Model/TCandidato.h"

#include "Domain/Model/EntitySetters.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"

TCandidato::TCandidato() = default;

TCandidato::~TCandidato() {
    // The link is cleared before the evaluation goes, so nothing reaches a
    // half-destroyed evaluation through the candidate.
    std::unique_ptr<TAvaliacao> avaliacao = std::move(FAvaliacao);
}

void TCandidato::SetNome(const QString &value) {
    SetTrimmedText(*this, FNome, value);
}

void TCandidato::SetCPF(const QString &value) {
    SetTrimmedText(*this, FCPF, value);
}

void TCandidato::SetIdade(int value) {
    SetComparedValue(*this, FIdade, value);
}

void TCandidato::SetNaturalidade(const QString &value) {
    SetTrimmedText(*this, FNaturalidade, value);
}

void TCandidato::SetSexo(TSexo value) {
    // Unconditional: setting the same sex again still marks dirty.
    SetUnconditionalValue(*this, FSexo, value);
}

void TCandidato::SetGrauDeInstrucao(const QString &value) {
    // Compares the untrimmed input, so a padded copy of the stored text gets past here and is
    // stored trimmed, marking the candidate dirty again.
    if (value == FGrauDeInstrucao)
        return;
    const QString texto = Trim(value);
    // The empty text maps to giNaoInformado and is accepted.
    const std::optional<TGrauDeInstrucao> codigo = TextToGrauDeInstrucao(texto);
    if (!codigo)
        throw EInvalidArgument(QStringLiteral("Grau de instrução inválido."));
    FGrauDeInstrucao = texto;
    FCodigoGrauDeInstrucao = *codigo;
    // MarkDirty, not DoChange: OnChange is not fired for this field.
    MarkDirty();
}

void TCandidato::SetUtilizaAlgumMedicamento(bool value) {
    SetUnconditionalValue(*this, FUtilizaAlgumMedicamento, value);
}

void TCandidato::SetMedicamentosUtilizados(const QString &value) {
    SetTrimmedText(*this, FMedicamentosUtilizados, value);
}

bool TCandidato::Equals(const TMyObject *value) const {
    // The schooling level is not compared on its own, because it is derived from the compared
    // text.
    const auto *other = dynamic_cast<const TCandidato *>(value);
    return TMyObject::Equals(value) && other != nullptr && FNome == other->FNome &&
           FCPF == other->FCPF && FIdade == other->FIdade &&
           FNaturalidade == other->FNaturalidade && FSexo == other->FSexo &&
           FGrauDeInstrucao == other->FGrauDeInstrucao &&
           FUtilizaAlgumMedicamento == other->FUtilizaAlgumMedicamento &&
           FMedicamentosUtilizados == other->FMedicamentosUtilizados;
}

void TCandidato::SetValorInvalido(const QString &coluna, const QString &texto) {
    if (FValorInvalido == nullptr)
        FValorInvalido = std::make_unique<TValorInvalido>(TValorInvalido{coluna, texto});
}
