/*
 * Checks an evaluation's list of qualitative answers and appends one message per broken rule to
 * mensagens. The rules are the number of entries counted, the first entry with a negative value,
 * and whether the hook counts needed by the evaluation's kind of hook analysis were informed. The
 * list must know its evaluation, which is asserted before anything else is read.
 */
#include "App/TQualitativoListaValidator.h"

#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TQualitativoLista.h"

namespace {

// An entry counts by being present, whatever its value; entries of the hook group are skipped
// unless contaGanchos is set.
int QuantidadeDeRespostas(const TQualitativoLista &lista, bool contaGanchos) {
    int quantidade = 0;
    for (const TQualitativo &qualitativo : lista)
        if (contaGanchos || qualitativo.NumeroGrupo() != gqGanchos)
            ++quantidade;
    return quantidade;
}

} // namespace

void TQualitativoListaValidator::Validate(const TQualitativoLista &lista, QStringList &mensagens) {
    const TAvaliacao *avaliacao = lista.Avaliacao();
    WUMO_ASSERT(avaliacao != nullptr,
                QStringLiteral("A lista de qualitativos não pertence a nenhuma avaliação."));
    const TTipoAnaliseGancho tipo = avaliacao->TipoAnaliseGancho();

    const bool contaGanchos = tipo == tagQualitativo;
    // Expected count is every kGrupoQualitativoCount group when hooks are judged in the checklist
    // and one fewer otherwise. The test is an inequality, so too many entries fail as well as too
    // few.
    if (QuantidadeDeRespostas(lista, contaGanchos) !=
        (contaGanchos ? kGrupoQualitativoCount : kGrupoQualitativoCount - 1))
        Adicionar(mensagens, QStringLiteral("*"),
                  QStringLiteral("Todos os indicadores qualitativos devem ser preenchidos."));

    // Only the first negative value is reported, keyed by its index, so a second bad entry stays
    // hidden until the first is corrected.
    for (int i = 0; i < lista.Count(); ++i)
        if (lista[i].ValorGrupo() < 0) {
            Adicionar(mensagens, QStringLiteral("QualitativoGrupoValor%1").arg(i),
                      QStringLiteral("Qualitativo de número %1 está com um valor inválido.").arg(i));
            break;
        }

    // The hook counts are read from the evaluation, not the list, and a negative count means not
    // informed; the checklist and by-interval kinds need no count here.
    switch (tipo) {
    case tagNaoInformado:
        Adicionar(mensagens, QStringLiteral("TipoAnaliseGancho"),
                  QStringLiteral("Tipo de análise de gancho não informado."));
        break;
    case tagQuantitativoTotal:
        if (avaliacao->GanchosTotal() < 0)
            Adicionar(mensagens, QStringLiteral("GanchosTotal"),
                      QStringLiteral("Total de Ganchos não informado."));
        break;
    case tagQuantitativoPorTipo:
        if (avaliacao->GanchosSuperiorEsquerdo() < 0 || avaliacao->GanchosSuperiorDireito() < 0 ||
            avaliacao->GanchosInferiorEsquerdo() < 0 || avaliacao->GanchosInferiorDireito() < 0)
            Adicionar(mensagens, QStringLiteral("GanchosPorTipo"),
                      QStringLiteral("Total de Ganchos por Tipo não informado."));
        break;
    case tagQualitativo:
    case tagQuantitativoPorTempo:
        break;
    }
}
