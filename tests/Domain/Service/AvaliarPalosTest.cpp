#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "ExceptionMessage.h"
#include "FakeLogger.h"
#include "FolhaMarcada.h"

namespace {

using Tabela = std::vector<std::pair<QString, std::vector<double>>>;

// Every value a measurement adds to a result, by name.
Tabela Valores(const TResultadoAvaliacao &r) {
    const auto porTempo = [](auto getter) {
        std::vector<double> valores;
        for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t)
            valores.push_back(getter(t));
        return valores;
    };
    const auto lista = [](int count, auto getter) {
        std::vector<double> valores;
        for (int i = 0; i < count; ++i)
            valores.push_back(getter(i));
        return valores;
    };
    return {
        {"Produtividade", porTempo([&](int t) { return r.GetProdutividade(t); })},
        {"TamanhoMaior", porTempo([&](int t) { return r.GetTamanhoMaior(t); })},
        {"TamanhoMenor", porTempo([&](int t) { return r.GetTamanhoMenor(t); })},
        {"InclinacaoMaior", porTempo([&](int t) { return r.GetInclinacaoMaior(t); })},
        {"InclinacaoMenor", porTempo([&](int t) { return r.GetInclinacaoMenor(t); })},
        {"DistanciaEntrePalos", porTempo([&](int t) { return r.GetDistanciaEntrePalos(t); })},
        {"MargemEsquerda",
         lista(r.MargemEsquerdaCount(), [&](int i) { return r.GetMargemEsquerda(i); })},
        {"MargemDireita",
         lista(r.MargemDireitaCount(), [&](int i) { return r.GetMargemDireita(i); })},
        {"DirecaoDaLinha",
         lista(r.DirecaoDaLinhaCount(), [&](int i) { return r.GetDirecaoDaLinha(i); })},
        {"DistanciaEntreLinhasEsquerda",
         lista(r.DistanciaEntreLinhasEsquerdaCount(),
               [&](int i) { return r.GetDistanciaEntreLinhasEsquerda(i); })},
        {"DistanciaEntreLinhasDireita",
         lista(r.DistanciaEntreLinhasDireitaCount(),
               [&](int i) { return r.GetDistanciaEntreLinhasDireita(i); })},
        {"MargemSuperior", {r.GetMargemSuperior(1), r.GetMargemSuperior(2)}},
    };
}

bool EmGraus(const QString &nome) {
    return nome.startsWith(QStringLiteral("Inclinacao")) ||
           nome == QStringLiteral("DirecaoDaLinha");
}

// The values named in `esperado` against those of the result: millimetres
// (and counts) within `toleranciaMm`, angles within 1e-9 degrees.
void CompararValores(const Tabela &esperado, const TResultadoAvaliacao &resultado,
                     double toleranciaMm) {
    const Tabela obtido = Valores(resultado);
    for (const auto &[nome, valores] : esperado) {
        SCOPED_TRACE(nome.toStdString());
        const auto encontrado = std::find_if(
            obtido.begin(), obtido.end(), [&nome = nome](const auto &valor) { return valor.first == nome; });
        ASSERT_NE(obtido.end(), encontrado);
        ASSERT_EQ(valores.size(), encontrado->second.size());
        const double tolerancia = EmGraus(nome) ? 1e-9 : toleranciaMm;
        for (std::size_t k = 0; k < valores.size(); ++k)
            EXPECT_NEAR(valores[k], encontrado->second[k], tolerancia) << "entry " << k;
    }
}

// Strokes 80 px long (10.16 mm, 10.2 once rounded) drawn from the top to the
// base: upright, leaning right (top 48 px right of the base, 64 px up) and
// leaning left.
TPalo &Vertical(TConjuntoDePalos &c, double x, double y) {
    return PaloVertical(c, x, y);
}
TPalo &ParaDireita(TConjuntoDePalos &c, double x, double y) {
    return NovoPalo(c, QPointF(x + 48, y - 64), QPointF(x, y));
}
TPalo &ParaEsquerda(TConjuntoDePalos &c, double x, double y) {
    return NovoPalo(c, QPointF(x - 48, y - 64), QPointF(x, y));
}

struct ConjuntosDeExemplo {
    TConjuntoDePalos *A, *B, *C, *D, *E;
};

// A sheet in whole pixels at 200 dpi (1 px = 0.127 mm), drawn in the order
// E, C, A, D, B and each set's strokes out of order. Margins: left x = 150,
// right x = 1537, top y = 100.
//   row 0 (bases y = 300): A, interval 1: 200 | 240 | 280 leaning right |
//         320, then a time mark from 340 to 370;
//         B, interval 2: 400 | 440 (100 px) | 480 leaning right.
//   row 1 (bases y = 460): C, interval 2: 180 leaning right | 220 | 260
//         leaning left, time mark from 280 to 300;
//         D, interval 3: 320 | 360 (60 px) | 1400 with its base at y = 490,
//         time mark from 1450 to 1490.
//   row 2 (bases y = 620): E, interval 4: time mark from 160 to 190 |
//         250 | 290 | 330.
ConjuntosDeExemplo MarcarExemplo(TFolhaDeTeste &folha) {
    ConjuntosDeExemplo c{};
    c.E = &NovoConjunto(folha, 4, QLineF(230, 600, 350, 600));
    Vertical(*c.E, 330, 620);
    Vertical(*c.E, 250, 620);
    Vertical(*c.E, 290, 620);
    NovoHifen(*c.E, QLineF(160, 600, 190, 600));
    c.C = &NovoConjunto(folha, 2, QLineF(160, 440, 300, 440));
    Vertical(*c.C, 220, 460);
    ParaEsquerda(*c.C, 260, 460);
    ParaDireita(*c.C, 180, 460);
    NovoHifen(*c.C, QLineF(280, 440, 300, 440));
    c.A = &NovoConjunto(folha, 1, QLineF(170, 280, 350, 280));
    ParaDireita(*c.A, 280, 300);
    Vertical(*c.A, 200, 300);
    Vertical(*c.A, 320, 300);
    Vertical(*c.A, 240, 300);
    NovoHifen(*c.A, QLineF(340, 280, 370, 280));
    c.D = &NovoConjunto(folha, 3, QLineF(310, 440, 1420, 440));
    Vertical(*c.D, 1400, 490);
    Vertical(*c.D, 320, 460);
    PaloVertical(*c.D, 360, 460, 60);
    NovoHifen(*c.D, QLineF(1450, 440, 1490, 440));
    c.B = &NovoConjunto(folha, 2, QLineF(380, 280, 540, 280));
    PaloVertical(*c.B, 440, 300, 100);
    ParaDireita(*c.B, 480, 300);
    Vertical(*c.B, 400, 300);
    return c;
}

const double kParaDireita = 126.86989764584402; // acos(-0.6): the vector (-48, 64) against (1, 0)
const double kParaEsquerda = 53.13010235415599; // acos(0.6)

// The example worked out by hand.
const Tabela kExemplo = {
    {"Produtividade", {4, 6, 3, 3, 0}},
    {"TamanhoMaior", {10.2, 12.7, 10.2, 10.2, 0}},
    {"TamanhoMenor", {10.2, 10.2, 7.6, 10.2, 0}},
    {"InclinacaoMaior", {kParaDireita, kParaDireita, 90, 90, 0}},
    {"InclinacaoMenor", {90, kParaEsquerda, 90, 90, 0}},
    // Groups: A 200..320 = 120 px; B 400..480 = 80 and C 180..260 = 80 of
    // interval 2 on two rows; D from (320, 460) to (1400, 490) = 1080.42 px
    // = 137.21 mm; E 250..330 = 80.
    {"DistanciaEntrePalos", {15.2, 20.4, 137.2, 10.2, 0}},
    // Row 0: the first stroke's middle 50 px from the margin (6.35 mm, 6.4
    // half away from zero); row 1: the leaning stroke's middle at x = 204;
    // row 2: the time mark 10 px from the margin beats the stroke at 100.
    {"MargemEsquerda", {6.4, 6.9, 1.3}},
    // Row 0: the leaning last stroke's middle at x = 504 (1033 px; its time
    // mark at 370 is farther); row 1: the mark ending at 1490 (47 px) beats
    // the stroke at 137. Row 2 (1207 px > 1.05 x 1033) is the last line of
    // the last sheet and is dropped.
    {"MargemDireita", {131.2, 6.0}},
    // Row 1's bases run from (180, 460) to (1400, 490): -atan(30 / 1220).
    {"DirecaoDaLinha", {0, -1.4086287353384677}},
    // From the base (200, 300) to the leaning stroke's top at y = 396; from
    // the base (480, 300) to the top (1400, 410).
    {"DistanciaEntreLinhasEsquerda", {12.2}},
    {"DistanciaEntreLinhasDireita", {14.0}},
    // Tops (200, 220) and (528, 236) below the top margin at y = 100.
    {"MargemSuperior", {15.2, 17.3}},
};

class AvaliarPalosTest : public ::testing::Test {
protected:
    TResultadoAvaliacao &Resultado() { return FAvaliacao.ResultadoAvaliacao(); }

    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    TAvaliadorDeFolhaDeTeste FAvaliador{FLogger};
    TAvaliacao FAvaliacao;
};

TEST_F(AvaliarPalosTest, MeasuresASheetIntoTheResult) {
    TFolhaDeTeste &folha = NovaFolha(FAvaliacao);
    const ConjuntosDeExemplo c = MarcarExemplo(folha);

    FAvaliador.AvaliarPalos(folha, Resultado());

    CompararValores(kExemplo, Resultado(), 0);
    const std::vector<const TConjuntoDePalos *> ordem = {c.A, c.B, c.C, c.D, c.E};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ordem[i], &folha.ConjuntoDePalosLista()[i]) << i;
        EXPECT_EQ(i / 2, folha.ConjuntoDePalosLista()[i].Linha()) << i;
    }
    EXPECT_EQ(QStringList{QStringLiteral("Última linha desprezada. Margem direita da linha atual "
                                         "1207 pixels, margem direita máxima 1033 pixels")},
              FLogger->TextsAt(FakeLogger::lvWarn));
    const QStringList debug = FLogger->TextsAt(FakeLogger::lvDebug);
    for (const char *linha :
         {"Avaliando o Conjunto de Palos #4",
          "Adicionando a Distancia Entre Palos da Linha 1 do Tempo 3",
          "Adicionando a última Distancia Entre Palos do Linha 2 do Tempo 4",
          "Quantidade de linhas identificadas: 3",
          "Analisando linha #0. Margem esquerda = 50 pixels", "Direcao da Linha = 0 graus",
          "Margem direita = 1033 pixels", "Distancia entre Palos Esquerda = 96 pixels",
          "Distancia entre Palos Direita = 110 pixels", "Comprimento da Linha = 280 pixels",
          "Margem superior inicial = 120 pixels", "Margem superior final = 136 pixels"})
        EXPECT_TRUE(debug.contains(QString::fromUtf8(linha))) << linha;
    const QStringList trace = FLogger->TextsAt(FakeLogger::lvTrace);
    EXPECT_TRUE(trace.first().startsWith(
        QStringLiteral("Conteudo da Folha: \r\n  \"FolhaDeTeste\": {\r\n")));
    EXPECT_TRUE(trace.contains(QStringLiteral("Palo #2   Tamanho   = 10.20")));
    EXPECT_TRUE(trace.contains(QStringLiteral("Palo #2   Inclinação= 126.87")));
}

// Turns every line of the sheet about the middle of the page.
void Girar(TFolhaDeTeste &folha, double graus) {
    const double angulo = graus * std::numbers::pi / 180;
    const auto girar = [angulo](TReta &reta) {
        const auto ponto = [angulo](const TPonto &p) {
            const double x = p.X() - 843.5;
            const double y = p.Y() - 1255.5;
            return QPointF(843.5 + x * std::cos(angulo) - y * std::sin(angulo),
                           1255.5 + x * std::sin(angulo) + y * std::cos(angulo));
        };
        const QPointF p1 = ponto(reta.P1());
        const QPointF p2 = ponto(reta.P2());
        reta.SetCoordenadas(p1.x(), p1.y(), p2.x(), p2.y());
    };
    for (TReta *margem : {&folha.MargemEsquerda(), &folha.MargemDireita(), &folha.MargemSuperior()})
        girar(*margem);
    for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        girar(conjunto.Reta());
        for (TPalo &palo : conjunto.Palos())
            girar(palo.RetaPalo());
        for (THifen &hifen : conjunto.HifenLista())
            girar(hifen.Reta());
    }
}

TEST_F(AvaliarPalosTest, ASheetScannedTwoDegreesAskewMeasuresTheSame) {
    for (const double graus : {2.0, -2.0}) {
        SCOPED_TRACE(graus);
        TAvaliacao avaliacao;
        TFolhaDeTeste &folha = NovaFolha(avaliacao);
        MarcarExemplo(folha);
        Girar(folha, graus);

        FAvaliador.AvaliarPalos(folha, avaliacao.ResultadoAvaliacao());

        CompararValores(kExemplo, avaliacao.ResultadoAvaliacao(), 0.2);
    }
}

struct CasoDeMargem {
    const char *nome;
    void (*marcar)(TFolhaDeTeste &folha);
    const char *mensagem;
};

void PrintTo(const CasoDeMargem &caso, std::ostream *os) {
    *os << caso.nome;
}

class MargensDaFolhaTest : public AvaliarPalosTest,
                           public ::testing::WithParamInterface<CasoDeMargem> {};

TEST_P(MargensDaFolhaTest, AreCheckedBeforeAnythingChanges) {
    TFolhaDeTeste &folha = NovaFolha(FAvaliacao);
    const ConjuntosDeExemplo c = MarcarExemplo(folha);
    GetParam().marcar(folha);

    EXPECT_EQ(QString::fromUtf8(GetParam().mensagem), ExceptionMessage<EFalhaAoAvaliarPalos>([&] {
                  FAvaliador.AvaliarPalos(folha, Resultado());
              }));
    EXPECT_EQ(c.E, &folha.ConjuntoDePalosLista().First());
    EXPECT_EQ(330, c.E->Palos().First().Base().X());
    EXPECT_EQ(0, folha.Linhas().Count());
    EXPECT_EQ(0, Resultado().ProdutividadeTotal());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MargensDaFolhaTest,
    ::testing::Values(CasoDeMargem{"LeftMarginNotMarked",
                                   [](TFolhaDeTeste &f) { f.MargemEsquerda().Clear(); },
                                   "Margem Esquerda não identificada na folha 'folha1.jpg'."},
                      CasoDeMargem{"RightMarginNotMarked",
                                   [](TFolhaDeTeste &f) { f.MargemDireita().Clear(); },
                                   "Margem Direita não identificada na folha 'folha1.jpg'."},
                      // 121 px across 2300 px down: 3.01 degrees off the left margin.
                      CasoDeMargem{"RightMarginNotParallel",
                                   [](TFolhaDeTeste &f) {
                                       f.MargemDireita().SetCoordenadas(1537, 100, 1658, 2400);
                                   },
                                   "A margem Direita deve ser Paralela a margem Esquerda na folha "
                                   "'folha1.jpg'."},
                      CasoDeMargem{"TopMarginAlongTheLeftMargin",
                                   [](TFolhaDeTeste &f) {
                                       f.MargemSuperior().SetCoordenadas(600, 100, 600, 900);
                                   },
                                   "A margem Superior não pode ser paralela a margem Esquerda na "
                                   "folha 'folha1.jpg'. Marque a margem Superior novamente."},
                      // 28 px across 800 px down: 2.0 degrees off the left margin.
                      CasoDeMargem{"TopMarginNearlyAlongTheLeftMargin",
                                   [](TFolhaDeTeste &f) {
                                       f.MargemSuperior().SetCoordenadas(628, 100, 600, 900);
                                   },
                                   "A margem Superior não pode ser paralela a margem Esquerda na "
                                   "folha 'folha1.jpg'. Marque a margem Superior novamente."},
                      CasoDeMargem{"SheetBelowFifteenDpi", [](TFolhaDeTeste &f) { f.SetDPI(14); },
                                   "A folha 'folha1.jpg' está com 14 dpi, resolução baixa demais "
                                   "para medir os palos. Detecte os palos sobre uma imagem que "
                                   "informe a sua resolução."}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(AvaliarPalosTest, ASheetWithoutStrokesCannotBeMeasured) {
    TFolhaDeTeste &folha = NovaFolha(FAvaliacao);
    NovoConjunto(folha, 1);
    NovoConjunto(folha, 2);

    EXPECT_EQ(QStringLiteral("A folha 'folha1.jpg' não possui nenhum Palo. Identifique alguns "
                             "Palos na folha ou exclua a mesma."),
              ExceptionMessage<EFalhaAoAvaliarPalos>(
                  [&] { FAvaliador.AvaliarPalos(folha, Resultado()); }));
    const QString aviso =
        QStringLiteral("Conjunto de palos não possui nenhum palo, conjunto ignorado");
    EXPECT_EQ((QStringList{aviso, aviso}), FLogger->TextsAt(FakeLogger::lvWarn));
}

// One row of sets side by side, two upright strokes 80 px apart each, in
// the given intervals.
void MarcarTempos(TFolhaDeTeste &folha, const std::vector<int> &tempos) {
    for (std::size_t i = 0; i < tempos.size(); ++i) {
        TConjuntoDePalos &conjunto = NovoConjunto(folha, tempos[i]);
        const double x = 200 + 200 * static_cast<double>(i);
        PaloVertical(conjunto, x, 300);
        PaloVertical(conjunto, x + 80, 300);
    }
}

TEST_F(AvaliarPalosTest, IntervalsMayRepeatButNeverDecreaseAlongTheWritingOrder) {
    TFolhaDeTeste &folha = NovaFolha(FAvaliacao);
    MarcarTempos(folha, {1, 2, 2, 3});

    FAvaliador.AvaliarPalos(folha, Resultado());

    // The two sets of interval 2 on one row are one group: from x = 400 to
    // x = 680, 280 px = 35.56 mm.
    CompararValores(
        {{"Produtividade", {2, 4, 2, 0, 0}}, {"DistanciaEntrePalos", {10.2, 35.6, 10.2, 0, 0}}},
        Resultado(), 0);

    TAvaliacao foraDeOrdem;
    TFolhaDeTeste &outra = NovaFolha(foraDeOrdem);
    MarcarTempos(outra, {1, 3, 2});
    EXPECT_EQ(QStringLiteral("Os tempos estão fora de ordem na folha 'folha1.jpg'. Verifique se "
                             "os conjuntos de Palos estão na sequência crescente de tempo"),
              ExceptionMessage<EFalhaAoAvaliarPalos>(
                  [&] { FAvaliador.AvaliarPalos(outra, foraDeOrdem.ResultadoAvaliacao()); }));
    // The sets before the failing one were measured.
    CompararValores(
        {{"Produtividade", {2, 0, 2, 0, 0}}, {"DistanciaEntrePalos", {10.2, 0, 0, 0, 0}}},
        foraDeOrdem.ResultadoAvaliacao(), 0);
}

// One set of interval 1 per row, rows 120 px apart from base y = `y`, each
// from a stroke at x = 300 to one whose middle lies the given number of
// pixels from the right margin.
void MarcarLinhas(TFolhaDeTeste &folha, const std::vector<double> &margensDireitas,
                  double y = 300) {
    for (const double margem : margensDireitas) {
        TConjuntoDePalos &conjunto = NovoConjunto(folha, 1);
        PaloVertical(conjunto, 300, y);
        PaloVertical(conjunto, 1537 - margem, y);
        y += 120;
    }
}

struct CasoDaUltimaLinha {
    const char *nome;
    // Right margins of the lines of each sheet of the evaluation.
    std::vector<std::vector<double>> folhas;
    int medida;
    const char *aviso; // empty when the last line is kept
};

void PrintTo(const CasoDaUltimaLinha &caso, std::ostream *os) {
    *os << caso.nome;
}

class UltimaLinhaTest : public AvaliarPalosTest,
                        public ::testing::WithParamInterface<CasoDaUltimaLinha> {};

TEST_P(UltimaLinhaTest, IsDroppedWhenItsRightMarginStandsOut) {
    const CasoDaUltimaLinha &caso = GetParam();
    std::vector<TFolhaDeTeste *> folhas;
    for (const std::vector<double> &margens : caso.folhas) {
        folhas.push_back(&NovaFolha(FAvaliacao));
        MarcarLinhas(*folhas.back(), margens);
    }

    FAvaliador.AvaliarPalos(*folhas[static_cast<std::size_t>(caso.medida)], Resultado());

    const int linhas = static_cast<int>(caso.folhas[static_cast<std::size_t>(caso.medida)].size());
    const bool desprezada = *caso.aviso != '\0';
    const int mantidas = linhas - (desprezada ? 1 : 0);
    EXPECT_EQ(linhas, Resultado().MargemEsquerdaCount());
    EXPECT_EQ(mantidas, Resultado().MargemDireitaCount());
    EXPECT_EQ(mantidas, Resultado().DirecaoDaLinhaCount());
    EXPECT_EQ(std::max(0, mantidas - 1), Resultado().DistanciaEntreLinhasEsquerdaCount());
    EXPECT_EQ(std::max(0, mantidas - 1), Resultado().DistanciaEntreLinhasDireitaCount());
    const QStringList esperado =
        desprezada ? QStringList{QString::fromUtf8(caso.aviso)} : QStringList{};
    EXPECT_EQ(esperado, FLogger->TextsAt(FakeLogger::lvWarn));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UltimaLinhaTest,
    ::testing::Values(
        CasoDaUltimaLinha{"AboveOnePointZeroFiveTimesTheLargestBefore",
                          {{100, 120, 110, 200}},
                          0,
                          "Última linha desprezada. Margem direita da linha atual 200 pixels, "
                          "margem direita máxima 120 pixels"},
        CasoDaUltimaLinha{
            "KeptAtMostOnePointZeroFiveTimesTheLargest", {{100, 120, 110, 125}}, 0, ""},
        CasoDaUltimaLinha{"TheOnlyLineOfTheEvaluationIsKept", {{900}}, 0, ""},
        CasoDaUltimaLinha{"TheOnlyLineOfALastSheetHasNothingBeforeIt",
                          {{100, 120}, {900}},
                          1,
                          "Última linha desprezada. Margem direita da linha atual 900 pixels, "
                          "margem direita máxima 0 pixels"},
        CasoDaUltimaLinha{"OnlyOnTheLastSheet", {{100, 120, 110, 200}, {100}}, 0, ""}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(AvaliarPalosTest, ResultsAccumulateOverTheSheets) {
    TFolhaDeTeste &primeira = NovaFolha(FAvaliacao);
    MarcarLinhas(primeira, {100, 120});
    TFolhaDeTeste &segunda = NovaFolha(FAvaliacao);
    MarcarLinhas(segunda, {120, 100}, 500);
    segunda.MargemSuperior().Clear();

    FAvaliador.AvaliarPalos(primeira, Resultado());
    FAvaliador.AvaliarPalos(segunda, Resultado());

    // Rows from x = 300 to 1437 (144.4 mm) or to 1417 (141.9 mm), each a
    // group of its own; the first strokes' middles 150 px (19.05 mm) from the
    // left margin. The top margins stay those of the first sheet: its first
    // line's tops at y = 220.
    CompararValores({{"Produtividade", {8, 0, 0, 0, 0}},
                     {"DistanciaEntrePalos", {144.4 + 141.9 + 141.9 + 144.4, 0, 0, 0, 0}},
                     {"MargemEsquerda", {19.1, 19.1, 19.1, 19.1}},
                     {"MargemDireita", {12.7, 15.2, 15.2, 12.7}},
                     {"MargemSuperior", {15.2, 15.2}}},
                    Resultado(), 1e-9);
}

struct CasoDeHifenIsolado {
    const char *nome;
    bool ultimaFolha;
    const char *aviso;
};

void PrintTo(const CasoDeHifenIsolado &caso, std::ostream *os) {
    *os << caso.nome;
}

class HifenIsoladoTest : public AvaliarPalosTest,
                         public ::testing::WithParamInterface<CasoDeHifenIsolado> {};

TEST_P(HifenIsoladoTest, ALineOfAnIsolatedTimeMarkCountsOnlyItsLeftMargin) {
    TFolhaDeTeste &folha = NovaFolha(FAvaliacao);
    MarcarHifenIsoladoAbaixoDaUltimaLinha(folha);
    if (!GetParam().ultimaFolha)
        MarcarLinhas(NovaFolha(FAvaliacao), {100});

    FAvaliador.AvaliarPalos(folha, Resultado());

    // Strokes' middles 150 px from the left margin, the mark 10 px; the
    // last strokes' middles 1137 px from the right margin.
    CompararValores({{"MargemEsquerda", {19.1, 19.1, 1.3}},
                     {"MargemDireita", {144.4, 144.4}},
                     {"DirecaoDaLinha", {0, 0}},
                     {"DistanciaEntreLinhasEsquerda", {5.1}},
                     {"DistanciaEntreLinhasDireita", {5.1}}},
                    Resultado(), 0);
    EXPECT_EQ(QStringList{QString::fromUtf8(GetParam().aviso)},
              FLogger->TextsAt(FakeLogger::lvWarn));
    const QString dump = Resultado().ToString(0);
    EXPECT_FALSE(dump.contains(QStringLiteral("inf")) || dump.contains(QStringLiteral("nan")))
        << dump.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HifenIsoladoTest,
    ::testing::Values(CasoDeHifenIsolado{"NotOnTheLastSheet", false,
                                         "Linha #2 possui somente um hífen isolado, somente a sua "
                                         "margem esquerda foi considerada"},
                      CasoDeHifenIsolado{"OnTheLastSheetDroppedAsItsLastLine", true,
                                         "Última linha desprezada. Margem direita da linha atual "
                                         "inf pixels, margem direita máxima 1137 pixels"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(AvaliarPalosTest, ATopOnTheLeftMarginIsMeasuredSquareToTheMargin) {
    TFolhaDeTeste &folha = NovaFolha(FAvaliacao);
    TConjuntoDePalos &primeira = NovoConjunto(folha, 1);
    PaloVertical(primeira, 200, 300);
    PaloVertical(primeira, 300, 300);
    TConjuntoDePalos &segunda = NovoConjunto(folha, 2);
    NovoPalo(segunda, QPointF(150, 400), QPointF(190, 430));
    PaloVertical(segunda, 300, 430);

    FAvaliador.AvaliarPalos(folha, Resultado());

    // From the base (200, 300) down to the top (150, 400): 100 px, not the
    // 50 px across to the margin.
    ASSERT_EQ(1, Resultado().DistanciaEntreLinhasEsquerdaCount());
    EXPECT_DOUBLE_EQ(12.7, Resultado().GetDistanciaEntreLinhasEsquerda(0));
    EXPECT_DOUBLE_EQ(6.4, Resultado().GetDistanciaEntreLinhasDireita(0));
}

} // namespace
