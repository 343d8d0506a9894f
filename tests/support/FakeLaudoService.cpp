/*
 * Classificar passes the evaluation's own result to ClassificarEsteResultado. That method ignores
 * the result and builds the report from the evaluation alone: one classification per variable,
 * with the hook variable split into subgroups chosen by the kind of hook analysis.
 */
#include "FakeLaudoService.h"

#include <utility>
#include <vector>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TLaudoQuantitativo.h"

std::unique_ptr<TLaudoQuantitativo> FakeLaudoService::Classificar(TAvaliacao &avaliacao) {
    return ClassificarEsteResultado(avaliacao, avaliacao.ResultadoAvaliacao());
}

std::unique_ptr<TLaudoQuantitativo> FakeLaudoService::ClassificarEsteResultado(TAvaliacao &avaliacao,
                                                                               TResultadoAvaliacao &) {
    auto laudo = std::make_unique<TLaudoQuantitativo>();
    // Each classification takes the evaluation's regional table, gcAmostraTotal and the class
    // Nome. Its code pads the ordinal to two digits, so variable 3 gives TB03, and a text in
    // Textos overrides Texto.
    const auto adicionar = [&](TVariavel variavel, TSubGrupoClassificacao subGrupo) {
        auto classificacao = std::make_unique<TClassificacaoQuantitativa>(avaliacao.TabelaRegiao(), variavel,
                                                                          gcAmostraTotal, subGrupo, 0);
        classificacao->SetNome(Nome);
        classificacao->SetCodigoTabela(QStringLiteral("TB%1").arg(static_cast<int>(variavel), 2, 10, QLatin1Char('0')));
        const auto texto = Textos.find(variavel);
        classificacao->SetTexto(texto == Textos.end() ? Texto : texto->second);
        laudo->AddClassificacao(std::move(classificacao));
    };
    std::vector<std::pair<TSubGrupoClassificacao, int>> ganchos;
    switch (avaliacao.TipoAnaliseGancho()) {
    case tagQuantitativoTotal:
        ganchos = {{sgcGanchoTotal, avaliacao.GanchosTotal()}};
        break;
    case tagQuantitativoPorTipo:
        ganchos = {{sgcGanchoSuperiorEsquerdo, avaliacao.GanchosSuperiorEsquerdo()},
                   {sgcGanchoSuperiorDireito, avaliacao.GanchosSuperiorDireito()},
                   {sgcGanchoInferirEsquerdo, avaliacao.GanchosInferiorEsquerdo()},
                   {sgcGanchoInferirDireito, avaliacao.GanchosInferiorDireito()}};
        break;
    case tagQuantitativoPorTempo:
        ganchos = {{sgcGanchoT1, avaliacao.GanchosT1()}, {sgcGanchoT2, avaliacao.GanchosT2()},
                   {sgcGanchoT3, avaliacao.GanchosT3()}, {sgcGanchoT4, avaliacao.GanchosT4()},
                   {sgcGanchoT5, avaliacao.GanchosT5()}};
        break;
    // With no hook analysis or a qualitative one, the list stays empty and the hook variable gets
    // no classification.
    case tagNaoInformado:
    case tagQualitativo:
        break;
    }
    for (int v = 0; v < kVariavelCount; ++v) {
        const auto variavel = static_cast<TVariavel>(v);
        if (variavel != vaGancho) {
            adicionar(variavel, sgcNaoSeAplica);
            continue;
        }
        // A negative count is skipped. For example, an analysis by type with the upper-left count
        // at -1 yields three hook classifications.
        for (const auto &[subGrupo, quantidade] : ganchos)
            if (quantidade >= 0)
                adicionar(vaGancho, subGrupo);
    }
    return laudo;
}
