/*
 * Checks the test data typed in step 1 of an evaluation. Every failing rule appends one "key=text"
 * line, keyed by the property so the form can mark the field. Because the rules are independent,
 * one call can report several problems.
 */
#include "App/TAvaliacaoValidator.h"

#include <QDateTime>

#include "Domain/Model/TAvaliacao.h"

namespace {

// Limits are in characters as Caracteres counts them. The message texts repeat these numbers, so a
// change here must also change those texts.
constexpr int kMaximoNome = 100;
constexpr int kMaximoCRP = 10;

} // namespace

void TAvaliacaoValidator::Validate(const TAvaliacao &avaliacao, QStringList &mensagens) {
    if (Vazio(avaliacao.ComportamentoDuranteTeste()))
        Adicionar(mensagens, QStringLiteral("ComportamentoDuranteTeste"),
                  QStringLiteral("O comportamento durante o teste do candidato é obrigatório."));

    ValidarTexto(mensagens, QStringLiteral("NomeAvaliador"), avaliacao.NomeAvaliador(),
                 QStringLiteral("O nome do avaliador é obrigatório."), kMaximoNome,
                 QStringLiteral("O Nome do Avaliador deve ter no máximo 100 caracteres."));
    ValidarTexto(
        mensagens, QStringLiteral("PsicologoResponsavel"), avaliacao.PsicologoResponsavel(),
        QStringLiteral("O nome do psicólogo responsável é obrigatório."), kMaximoNome,
        QStringLiteral("O Nome do psicólogo responsável deve ter no máximo 100 caracteres."));
    ValidarTexto(mensagens, QStringLiteral("CRP"), avaliacao.CRP(),
                 QStringLiteral("O CRP do psicólogo responsável é obrigatório."), kMaximoCRP,
                 QStringLiteral("O CRP deve ter no máximo 10 caracteres."));

    if (Vazio(avaliacao.MotivoAvaliacao()))
        Adicionar(mensagens, QStringLiteral("MotivoAvaliacao"),
                  QStringLiteral("O motivo da avaliação é obrigatório."));

    // The reason is trimmed and upper-cased before the comparison, so " outros " also requires
    // OutroMotivo. An empty reason fails only the rule above.
    if (Trim(avaliacao.MotivoAvaliacao()).toUpper() == QLatin1String("OUTROS") &&
        Vazio(avaliacao.OutroMotivo()))
        Adicionar(
            mensagens, QStringLiteral("OutroMotivo"),
            QStringLiteral("Para o motivo de avaliação Outros o campo outro motivo é obrigatório."));

    const QDateTime &aplicacao = avaliacao.DataAplicacaoDoTeste();
    // At most one of these two lines is added. A future date is keyed "*" and so marks no single
    // field.
    if (!aplicacao.isValid())
        Adicionar(mensagens, QStringLiteral("DataAplicacaoDoTeste"),
                  QStringLiteral("A data de Aplicação do Teste é obrigatória."));
    else if (aplicacao > QDateTime::currentDateTime())
        Adicionar(mensagens, QStringLiteral("*"),
                  QStringLiteral("Data de Aplicação do Teste não pode ser maior que hoje."));

    // The inclusion date is only checked for validity; a future inclusion date passes.
    if (!avaliacao.DataInclusao().isValid())
        Adicionar(mensagens, QStringLiteral("DataInclusao"),
                  QStringLiteral("A data de Inclusão do Teste é obrigatória."));
}
