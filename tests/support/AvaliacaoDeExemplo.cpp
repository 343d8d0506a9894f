/*
 * Builds a complete evaluation out of coordinates alone. NovaAvaliacaoCompleta makes the
 * candidate, fills the required evaluation fields, the hook total and the checklist answers.
 * MarcarFolha then adds one sheet whose margins, base lines, strokes and time marks are laid out
 * arithmetically from the variation, the rows per interval and the strokes per row.
 */
#include "AvaliacaoDeExemplo.h"

#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "TempDatabase.h"

namespace {

// Answers of the checklist, hooks left out: single choices by option, the
// multiple choices as sets (options 0 and 3 of the stroke pressure; only
// option 0 of the other irregularities; the emotionality answered with
// nothing marked).
constexpr int kRespostas[kGrupoQualitativoCount - 1] = {3, 2, 0, 1, 4, 5, 2, 1, 3, 9, 0, 1, 2, 0};

// Draws 5 × linhasPorTempo rows, so linhasPorTempo must be at least 1 because it divides below.
// With the defaults 1 and 4, rows sit 400 px apart, the step is 1100 / 6 = 183 px, and intervals 1
// to 5 get 2, 3, 4, 5 and 6 strokes.
void MarcarFolha(TAvaliacao &avaliacao, int variacao, int linhasPorTempo, int palosPorLinha) {
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
    folha.SetSequencia(1);
    folha.SetNomeArquivo(QStringLiteral("F%1 - S00001.jpg").arg(avaliacao.NumeroFolhaAsString()));
    folha.SetDPI(200);
    folha.MargemEsquerda().SetCoordenadas(150, 100, 150, 2400);
    folha.MargemDireita().SetCoordenadas(1537, 100, 1537, 2400);
    folha.MargemSuperior().SetCoordenadas(150, 100 + variacao, 1537, 100 + variacao);
    const int linhas = 5 * linhasPorTempo;
    const int passoY = 2000 / linhas;
    const int passoX = 1100 / (palosPorLinha + 2);
    for (int linha = 0; linha < linhas; ++linha) {
        const int tempo = linha / linhasPorTempo + 1;
        // The offsets t - 3 cancel over the five intervals, which keeps the mean at palosPorLinha.
        // A palosPorLinha below 3 leaves interval 1 without strokes.
        const int palos = palosPorLinha + tempo - 3;
        const int base = 280 + linha * passoY;
        const int inicio = 170 + 10 * variacao + 3 * linha;
        TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
        conjunto.SetTempo(tempo);
        conjunto.Reta().SetCoordenadas(inicio - 10, base - 30, inicio + palos * passoX, base - 30);
        int x = inicio;
        for (int p = 0; p < palos; ++p) {
            // Heights run from 60 to 90 px and tops lean up to 8 px either way. For example, p 0,
            // row 0 and variacao 1 give height 63 and lean -1, so the top sits 4 px left.
            const int altura = 60 + (7 * p + 5 * linha + 3 * variacao) % 31;
            const int inclinacao = (p + linha + variacao) % 5 - 2;
            TPalo::Create(conjunto.Palos())
                .SetCoordenadas(x + 4 * inclinacao, base - altura, x, base);
            x += passoX + (p * linha + variacao) % 4;
        }
        // Only the last row of each interval ends in the hyphen, placed just past its last stroke.
        if (linha % linhasPorTempo == linhasPorTempo - 1)
            THifen::Create(conjunto.HifenLista())
                .Reta()
                .SetCoordenadas(x, base - 40, x + 30, base - 40);
    }
}

} // namespace

std::unique_ptr<TCandidato> NovaAvaliacaoCompleta(const QString &nome, int numeroFolha,
                                                  int variacao, int linhasPorTempo,
                                                  int palosPorLinha) {
    auto candidato = NewCandidato(nome, QStringLiteral("52998224725"), numeroFolha);
    TAvaliacao &avaliacao = *candidato->Avaliacao();
    avaliacao.SetComportamentoDuranteTeste(QStringLiteral("Calmo"));
    avaliacao.SetMotivoAvaliacao(QStringLiteral("Seleção"));
    avaliacao.SetTipoAnaliseGancho(tagQuantitativoTotal);
    avaliacao.SetGanchosTotal(7);
    int grupo = 0;
    // Answers go to groups 0 through kGrupoQualitativoCount - 2, in array order.
    for (const int resposta : kRespostas)
        avaliacao.Qualitativos().DefinirValorGrupo(grupo++, resposta);
    MarcarFolha(avaliacao, variacao, linhasPorTempo, palosPorLinha);
    return candidato;
}
