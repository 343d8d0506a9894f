/*
 * Collects the validation messages for a candidate into a caller's list, one check after another
 * with no early exit, so a form can show every problem at once. Each message is paired with the
 * name of the field it concerns. The candidate's own fields are checked first, and then, when the
 * candidate has an evaluation, the evaluation validator appends its messages after them in the
 * same list.
 */
#include "App/TCandidatoValidator.h"

#include "App/TAvaliacaoValidator.h"
#include "App/ValidarCPF.h"
#include "Domain/Model/TCandidato.h"

namespace {

constexpr int kMaximoNome = 100;
constexpr int kMaximoNaturalidade = 50;
constexpr int kDigitosCPF = 11;

} // namespace

void TCandidatoValidator::Validate(const TCandidato &candidato, QStringList &mensagens) {
    ValidarTexto(mensagens, QStringLiteral("Nome"), candidato.Nome(),
                 QStringLiteral("O nome do candidato é obrigatório."), kMaximoNome,
                 QStringLiteral("O Nome deve ter no máximo 100 caracteres."));

    // Only zero counts as missing here. A negative age is reported separately further down, so an
    // age of -3 gives just the "negative" message and never the "required" one.
    if (candidato.Idade() == 0)
        Adicionar(mensagens, QStringLiteral("Idade"),
                  QStringLiteral("A idade do candidato é obrigatória."));

    ValidarTexto(mensagens, QStringLiteral("Naturalidade"), candidato.Naturalidade(),
                 QStringLiteral("A Naturalidade do candidato é obrigatória."), kMaximoNaturalidade,
                 QStringLiteral("A Naturalidade deve ter no máximo 50 caracteres."));

    if (candidato.Sexo() == sNaoInformado)
        Adicionar(mensagens, QStringLiteral("Sexo"),
                  QStringLiteral("O sexo do candidato é obrigatório."));

    if (Vazio(candidato.GrauDeInstrucao()))
        Adicionar(mensagens, QStringLiteral("GrauDeInstrucao"),
                  QStringLiteral("A escolaridade do candidato é obrigatória."));

    // The three CPF checks form one chain, so at most one CPF message is added. An empty CPF
    // reports it as required, one whose character count is not 11 reports the length, and only an
    // 11-character value reaches the check-digit validation.
    if (Vazio(candidato.CPF()))
        Adicionar(mensagens, QStringLiteral("CPF"),
                  QStringLiteral("O CPF do candidato é obrigatório."));
    else if (Caracteres(candidato.CPF()) != kDigitosCPF)
        Adicionar(mensagens, QStringLiteral("CPF"), QStringLiteral("O CPF deve conter 11 dígitos."));
    else if (!ValidarCPF(candidato.CPF()))
        Adicionar(mensagens, QStringLiteral("CPF"),
                  QStringLiteral("O CPF do candidato é inválido."));

    if (candidato.Idade() < 0)
        Adicionar(mensagens, QStringLiteral("Idade"),
                  QStringLiteral("A idade não pode ser negativa."));

    // "mendicamentos" as the users have always read it.
    if (candidato.UtilizaAlgumMedicamento() && Vazio(candidato.MedicamentosUtilizados()))
        Adicionar(mensagens, QStringLiteral("MedicamentosUtilizados"),
                  QStringLiteral("Descreva os mendicamentos utilizados pelo candidato."));

    // The evaluation's messages come after all of the candidate's. A candidate without an
    // evaluation is checked on its own fields alone.
    if (const TAvaliacao *avaliacao = candidato.Avaliacao())
        TAvaliacaoValidator::Validate(*avaliacao, mensagens);
}
