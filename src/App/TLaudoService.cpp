/*
 * Builds the quantitative report of an evaluation: one classification per variable, looked up in
 * the stored norm rows for the evaluation's region, table type and subgroup. The hook variable is
 * split by the evaluation's hook analysis type into zero, one, four or five subgroups, each
 * classified only when its count was informed. The classification group comes from the table type
 * and, for education or sex tables, from the candidate's data. A lookup falls back to the
 * whole-sample group before failing, and any failed lookup ends the report with
 * EAppBusinessException.
 */
#include "App/TLaudoService.h"

#include <utility>
#include <vector>

#include "App/Repository/IDAOClassificacaoQuantitativaFacade.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Formatar.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TResultadoAvaliacao.h"

namespace {

// One hook subgroup of the evaluation's hook analysis: the count typed for
// it (-1 when not informed) and the percentage the result derives.
struct TGanchoDoSubGrupo {
    // The subgroup the norm row is searched under.
    TSubGrupoClassificacao SubGrupo;
    // Read only to decide whether the subgroup is classified; negative means not informed.
    int Quantidade;
    // The value actually classified for the subgroup.
    double Percentual;
};

// The hook subgroups the analysis classifies, in the order they are looked up.
std::vector<TGanchoDoSubGrupo> GanchosDaAnalise(const TAvaliacao &a, const TResultadoAvaliacao &r) {
    // Qualitative and not-informed analyses yield an empty list, so the hook variable gets no
    // classification.
    switch (a.TipoAnaliseGancho()) {
    case tagQuantitativoTotal:
        return {{sgcGanchoTotal, a.GanchosTotal(), r.GanchosTotalPercentual()}};
    case tagQuantitativoPorTipo:
        return {
            {sgcGanchoSuperiorEsquerdo, a.GanchosSuperiorEsquerdo(),
             r.GetGanchosPorTipoPercentual(vSuperior, hEsquerdo)},
            {sgcGanchoSuperiorDireito, a.GanchosSuperiorDireito(),
             r.GetGanchosPorTipoPercentual(vSuperior, hDireito)},
            {sgcGanchoInferirEsquerdo, a.GanchosInferiorEsquerdo(),
             r.GetGanchosPorTipoPercentual(vInferior, hEsquerdo)},
            {sgcGanchoInferirDireito, a.GanchosInferiorDireito(),
             r.GetGanchosPorTipoPercentual(vInferior, hDireito)},
        };
    case tagQuantitativoPorTempo: {
        // Index t - 1 pairs each time with its count: t = 3 gives subgroup sgcGanchoT1 + 2, count
        // GanchosT3 and the percentage for time 3.
        const int porTempo[] = {a.GanchosT1(), a.GanchosT2(), a.GanchosT3(), a.GanchosT4(),
                                a.GanchosT5()};
        std::vector<TGanchoDoSubGrupo> ganchos;
        for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t)
            ganchos.push_back({static_cast<TSubGrupoClassificacao>(sgcGanchoT1 + t - 1),
                               porTempo[t - 1], r.GetGanchosPorTempoPercentual(t)});
        return ganchos;
    }
    case tagNaoInformado:
    case tagQualitativo:
        break;
    }
    return {};
}

} // namespace

TLaudoService::TLaudoService(
    std::shared_ptr<IDAOClassificacaoQuantitativaFacade> aDAOClassificacaoQuantitativa,
    std::shared_ptr<ILoggerService> aLoggerService)
    : FDAOClassificacaoQuantitativa(std::move(aDAOClassificacaoQuantitativa)),
      FLoggerService(std::move(aLoggerService)) {
}

std::unique_ptr<TLaudoQuantitativo> TLaudoService::Classificar(TAvaliacao &avaliacao) {
    return ClassificarEsteResultado(avaliacao, avaliacao.ResultadoAvaliacao());
}

std::unique_ptr<TLaudoQuantitativo>
TLaudoService::ClassificarEsteResultado(TAvaliacao &avaliacao, TResultadoAvaliacao &resultado) {
    auto laudo = std::make_unique<TLaudoQuantitativo>();
    // The group is resolved once, before any classification, so an invalid education or sex throws
    // before anything is looked up.
    const TGrupoClassificacao grupo = GetGrupoClassificacao(avaliacao);
    const TRegiao regiao = avaliacao.TabelaRegiao();
    const auto classificar = [&](TVariavel variavel, TSubGrupoClassificacao subGrupo,
                                 double valor) {
        auto classificacao =
            std::make_unique<TClassificacaoQuantitativa>(regiao, variavel, grupo, subGrupo, valor);
        // The reference is taken before the move so Pesquisar fills the classification the report
        // now owns.
        TClassificacaoQuantitativa &adicionada = *classificacao;
        laudo->AddClassificacao(std::move(classificacao));
        Pesquisar(adicionada);
    };
    // Every variable except the hook gets exactly one classification under sgcNaoSeAplica, valued
    // by the result.
    for (int v = 0; v < kVariavelCount; ++v) {
        const auto variavel = static_cast<TVariavel>(v);
        if (variavel != vaGancho) {
            classificar(variavel, sgcNaoSeAplica, resultado.GetVariavel(variavel));
            continue;
        }
        // A subgroup whose count was not informed has nothing to classify.
        for (const TGanchoDoSubGrupo &gancho : GanchosDaAnalise(avaliacao, resultado))
            if (gancho.Quantidade >= 0)
                classificar(vaGancho, gancho.SubGrupo, gancho.Percentual);
    }
    return laudo;
}

// A missing candidate counts as not informed, so education and sex tables then throw
// EAppBusinessException; a table type outside the three handled throws EArgumentException.
TGrupoClassificacao TLaudoService::GetGrupoClassificacao(const TAvaliacao &avaliacao) {
    const TCandidato *candidato = avaliacao.Candidato();
    switch (avaliacao.TipoTabelaQuantitativa()) {
    case ttqAmostraTotal:
        return gcAmostraTotal;
    case ttqEscolaridade:
        switch (candidato != nullptr ? candidato->CodigoGrauDeInstrucao() : giNaoInformado) {
        case giFundamentalIncompleto:
        case giFundamentalCompleto:
            return gcEnsinoFundamental;
        case giMedioIncompleto:
        case giMedioCompleto:
            return gcEnsinoMedio;
        case giSuperiorIncompleto:
        case giSuperiorCompleto:
            return gcEnsinoSuperior;
        case giNaoInformado:
            break;
        }
        throw EAppBusinessException(
            QStringLiteral("Grau de Instrução inválido durante o método GetGrupoClassificacao"));
    case ttqSexo:
        switch (candidato != nullptr ? candidato->Sexo() : sNaoInformado) {
        case sMasculino:
            return gcMasculino;
        case sFeminino:
            return gcFeminino;
        case sNaoInformado:
            break;
        }
        throw EAppBusinessException(
            QStringLiteral("Tipo de sexo inválido durante o método GetGrupoClassificacao"));
    }
    throw EArgumentException(
        QStringLiteral("Tipo de tabela inválida durante o método GetGrupoClassificacao"));
}

// Looks up the row for the classification's own group first; when that fails and the group is not
// the whole sample, it retries with gcAmostraTotal.
void TLaudoService::Pesquisar(TClassificacaoQuantitativa &classificacao) {
    if (FDAOClassificacaoQuantitativa->Find(classificacao))
        return;
    const TGrupoClassificacao grupo = classificacao.Grupo();
    if (grupo != gcAmostraTotal) {
        // A hit on the retry leaves the group at gcAmostraTotal: a gcFeminino lookup that misses
        // and then succeeds comes back as gcAmostraTotal.
        classificacao.SetGrupo(gcAmostraTotal);
        if (FDAOClassificacaoQuantitativa->Find(classificacao))
            return;
        // The requested group is restored before logging, so the log and the error describe what
        // was asked for.
        classificacao.SetGrupo(grupo);
    }
    FLoggerService->ErrorFmt(
        QStringLiteral("Classificação Quantitativa não encontrada. Dados= { %s }"),
        {classificacao.ToString(0)});
    throw EAppBusinessException(
        Formatar(QStringLiteral("Classificação Quantitativa não encontrada para a variável %s."),
                 {EnumName(classificacao.Variavel())}));
}
