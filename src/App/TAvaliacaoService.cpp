/*
 * Measures an evaluation's sheets into the evaluation's own result, adds the hook counts typed by
 * hand, and answers two questions about an evaluation: whether its lot and sheet number are
 * already taken, and whether the old norm tables may be used. Avaliar is
 * AvaliarParcialmenteAteAFolha with no stopping sheet. Both clear the result first, so a result
 * never mixes two runs. The measuring itself belongs to the sheet evaluator; this code checks that
 * there is exactly one top margin, walks the sheets in list order and hands each one to the
 * evaluator.
 */
#include "App/TAvaliacaoService.h"

#include <utility>

#include "App/IConfiguracaoService.h"
#include "App/Repository/IDAOFacade.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Model/TraceDump.h"
#include "Domain/Service/IAvaliadorDeFolhaDeTeste.h"

TAvaliacaoService::TAvaliacaoService(
    std::shared_ptr<IDAOFacade> aDAOFacade,
    std::shared_ptr<IConfiguracaoService> aConfiguracaoService,
    std::shared_ptr<IAvaliadorDeFolhaDeTeste> aAvaliadorDeFolhaDeTeste,
    std::shared_ptr<ILoggerService> aLogger)
    : FDAOFacade(std::move(aDAOFacade)), FConfiguracaoService(std::move(aConfiguracaoService)),
      FAvaliadorDeFolhaDeTeste(std::move(aAvaliadorDeFolhaDeTeste)), FLogger(std::move(aLogger)) {
}

TResultadoAvaliacao &TAvaliacaoService::Avaliar(TAvaliacao &avaliacao) {
    FLogger->Info(QStringLiteral("Iniciando o metodo TAvaliacaoService.Avaliar"));
    // With nullptr no sheet can match the stopping address, so every sheet is measured.
    TResultadoAvaliacao &resultado = AvaliarParcialmenteAteAFolha(avaliacao, nullptr);
    FLogger->Info(QStringLiteral("Finalizando o metodo TAvaliacaoService.Avaliar"));
    return resultado;
}

TResultadoAvaliacao &
TAvaliacaoService::AvaliarParcialmenteAteAFolha(TAvaliacao &avaliacao,
                                                TFolhaDeTeste *avaliarAteAFolha) {
    FLogger->Info(
        QStringLiteral("Iniciando o metodo TAvaliacaoService.AvaliarParcialmenteAteAFolha"));
    FLogger->Debug(QStringLiteral("Limpando o Resultado da Avaliação"));
    // The result is the evaluation's own object, cleared in place. The reference returned points
    // into the evaluation, so it is valid only while the evaluation lives.
    TResultadoAvaliacao &resultado = avaliacao.ResultadoAvaliacao();
    resultado.Clear();

    TFolhasDeTeste &folhas = avaliacao.FolhasDeTeste();
    // The check comes after the clear, so a refused evaluation is left with an empty result.
    const int margens = folhas.QuantidadeMargensSuperiores();
    if (margens == 0)
        throw EFalhaAoAvaliarPalos(
            QStringLiteral("Margem Superior não identificada em nenhuma folha."));
    if (margens > 1)
        throw EFalhaAoAvaliarPalos(
            QStringLiteral("Existem %1 Margens Superiores identificadas nas folhas. Defina "
                           "somente uma Margem Superior.")
                .arg(margens));

    // The stopping sheet is matched by address, so it must be an element of this list; a copy
    // never matches and every sheet is measured. The matching sheet is measured before the loop
    // ends: stopping at the second of three sheets measures the first and the second.
    for (TFolhaDeTeste &folha : folhas) {
        FAvaliadorDeFolhaDeTeste->AvaliarPalos(folha, resultado);
        if (&folha == avaliarAteAFolha)
            break;
    }
    // The hooks are added after the sheets also on a partial run, so a partial result carries the
    // full hand-typed counts.
    AdicionarGanchos(avaliacao, resultado);

    // The dump text is only built when tracing is on.
    if (FLogger->IsTraceActive())
        FLogger->Trace(QStringLiteral("Resultado da Folha: ") + kDumpLineBreak +
                       resultado.ToString(1));
    FLogger->Info(
        QStringLiteral("Finalizando o metodo TAvaliacaoService.AvaliarParcialmenteAteAFolha"));
    return resultado;
}

void TAvaliacaoService::AdicionarGanchos(const TAvaliacao &avaliacao,
                                         TResultadoAvaliacao &resultado) {
    switch (avaliacao.TipoAnaliseGancho()) {
    case tagQuantitativoTotal:
        // Any negative count is left out. A count of 0 is still recorded.
        if (avaliacao.GanchosTotal() >= 0)
            resultado.SetGanchos(avaliacao.GanchosTotal());
        break;
    case tagQuantitativoPorTipo: {
        // The order of the rows is the order in which the counts are added to the result.
        const struct {
            TVertical v;
            THorizontal h;
            int quantidade;
        } tipos[] = {{vSuperior, hEsquerdo, avaliacao.GanchosSuperiorEsquerdo()},
                     {vInferior, hEsquerdo, avaliacao.GanchosInferiorEsquerdo()},
                     {vSuperior, hDireito, avaliacao.GanchosSuperiorDireito()},
                     {vInferior, hDireito, avaliacao.GanchosInferiorDireito()}};
        for (const auto &tipo : tipos)
            if (tipo.quantidade >= 0)
                resultado.AddGanchosPorTipo(tipo.v, tipo.h, tipo.quantidade);
        break;
    }
    case tagQuantitativoPorTempo: {
        const int porTempo[] = {avaliacao.GanchosT1(), avaliacao.GanchosT2(), avaliacao.GanchosT3(),
                                avaliacao.GanchosT4(), avaliacao.GanchosT5()};
        // Time t reads index t - 1, so GanchosT3 is added as time 3.
        for (int t = 1; t <= 5; ++t)
            if (porTempo[t - 1] >= 0)
                resultado.AddGanchosPorTempo(t, porTempo[t - 1]);
        break;
    }
    // These kinds record no hand-typed count.
    case tagNaoInformado:
    case tagQualitativo:
        break;
    }
}

void TAvaliacaoService::VerificaSeNumeroFolhaExiste(const TAvaliacao &avaliacao) {
    // Both numbers 0 means nothing was typed. A lot number alone, or a sheet number alone, is
    // still looked up.
    if (avaliacao.NumeroLote() == 0 && avaliacao.NumeroFolha() == 0)
        return;
    // Only other evaluations are counted, so saving an evaluation again does not collide with its
    // own row.
    if (FDAOFacade->FindAvaliacoesByNumeroFolha(avaliacao) != 0)
        throw EAppBusinessException(
            QStringLiteral("O Numero da Folha [%1] do Lote [%2] já foi utilizado em outro teste. "
                           "Favor verificar o número do lote e da folha.")
                .arg(avaliacao.NumeroFolha())
                .arg(avaliacao.NumeroLote()));
}

bool TAvaliacaoService::PodeUtilizarTabelaAntiga(const TAvaliacao &avaliacao) {
    // Earlier than the first moment of that day: an earlier calendar day.
    return avaliacao.TabelaRegiao() == rgLegado ||
           avaliacao.DataInclusao().date() < FConfiguracaoService->Value().DataInicioNovasTabelas;
}
