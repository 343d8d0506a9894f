/*
 * Evaluates a test sheet's strokes into a TResultadoAvaliacao. AvaliarPalos checks the margins and
 * the resolution, then IdentificarLinhas sorts each set's strokes, orders the sets into rows and
 * rebuilds the sheet's lines with their time marks. AvaliarConjuntos, AvaliarLinhas and
 * AvaliarMargensSuperiores then add per-time sizes, slants, counts and spacings, per-line margins
 * and directions, and the top margins, converted from pixels to millimetres at the sheet's dpi.
 * DetectarPalosSuspeitos later flags strokes whose size or slant falls outside mean +- 2 standard
 * deviations of the accumulated results, or that duplicate a later stroke.
 */
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include <opencv2/core/utility.hpp>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Arredondar.h"
#include "Domain/Model/Formatar.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPaloSuspeito.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/OrdenacaoDeConjuntos.h"

namespace {

constexpr double kMilimetrosPorPolegada = 25.4;
// The last line of the last sheet is dropped when its right margin exceeds
// the largest before it by more than this factor.
constexpr double kFolgaUltimaLinha = 1.05;
// One millimetre in inches: strokes closer than this at both ends duplicate
// each other.
constexpr double kDuplicadoPolegadas = 0.039370079;
// Width of the suspicion band: the mean minus and plus this many standard deviations.
constexpr double kDesviosPadrao = 2.0;
// The lowest resolution a sheet is measured at: below it the stroke-set
// ordering has no room to work (a new sheet holds 1 dpi until its image gives
// it one).
constexpr int kMenorDpiMedivel = 15;

// Pixels to millimetres, in this operation order, rounded to one decimal.
double Milimetros(double pixels, int dpi) {
    // At 200 dpi, 100 pixels are 0.5 inch, or 12.7 mm; 101 pixels give 12.827, kept as 12.8.
    return Arredondar(1, pixels / dpi * kMilimetrosPorPolegada);
}

[[noreturn]] void Falhar(const QString &mensagem, const TFolhaDeTeste &folha) {
    // The sheet's file name replaces the message's %s; because the function is noreturn, each
    // check that calls it needs no else branch.
    throw EFalhaAoAvaliarPalos(Formatar(mensagem, {folha.NomeArquivo()}));
}

// The sheet's reference line for slants: from the right margin's first point
// to its perpendicular foot on the left margin.
void RetaDeReferencia(const TFolhaDeTeste &folha, TReta &referencia) {
    // AvaliarConjuntos and DetectarPalosSuspeitos both measure slants against this line, so the
    // suspect bounds and the slants they judge share one reference.
    folha.MargemEsquerda().RetaPerpendicular(folha.MargemDireita().P1(), referencia);
}

// The gap between the base of a stroke of the previous line and the top of a
// stroke of the current line, square to the left margin: the distance from
// that base to the perpendicular through the top. A top lying on the margin
// gives no perpendicular segment; its line then follows from the margin's
// direction.
double DistanciaEntreLinhas(const TPalo &anterior, const TPalo &atual,
                            const TReta &margemEsquerda) {
    const TPonto &topo = atual.Topo();
    TReta perpendicular;
    margemEsquerda.RetaPerpendicular(topo, perpendicular);
    // A top lying on the margin gives a zero-length perpendicular. The fallback turns the margin's
    // direction a quarter turn: for a margin from (0, 0) to (0, 100), dx = 0 and dy = 100, so the
    // line runs from the top to a point 100 pixels left of it, horizontally, and the distance is
    // taken from the base to that line.
    if (perpendicular.Comprimento() == 0) {
        const double dx = margemEsquerda.P2().X() - margemEsquerda.P1().X();
        const double dy = margemEsquerda.P2().Y() - margemEsquerda.P1().Y();
        perpendicular.SetCoordenadas(topo.X(), topo.Y(), topo.X() - dy, topo.Y() + dx);
    }
    return perpendicular.DistanciaPonto(anterior.Base());
}

struct TLimites {
    double Minimo;
    double Maximo;
};

// Mean +- 2 standard deviations, logged with the three given templates.
TLimites Limites(double media, double desvioPadrao, ILoggerService &logger,
                 const QString &textoMedia, const QString &textoMinimo,
                 const QString &textoMaximo) {
    logger.DebugFmt(textoMedia, {media, desvioPadrao});
    // With a mean of 10 mm and a deviation of 1.5, the band runs from 7 to 13 mm.
    const TLimites limites{media - kDesviosPadrao * desvioPadrao,
                           media + kDesviosPadrao * desvioPadrao};
    logger.DebugFmt(textoMinimo, {limites.Minimo});
    logger.DebugFmt(textoMaximo, {limites.Maximo});
    return limites;
}

std::optional<TTipoSuspeitaPalo> SuspeitaPorMedida(double tamanho, double inclinacao,
                                                   const TLimites &tamanhos,
                                                   const TLimites &inclinacoes) {
    // Size is checked before slant and only the first failing check is returned, so a stroke that
    // is both too short and too slanted is marked only as small. A NaN measure fails every
    // comparison and gives no suspicion.
    if (tamanho < tamanhos.Minimo)
        return tspPequeno;
    if (tamanho > tamanhos.Maximo)
        return tspGrande;
    if (inclinacao < inclinacoes.Minimo)
        return tspInclinadoDireita;
    if (inclinacao > inclinacoes.Maximo)
        return tspInclinadoEsquerda;
    return std::nullopt;
}

// A stroke's top and base: X and Y of each.
using Pontas = std::array<double, 4>;

// Whether each stroke of the sheet, in the order of the sets and of their
// strokes, has a duplicate after it (in its own set, then in the later sets):
// a stroke whose top and base both lie within the tolerance in X and in Y.
// The strokes' ends are read once; each stroke is looked at on its own, in
// parallel.
std::vector<char> DuplicadosAdiante(const TConjuntoDePalosLista &conjuntos, double tolerancia) {
    // The flattened order, sets and then their strokes, is the order DetectarPalosSuspeitos walks
    // with its running index, so entry k belongs to the k-th stroke it visits.
    std::vector<Pontas> pontas;
    for (int c = 0; c < conjuntos.Count(); ++c)
        for (const TPalo &palo : conjuntos[c].Palos())
            pontas.push_back({palo.Topo().X(), palo.Topo().Y(), palo.Base().X(), palo.Base().Y()});
    const int total = static_cast<int>(pontas.size());
    // char rather than bool: each task writes only its own entries, which a bit-packed
    // std::vector<bool> would not keep apart.
    std::vector<char> duplicado(pontas.size(), 0);
    // The earlier strokes have more strokes after them: small stripes keep
    // the threads evenly busy.
    constexpr double kFaixas = 64;
    cv::parallel_for_(
        cv::Range(0, total),
        [&](const cv::Range &faixa) {
            for (int i = faixa.start; i < faixa.end; ++i) {
                const Pontas &palo = pontas[static_cast<std::size_t>(i)];
                // Only strokes after i are compared, so of a matching pair only the earlier one is
                // marked: if A matches B and nothing else, A is marked and B is not. Every
                // comparison is strict, on all four coordinates.
                for (std::size_t j = static_cast<std::size_t>(i) + 1; j < pontas.size(); ++j) {
                    const Pontas &outro = pontas[j];
                    if (std::fabs(palo[0] - outro[0]) < tolerancia &&
                        std::fabs(palo[1] - outro[1]) < tolerancia &&
                        std::fabs(palo[2] - outro[2]) < tolerancia &&
                        std::fabs(palo[3] - outro[3]) < tolerancia) {
                        duplicado[static_cast<std::size_t>(i)] = 1;
                        break;
                    }
                }
            }
        },
        kFaixas);
    return duplicado;
}

} // namespace

TAvaliadorDeFolhaDeTeste::TAvaliadorDeFolhaDeTeste(std::shared_ptr<ILoggerService> logger)
    : FLogger(std::move(logger)) {
    // Every method logs through FLogger, so the logger is asserted non-null here.
    WUMO_ASSERT(FLogger != nullptr, QStringLiteral("O avaliador de folhas precisa de um logger."));
}

void TAvaliadorDeFolhaDeTeste::IdentificarLinhas(TFolhaDeTeste &folha) {
    FLogger->InfoFmt(
        QStringLiteral("Iniciando o metodo TFolhaDeTeste.IdentificarLinhas para a folha [%s]"),
        {folha.NomeArquivo()});
    // Each set's strokes are sorted before the sets are ordered and the lines rebuilt, since both
    // read each set's First and Last stroke.
    for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        FLogger->TraceFmt(
            QStringLiteral("Ordenando os palos dentro do conjunto de palos Addr: "
                           "%p, ID: %d, QtdPalos: %d"),
            {static_cast<const void *>(&conjunto), conjunto.ID(), conjunto.Palos().Count()});
        if (conjunto.Palos().Count() > 0)
            conjunto.Palos().Sort();
    }
    // OrdenarConjuntos puts each row's sets together and numbers their Linha. The line rebuild
    // depends on that order and those numbers, and the isolated-mark split depends on the rebuilt
    // lines.
    OrdenarConjuntos(folha.ConjuntoDePalosLista(), folha.DPI(), *FLogger);
    ReconstruirLinhas(folha);
    SepararHifenIsolado(folha);
    FLogger->Info(QStringLiteral("Finalizando o metodo TFolhaDeTeste.IdentificarLinhas"));
}

void TAvaliadorDeFolhaDeTeste::ReconstruirLinhas(TFolhaDeTeste &folha) {
    TListaLinhas &linhas = folha.Linhas();
    linhas.Clear();
    int linhaAnterior = -1;
    TLinhaDaFolha *atual = nullptr;
    for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        FLogger->TraceFmt(
            QStringLiteral("Conjunto de palos Addr: %p, ID: %d, QtdPalos: %d"),
            {static_cast<const void *>(&conjunto), conjunto.ID(), conjunto.Palos().Count()});
        // Empty sets are skipped; after ordering they sit at the end of the list.
        if (conjunto.Palos().Count() == 0)
            continue;
        // A new line starts whenever Linha changes. Linha counts from 0, so the first non-empty
        // set always opens one and atual is set before use. Because a row's sets are kept
        // together, each row yields one line: its first stroke is the first stroke of its first
        // set, and its last stroke moves on to the last stroke of each later set.
        if (conjunto.Linha() != linhaAnterior) {
            atual = &TLinhaDaFolha::Create(linhas);
            atual->SetLinha(conjunto.Linha());
            atual->SetPaloInicial(&conjunto.Palos().First());
            linhaAnterior = conjunto.Linha();
        }
        atual->SetPaloFinal(&conjunto.Palos().Last());
        // Every time mark of each set in the row is offered to the line, which keeps the outermost
        // ones.
        for (THifen &hifen : conjunto.HifenLista())
            AtribuirHifen(hifen, conjunto, *atual);
    }
}

// A line keeps its leftmost left and its rightmost right time mark.
void TAvaliadorDeFolhaDeTeste::AtribuirHifen(THifen &hifen, const TConjuntoDePalos &conjunto,
                                             TLinhaDaFolha &linha) {
    // A left mark is taken when the line has none or when it lies further left than the current
    // one. Any other mark counts as a right one and replaces the current right mark unless it lies
    // further left.
    if (hifen.EstaAEsquerda(conjunto)) {
        if (linha.HifenEsquerda() == nullptr || hifen.EstaMaisAEsquerda(*linha.HifenEsquerda())) {
            linha.SetHifenEsquerda(&hifen);
            FLogger->Debug(QStringLiteral("Hifen esquerdo identificado na linha"));
        } else {
            FLogger->Debug(
                QStringLiteral("Hifen esquerdo desprezado, pois está a direita do hifen atual"));
        }
    } else if (linha.HifenDireita() != nullptr && hifen.EstaMaisAEsquerda(*linha.HifenDireita())) {
        FLogger->Debug(
            QStringLiteral("Hifen direito desprezado, pois está a esquerda do hifen atual"));
    } else {
        linha.SetHifenDireita(&hifen);
        FLogger->Debug(QStringLiteral("Hifen direito identificado na linha"));
    }
}

// The time mark written alone at the start of a new row, after the last
// interval ended, becomes a line of its own.
void TAvaliadorDeFolhaDeTeste::SepararHifenIsolado(TFolhaDeTeste &folha) {
    TListaLinhas &linhas = folha.Linhas();
    if (linhas.Count() == 0)
        return;
    TLinhaDaFolha &ultima = linhas.Last();
    THifen *hifen = ultima.HifenEsquerda();
    // Only the last line is examined; nothing changes when it has no left mark or that mark is not
    // below it.
    if (hifen == nullptr || !ultima.HifenEstaAbaixo(*hifen))
        return;
    FLogger->Info(QStringLiteral("Detectado Hifen isolado na última linha"));
    // The mark moves: it is cleared from the last line and set on a new line numbered one past it.
    // That line has no strokes, so AvaliarLinhas counts only its left margin.
    ultima.SetHifenEsquerda(nullptr);
    const int linha = ultima.Linha() + 1;
    TLinhaDaFolha &isolada = TLinhaDaFolha::Create(linhas);
    isolada.SetLinha(linha);
    isolada.SetHifenEsquerda(hifen);
}

void TAvaliadorDeFolhaDeTeste::AvaliarPalos(TFolhaDeTeste &folha,
                                            TResultadoAvaliacao &resultadoAvaliacao) {
    FLogger->InfoFmt(
        QStringLiteral("Iniciando o metodo TFolhaDeTeste.AvaliarPalos para a folha [%s]"),
        {folha.NomeArquivo()});
    if (FLogger->IsTraceActive())
        FLogger->Trace(QStringLiteral("Conteudo da Folha: \r\n") + folha.ToString(1));

    // These checks run before anything is added to the result, so a sheet that fails any of them
    // adds nothing.
    if (folha.MargemEsquerda().IsClear())
        Falhar(QStringLiteral("Margem Esquerda não identificada na folha '%s'."), folha);
    if (folha.MargemDireita().IsClear())
        Falhar(QStringLiteral("Margem Direita não identificada na folha '%s'."), folha);
    if (!folha.MargemDireita().EParalelaPeloAngulo(folha.MargemEsquerda()))
        Falhar(
            QStringLiteral("A margem Direita deve ser Paralela a margem Esquerda na folha '%s'."),
            folha);
    // The top margins are measured where the top margin crosses parallels of
    // the left one; a top margin along the left one never crosses them.
    if (!folha.MargemSuperior().IsClear() &&
        folha.MargemSuperior().EParalelaPeloAngulo(folha.MargemEsquerda()))
        Falhar(QStringLiteral("A margem Superior não pode ser paralela a margem Esquerda na folha "
                              "'%s'. Marque a margem Superior novamente."),
               folha);
    // The set ordering inside IdentificarLinhas needs at least kMenorDpiMedivel dpi, so the
    // resolution is checked before it runs. A sheet whose image gave no resolution holds 1 dpi and
    // stops here.
    if (folha.DPI() < kMenorDpiMedivel)
        throw EFalhaAoAvaliarPalos(Formatar(
            QStringLiteral("A folha '%s' está com %d dpi, resolução baixa demais para medir os "
                           "palos. Detecte os palos sobre uma imagem que informe a sua resolução."),
            {folha.NomeArquivo(), folha.DPI()}));

    TReta referencia;
    RetaDeReferencia(folha, referencia);
    // Lines must be identified before anything is measured: AvaliarConjuntos reads the set order
    // and the Linha values, and AvaliarLinhas and AvaliarMargensSuperiores read the rebuilt lines.
    IdentificarLinhas(folha);
    AvaliarConjuntos(folha, referencia, resultadoAvaliacao);
    AvaliarLinhas(folha, resultadoAvaliacao);
    AvaliarMargensSuperiores(folha, resultadoAvaliacao);
}

void TAvaliadorDeFolhaDeTeste::AvaliarConjuntos(TFolhaDeTeste &folha, const TReta &referencia,
                                                TResultadoAvaliacao &resultado) {
    const int dpi = folha.DPI();
    int total = 0;
    // With tempo at 0 and linha at -1, the first non-empty set always opens a group, and a
    // negative Tempo fails the order check.
    int tempo = 0;
    int linha = -1;
    // The first and the last stroke of the current group: consecutive sets of
    // one row and one interval.
    const TPalo *primeiro = nullptr;
    const TPalo *ultimo = nullptr;
    int numero = 0;
    for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        FLogger->DebugFmt(QStringLiteral("Avaliando o Conjunto de Palos #%d"), {numero++});
        const TPalos &palos = conjunto.Palos();
        if (palos.Count() == 0) {
            FLogger->Warn(
                QStringLiteral("Conjunto de palos não possui nenhum palo, conjunto ignorado"));
            continue;
        }
        // Times may not decrease along the ordered sets, so the writing order found from positions
        // must match increasing time.
        if (conjunto.Tempo() < tempo)
            Falhar(QStringLiteral("Os tempos estão fora de ordem na folha '%s'. Verifique se os "
                                  "conjuntos de Palos estão na sequência crescente de tempo"),
                   folha);
        // A group ends when the row or the time changes, and the distance from its first stroke's
        // base to its last stroke's base is then added under the group's time. For sets A and B in
        // row 0 at time 1 and C in row 1 at time 1, the distance from A's first stroke to B's last
        // is added when C arrives.
        if (conjunto.Linha() != linha || conjunto.Tempo() != tempo) {
            if (linha != -1) {
                FLogger->DebugFmt(
                    QStringLiteral("Adicionando a Distancia Entre Palos da Linha %d do Tempo %d"),
                    {linha, tempo});
                resultado.AddDistanciaEntrePalos(
                    tempo, Milimetros(primeiro->DistanciaEntreBases(*ultimo), dpi));
            }
            tempo = conjunto.Tempo();
            linha = conjunto.Linha();
            primeiro = &palos.First();
        }
        ultimo = &palos.Last();
        total += palos.Count();
        // The set's stroke count is added to its time's productivity; each stroke then adds its
        // length in millimetres and its slant against the reference line.
        resultado.AddProdutividade(tempo, palos.Count());
        int k = 0;
        for (const TPalo &palo : palos) {
            const double tamanho = Milimetros(palo.GetComprimento(), dpi);
            FLogger->TraceFmt(QStringLiteral("Palo #%-3d Tamanho   = %f"), {k, tamanho});
            resultado.AddTamanho(tempo, tamanho);
            const double inclinacao = palo.GetInclinacao(referencia);
            FLogger->TraceFmt(QStringLiteral("Palo #%-3d Inclinação= %f"), {k, inclinacao});
            resultado.AddInclinacao(tempo, inclinacao);
            ++k;
        }
    }
    // With no strokes, primeiro and ultimo were never set, so the sheet fails before the last
    // group is added.
    if (total == 0)
        Falhar(QStringLiteral("A folha '%s' não possui nenhum Palo. Identifique alguns Palos na "
                              "folha ou exclua a mesma."),
               folha);
    FLogger->DebugFmt(
        QStringLiteral("Adicionando a última Distancia Entre Palos do Linha %d do Tempo %d"),
        {linha, tempo});
    // The last group has no following set to close it, so it is added here.
    resultado.AddDistanciaEntrePalos(tempo,
                                     Milimetros(primeiro->DistanciaEntreBases(*ultimo), dpi));
}

void TAvaliadorDeFolhaDeTeste::AvaliarLinhas(const TFolhaDeTeste &folha,
                                             TResultadoAvaliacao &resultado) {
    const int dpi = folha.DPI();
    const TListaLinhas &linhas = folha.Linhas();
    const int n = linhas.Count();
    FLogger->DebugFmt(QStringLiteral("Quantidade de linhas identificadas: %d"), {n});
    const bool ultimaFolha = folha.UltimaFolha();
    const int folhas = folha.FolhasDeTeste().Count();
    // The largest right margin among the lines kept so far; dropped lines and mark-only lines do
    // not raise it.
    double maiorMargemDireita = 0;
    for (int q = 0; q < n; ++q) {
        const TLinhaDaFolha &linha = linhas[q];
        const double esquerda = linha.DistanciaMargemEsquerda(folha.MargemEsquerda());
        // The left margin is added for every line, including a dropped last line and a line that
        // holds only a time mark.
        resultado.AddMargemEsquerda(Milimetros(esquerda, dpi));
        FLogger->DebugFmt(QStringLiteral("Analisando linha #%d. Margem esquerda = %g pixels"),
                          {q, esquerda});
        // The last line of the last sheet is dropped when its right margin exceeds 1.05 times the
        // largest before it: with a largest of 300 pixels, 316 drops the line and 315 keeps it. A
        // sheet's sole line is always kept when it is also the only sheet. As the last sheet of
        // several, the largest is still 0, so any positive margin drops it.
        const double direita = linha.DistanciaMargemDireita(folha.MargemDireita());
        // The examinee's last, unfinished row; "not at most" also holds for NaN.
        if (ultimaFolha && q == n - 1 && !(direita <= kFolgaUltimaLinha * maiorMargemDireita) &&
            !(folhas == 1 && n == 1)) {
            FLogger->WarnFmt(QStringLiteral("Última linha desprezada. Margem direita da linha "
                                            "atual %g pixels, margem direita máxima %g pixels"),
                             {direita, maiorMargemDireita});
            continue;
        }
        // The line built by SepararHifenIsolado has no strokes, so it contributes nothing beyond
        // its left margin.
        if (linha.PaloInicial() == nullptr) {
            FLogger->WarnFmt(QStringLiteral("Linha #%d possui somente um hífen isolado, somente a "
                                            "sua margem esquerda foi considerada"),
                             {q});
            continue;
        }
        const double direcao = linha.Inclinacao(folha.MargemEsquerda());
        resultado.AddDirecaoDaLinha(direcao);
        FLogger->DebugFmt(QStringLiteral("Direcao da Linha = %g graus"), {direcao});
        resultado.AddMargemDireita(Milimetros(direita, dpi));
        FLogger->DebugFmt(QStringLiteral("Margem direita = %g pixels"), {direita});
        maiorMargemDireita = std::max(maiorMargemDireita, direita);
        // From the second line on, the gap to the line above is measured twice: from that line's
        // first stroke base to this line's first stroke top, and in the same way for the last
        // strokes, both square to the left margin.
        if (q > 0) {
            const TLinhaDaFolha &anterior = linhas[q - 1];
            const double distanciaEsquerda = DistanciaEntreLinhas(
                *anterior.PaloInicial(), *linha.PaloInicial(), folha.MargemEsquerda());
            resultado.AddDistanciaEntreLinhasEsquerda(Milimetros(distanciaEsquerda, dpi));
            FLogger->DebugFmt(QStringLiteral("Distancia entre Palos Esquerda = %g pixels"),
                              {distanciaEsquerda});
            const double distanciaDireita = DistanciaEntreLinhas(
                *anterior.PaloFinal(), *linha.PaloFinal(), folha.MargemEsquerda());
            resultado.AddDistanciaEntreLinhasDireita(Milimetros(distanciaDireita, dpi));
            FLogger->DebugFmt(QStringLiteral("Distancia entre Palos Direita = %g pixels"),
                              {distanciaDireita});
        }
        FLogger->DebugFmt(QStringLiteral("Comprimento da Linha = %g pixels"),
                          {linha.Comprimento()});
    }
}

// Both top margins come from the first line: its first and its last stroke.
void TAvaliadorDeFolhaDeTeste::AvaliarMargensSuperiores(const TFolhaDeTeste &folha,
                                                        TResultadoAvaliacao &resultado) {
    if (folha.MargemSuperior().IsClear() || folha.Linhas().Count() == 0)
        return;
    const int dpi = folha.DPI();
    const TLinhaDaFolha &primeira = folha.Linhas().First();
    // Index 1 receives the margin above the first line's first stroke, and index 2 the margin
    // above its last stroke.
    const double margemInicial = primeira.PaloInicial()->DistanciaMargemSuperior(
        folha.MargemSuperior(), folha.MargemEsquerda());
    FLogger->DebugFmt(QStringLiteral("Margem superior inicial = %g pixels"), {margemInicial});
    resultado.SetMargemSuperior(1, Milimetros(margemInicial, dpi));
    const double margemFinal = primeira.PaloFinal()->DistanciaMargemSuperior(
        folha.MargemSuperior(), folha.MargemEsquerda());
    FLogger->DebugFmt(QStringLiteral("Margem superior final = %g pixels"), {margemFinal});
    resultado.SetMargemSuperior(2, Milimetros(margemFinal, dpi));
}

void TAvaliadorDeFolhaDeTeste::DetectarPalosSuspeitos(TFolhaDeTeste &folhaDeTeste,
                                                      TPalosSuspeitos &palosSuspeitos) {
    FLogger->Info(QStringLiteral("Iniciando o metodo TFolhaDeTeste.DetectarPalosSuspeitos"));
    // The list is cleared first, so a rerun does not keep entries from an earlier one.
    palosSuspeitos.Clear();
    const TAvaliacao *avaliacao = folhaDeTeste.FolhasDeTeste().Avaliacao();
    WUMO_ASSERT(avaliacao != nullptr,
                QStringLiteral("A folha de teste não pertence a nenhuma avaliação."));
    const TResultadoAvaliacao &resultado = avaliacao->ResultadoAvaliacao();
    // The bounds come from the whole evaluation's accumulated results, so the sheets must have
    // been evaluated first; a total of no strokes leaves nothing to compare against.
    if (resultado.ProdutividadeTotal() < 1)
        throw EFalhaAoAvaliarPalos(QStringLiteral(
            "Não existem palos para analisar, realize a Avaliação da folha primeiro."));

    double media = 0;
    double desvioPadrao = 0;
    resultado.TamanhoMedioEDesvioPadrao(media, desvioPadrao);
    const TLimites tamanhos = Limites(
        media, desvioPadrao, *FLogger, QStringLiteral("Comprimento Media=%g, DesvioPadrao=%g"),
        QStringLiteral("Comprimento Minimo=%g"), QStringLiteral("Comprimento Maximo=%g"));
    resultado.InclinacaoMediaEDesvioPadrao(media, desvioPadrao);
    const TLimites inclinacoes = Limites(
        media, desvioPadrao, *FLogger, QStringLiteral("Inclinacao Media=%g, DesvioPadrao=%g"),
        QStringLiteral("Inclinacao Minima=%g"), QStringLiteral("Inclinacao Maxima=%g"));

    TReta referencia;
    RetaDeReferencia(folhaDeTeste, referencia);
    const int dpi = folhaDeTeste.DPI();
    // At 200 dpi the tolerance is 200 x 0.039370079, about 7.87 pixels.
    const double tolerancia = dpi * kDuplicadoPolegadas;
    TConjuntoDePalosLista &conjuntos = folhaDeTeste.ConjuntoDePalosLista();
    const std::vector<char> duplicados = DuplicadosAdiante(conjuntos, tolerancia);
    std::size_t indice = 0;
    for (int c = 0; c < conjuntos.Count(); ++c) {
        TPalos &palos = conjuntos[c].Palos();
        // indice advances with every stroke and keeps step with the flattened order of
        // DuplicadosAdiante.
        for (int p = 0; p < palos.Count(); ++p, ++indice) {
            TPalo &palo = palos[p];
            // The flag is reset first, so a mark left by an earlier run does not block the
            // duplicate check below.
            palo.SetSuspeito(false);
            const double tamanho = Milimetros(palo.GetComprimento(), dpi);
            const double inclinacao = palo.GetInclinacao(referencia);
            if (const auto tipo = SuspeitaPorMedida(tamanho, inclinacao, tamanhos, inclinacoes))
                TPaloSuspeito::Create(palosSuspeitos, palo, *tipo);
            // A duplicate is recorded only when the stroke does not read as suspect after the
            // measure check.
            if (!palo.Suspeito() && duplicados[indice] != 0)
                TPaloSuspeito::Create(palosSuspeitos, palo, tspDuplicado);
        }
    }
    FLogger->Info(QStringLiteral("Finalizando o metodo TFolhaDeTeste.DetectarPalosSuspeitos"));
}
