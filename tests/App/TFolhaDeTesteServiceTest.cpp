/*
 * Tests TFolhaDeTesteService, which keeps a candidate's test sheets and the lines drawn on them in
 * step with a headless overlay. The fixture prepares a program folder, builds the service over it
 * and gives the candidate an evaluation. Desenhar stands in for the form: it draws a black line on
 * the overlay and returns its handle, which the service then takes over, linking the overlay
 * object to the model object through UserData. The tests cover sheet numbering and file names,
 * margins, hyphens, sets of strokes per interval, strokes added or removed by hand, showing a
 * sheet and detecting strokes on a filtered image.
 */
#include "App/TFolhaDeTesteService.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPaloSuspeito.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Service/HeadlessSheetOverlay.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "FakeLogger.h"
#include "SheetServiceSetup.h"
#include "TempProgramFolder.h"

namespace {

// The colours the service gives each kind of line, as ShowsASheetWithItsColours shows: black set
// lines, red strokes, green hyphens and blue margins.
constexpr TColor kPreto = 0x000000;
constexpr TColor kVermelho = 0x0000FF;
constexpr TColor kVerde = 0x008000;
constexpr TColor kAzul = 0xFF0000;

// Flattens a line to x1, y1, x2, y2, so that stored ends compare as one vector.
std::vector<double> Pontas(const TReta &reta) {
    return {reta.P1().X(), reta.P1().Y(), reta.P2().X(), reta.P2().Y()};
}

class TFolhaDeTesteServiceTest : public testing::Test {
protected:
    // The folder is prepared before the service, which is built over it.
    TFolhaDeTesteServiceTest() {
        PrepararPastaDoPrograma(FFolder);
        FService = NovoServicoDeFolhas(FFolder, std::make_shared<FakeLogger>());
        TAvaliacao::Create(FCandidato);
    }

    TAvaliacao &Avaliacao() { return *FCandidato.Avaliacao(); }
    TFolhaDeTeste &NovaFolha() { return FService->CreateFolhaDeTeste(FCandidato); }

    // What the form does when the user draws a line: an object on the view.
    int Desenhar(const TRect &r) {
        return FOverlay.AddLine(QLine(r.Left, r.Top, r.Right, r.Bottom), kPreto);
    }

    TConjuntoDePalos &NovoConjunto(TFolhaDeTeste &folha, int tempo, const TRect &r) {
        return FService->AdicionarConjuntoDePalos(folha, r, tempo, Desenhar(r));
    }

    // Fails the test when the line's handle is not on the overlay.
    const HeadlessSheetOverlay::Object &Objeto(const TReta &reta) const {
        const HeadlessSheetOverlay::Object *objeto = FOverlay.Find(reta.HandleObject());
        EXPECT_NE(nullptr, objeto);
        return *objeto;
    }

    TempProgramFolder FFolder;
    std::unique_ptr<TFolhaDeTesteService> FService;
    HeadlessSheetOverlay FOverlay;
    // Declared after FOverlay, so the overlay already exists when the bitmap is built over it.
    WorkingImageBitmap FBitmap{FOverlay};
    TCandidato FCandidato;
    int FSuspeitosAvisados = 0;
    // Counts the suspect notices; the tests set a stroke suspect and check that the callback given
    // to the service fired.
    TNotifyEvent FOnSuspeito = [this](TAbstractObject *) { ++FSuspeitosAvisados; };
};

// Sheets 1, 2 and 3 are made. The second has no key, so removing it drops it. The third has key
// 30, so it waits for deletion. The next sheet is numbered 4, past the one waiting.
TEST_F(TFolhaDeTesteServiceTest, NumbersSheetsPastTheOnesWaitingForDeletion) {
    EXPECT_EQ(1, NovaFolha().Sequencia());
    TFolhaDeTeste &segunda = NovaFolha();
    TFolhaDeTeste &terceira = NovaFolha();
    Avaliacao().FolhasDeTeste().Remove(&segunda);
    EXPECT_EQ(3, terceira.Sequencia());
    terceira.SetID(30);
    Avaliacao().FolhasDeTeste().Remove(&terceira);
    ASSERT_EQ(1, Avaliacao().FolhasDeTeste().DeletedCount());
    EXPECT_EQ(4, NovaFolha().Sequencia());
}

TEST_F(TFolhaDeTesteServiceTest, NamesTheImageFileByLotSheetAndSequence) {
    Avaliacao().SetNumeroFolha(345);
    Avaliacao().SetNumeroLote(12);
    NovaFolha();
    TFolhaDeTeste &segunda = NovaFolha();
    FService->DefinirNomeDoArquivo(segunda);
    // Lot 12, sheet 345 and sequence 2 are padded to 6, 7 and 5 digits.
    EXPECT_EQ(QStringLiteral("L000012 F0000345 - S00002.jpg"), segunda.NomeArquivo());

    // With lot 0 the lot part is left out of the name.
    Avaliacao().SetNumeroLote(0);
    FService->DefinirNomeDoArquivo(Avaliacao().FolhasDeTeste().First());
    EXPECT_EQ(QStringLiteral("F0000345 - S00001.jpg"),
              Avaliacao().FolhasDeTeste().First().NomeArquivo());
}

// Member pointers pick a margin and the service method that marks it, so one loop covers all three
// margins.
struct CasoDeMargem {
    const char *nome;
    TReta &(TFolhaDeTeste::*margem)();
    void (TFolhaDeTesteService::*adicionar)(TFolhaDeTeste &, const TRect &, int, IMyBitmap &);
    TRect desenhada;
    std::vector<double> guardada;
};

// The top margin is kept left end first, the left one upper end first, the
// right one as drawn.
TEST_F(TFolhaDeTesteServiceTest, KeepsMarginsDrawnInAnyDirection) {
    // For example, the top margin drawn from {900, 58} to {60, 50} is stored as {60, 50, 900, 58},
    // while the right margin drawn upwards keeps its order.
    const CasoDeMargem casos[] = {
        {"top, rightwards", &TFolhaDeTeste::MargemSuperior,
         &TFolhaDeTesteService::AdicionarMargemSuperior, {60, 50, 900, 58}, {60, 50, 900, 58}},
        {"top, leftwards", &TFolhaDeTeste::MargemSuperior,
         &TFolhaDeTesteService::AdicionarMargemSuperior, {900, 58, 60, 50}, {60, 50, 900, 58}},
        {"left, downwards", &TFolhaDeTeste::MargemEsquerda,
         &TFolhaDeTesteService::AdicionarMargemEsquerda, {60, 50, 64, 2000}, {60, 50, 64, 2000}},
        {"left, upwards", &TFolhaDeTeste::MargemEsquerda,
         &TFolhaDeTesteService::AdicionarMargemEsquerda, {64, 2000, 60, 50}, {60, 50, 64, 2000}},
        {"right, downwards", &TFolhaDeTeste::MargemDireita,
         &TFolhaDeTesteService::AdicionarMargemDireita, {900, 50, 904, 2000}, {900, 50, 904, 2000}},
        {"right, upwards", &TFolhaDeTeste::MargemDireita,
         &TFolhaDeTesteService::AdicionarMargemDireita, {904, 2000, 900, 50}, {904, 2000, 900, 50}},
    };
    TFolhaDeTeste &folha = NovaFolha();
    for (const CasoDeMargem &c : casos) {
        SCOPED_TRACE(c.nome);
        const int handle = Desenhar(c.desenhada);
        (FService.get()->*c.adicionar)(folha, c.desenhada, handle, FBitmap);
        TReta &margem = (folha.*c.margem)();
        EXPECT_EQ(c.guardada, Pontas(margem));
        EXPECT_EQ(handle, margem.HandleObject());
        EXPECT_EQ(&margem, Objeto(margem).UserData);
    }
    // Each margin marked again replaced its drawn line: one line per margin.
    EXPECT_EQ(3u, FOverlay.Objects().size());
}

// The hyphen at x 940 already dropped the one at 60, which had no key. The one at 920, now first,
// gets key 11, so when 960 replaces it, it waits for deletion and its drawn line leaves the
// overlay.
TEST_F(TFolhaDeTesteServiceTest, AThirdHyphenReplacesTheOldest) {
    TConjuntoDePalos &conjunto = NovoConjunto(NovaFolha(), 1, {100, 200, 900, 200});
    for (int x : {60, 920, 940})
        FService->AdicionarHifen(conjunto, {x, 195, x + 15, 195}, Desenhar({x, 195, x + 15, 195}),
                                 FBitmap);
    conjunto.HifenLista().First().SetID(11);
    const int primeiroDesenhado = conjunto.HifenLista().First().Reta().HandleObject();

    FService->AdicionarHifen(conjunto, {960, 195, 975, 195}, Desenhar({960, 195, 975, 195}),
                             FBitmap);
    std::vector<double> inicios;
    for (const THifen &hifen : conjunto.HifenLista()) {
        inicios.push_back(hifen.Reta().P1().X());
        EXPECT_EQ(&hifen, Objeto(hifen.Reta()).UserData);
    }
    EXPECT_EQ((std::vector<double>{940, 960}), inicios);
    EXPECT_EQ(1, conjunto.HifenLista().DeletedCount());
    EXPECT_EQ(nullptr, FOverlay.Find(primeiroDesenhado));
}

// Three sets are made with times 3, 4 and 3. Undoing time 3 removes the last of them, the one at y
// 440, together with its stroke and hyphen, so only the two set lines stay on the overlay. Time 5
// has no set, so the second call changes nothing.
TEST_F(TFolhaDeTesteServiceTest, UndoingAnIntervalRemovesItsLastSetWithEverythingDrawnOnIt) {
    TFolhaDeTeste &folha = NovaFolha();
    TConjuntoDePalos &primeiro = NovoConjunto(folha, 3, {100, 200, 900, 200});
    TConjuntoDePalos &quarto = NovoConjunto(folha, 4, {100, 320, 900, 320});
    TConjuntoDePalos &segundo = NovoConjunto(folha, 3, {100, 440, 900, 440});
    TPalo &palo = TPalo::Create(segundo.Palos());
    palo.RetaPalo().SetCoordenadas(300, 400, 300, 460);
    FBitmap.AddLine(palo.RetaPalo(), kVermelho);
    FService->AdicionarHifen(segundo, {920, 440, 940, 440}, Desenhar({920, 440, 940, 440}),
                             FBitmap);

    FService->ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(folha, 3, FBitmap);
    const TConjuntoDePalosLista &conjuntos = folha.ConjuntoDePalosLista();
    ASSERT_EQ(2, conjuntos.Count());
    EXPECT_EQ(&primeiro, &conjuntos[0]);
    EXPECT_EQ(&quarto, &conjuntos[1]);
    EXPECT_EQ(2u, FOverlay.Objects().size());

    FService->ExcluiUltimoConjuntoDePalosDaFolhaPorTempo(folha, 5, FBitmap);
    EXPECT_EQ(2, conjuntos.Count());
}

// A line dragged past the image's left or top edge reaches the model at 0.
TEST_F(TFolhaDeTesteServiceTest, CoordinatesBeforeTheImageBecomeZero) {
    TFolhaDeTeste &folha = NovaFolha();
    // Drawn from {-12, 40} to {300, -3}, the line is stored as {0, 40, 300, 0}.
    TConjuntoDePalos &conjunto = NovoConjunto(folha, 1, {-12, 40, 300, -3});
    EXPECT_EQ((std::vector<double>{0, 40, 300, 0}), Pontas(conjunto.Reta()));

    FService->AdicionarHifen(conjunto, {-8, -2, 10, 5}, Desenhar({-8, -2, 10, 5}), FBitmap);
    EXPECT_EQ((std::vector<double>{0, 0, 10, 5}), Pontas(conjunto.HifenLista().First().Reta()));

    TPalo &vizinho = TPalo::Create(conjunto.Palos());
    FService->AdicionarPalo(vizinho, {-4, -9, 3, 50}, Desenhar({-4, -9, 3, 50}), FBitmap,
                            FOnSuspeito);
    EXPECT_EQ((std::vector<double>{0, 0, 3, 50}), Pontas(conjunto.Palos().Last().RetaPalo()));
}

// A stroke drawn upwards is kept top end first, like one drawn downwards, so
// both lean the same way.
TEST_F(TFolhaDeTesteServiceTest, AStrokeAddedByHandIsKeptTopEndFirst) {
    // Both drawings are stored as {310, 160, 300, 230}, with the end of smaller y first. The set
    // ends with 3 strokes, the neighbour and the two new ones. Setting each new stroke suspect
    // fires the callback, once per stroke.
    TConjuntoDePalos &conjunto = NovoConjunto(NovaFolha(), 2, {100, 200, 900, 200});
    TPalo &vizinho = TPalo::Create(conjunto.Palos());
    for (const TRect &desenhado : {TRect{310, 160, 300, 230}, TRect{300, 230, 310, 160}}) {
        const int handle = Desenhar(desenhado);
        FService->AdicionarPalo(vizinho, desenhado, handle, FBitmap, FOnSuspeito);
        TPalo &novo = conjunto.Palos().Last();
        EXPECT_EQ((std::vector<double>{310, 160, 300, 230}), Pontas(novo.RetaPalo()));
        EXPECT_EQ(handle, novo.RetaPalo().HandleObject());
        EXPECT_EQ(&novo, Objeto(novo.RetaPalo()).UserData);
        novo.SetSuspeito(true);
    }
    EXPECT_EQ(3, conjunto.Palos().Count());
    EXPECT_EQ(2, FSuspeitosAvisados);
}

// A stroke drawn by hand counts in the set whose line it crosses, the one
// crossed nearest its base when it crosses several, and in the selected
// neighbour's set when it crosses none.
TEST_F(TFolhaDeTesteServiceTest, AStrokeAddedByHandJoinsTheSetWhoseLineItCrosses) {
    // The set lines lie at y 200 (interval 3), 300 (interval 4) and 400 (interval 5). The stroke
    // at x 420 crosses y 200 and 300 and ends lowest at 320, which is nearest 300, so it joins
    // interval 4. The stroke at x 430 ends lowest at 420, nearest 400, so it joins interval 5. At
    // x 950 the stroke is past the lines' right end of 900, so it falls back to the neighbour's
    // set, interval 3.
    TFolhaDeTeste &folha = NovaFolha();
    TConjuntoDePalos &t4 = NovoConjunto(folha, 4, {100, 300, 900, 300});
    TConjuntoDePalos &t3 = NovoConjunto(folha, 3, {100, 200, 900, 200});
    TConjuntoDePalos &t5 = NovoConjunto(folha, 5, {100, 400, 900, 400});
    TPalo &vizinho = TPalo::Create(t3.Palos());
    struct Case {
        TRect desenhado;
        TConjuntoDePalos *conjunto;
    };
    const Case cases[] = {
        {{400, 180, 400, 220}, &t3},
        {{410, 280, 410, 320}, &t4},
        {{420, 150, 420, 320}, &t4}, // crosses the lines of intervals 3 and 4
        {{430, 420, 430, 250}, &t5}, // drawn upwards across the lines of 4 and 5
        {{950, 180, 950, 220}, &t3}, // crosses none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desenhado.Left);
        const int handle = Desenhar(c.desenhado);
        TPalo &novo = FService->AdicionarPalo(vizinho, c.desenhado, handle, FBitmap, FOnSuspeito);
        EXPECT_EQ(&c.conjunto->Palos().Last(), &novo);
        EXPECT_EQ(&novo, Objeto(novo.RetaPalo()).UserData);
    }
    EXPECT_EQ(2, t4.Palos().Count());
    EXPECT_EQ(3, t3.Palos().Count());
    EXPECT_EQ(1, t5.Palos().Count());
}

// The stroke has key 5, so removing it leaves it waiting for deletion and takes it out of the
// suspect list. Only the set line stays on the overlay.
TEST_F(TFolhaDeTesteServiceTest, RemovingAStrokeOrHyphenTakesItOffTheViewAndTheSuspectList) {
    TConjuntoDePalos &conjunto = NovoConjunto(NovaFolha(), 2, {100, 200, 900, 200});
    TPalo &palo = TPalo::Create(conjunto.Palos());
    palo.SetID(5);
    palo.RetaPalo().SetCoordenadas(300, 160, 300, 230);
    FBitmap.AddLine(palo.RetaPalo(), kVermelho);
    TPalosSuspeitos suspeitos;
    TPaloSuspeito::Create(suspeitos, palo, tspGrande);
    FService->AdicionarHifen(conjunto, {920, 200, 940, 200}, Desenhar({920, 200, 940, 200}),
                             FBitmap);

    FService->RemoverPalo(palo, FBitmap);
    FService->RemoverHifen(conjunto.HifenLista().First(), FBitmap);
    EXPECT_EQ(0, conjunto.Palos().Count());
    EXPECT_EQ(1, conjunto.Palos().DeletedCount());
    EXPECT_EQ(0, suspeitos.Count());
    EXPECT_EQ(0, conjunto.HifenLista().Count());
    EXPECT_EQ(1u, FOverlay.Objects().size());
}

// Sets first (line, strokes, hyphens), then the top, right and left margins
// that are marked.
TEST_F(TFolhaDeTesteServiceTest, ShowsASheetWithItsColours) {
    TFolhaDeTeste &folha = NovaFolha();
    TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
    conjunto.Reta().SetCoordenadas(100, 200, 900, 200);
    for (int x : {300, 320}) {
        TPalo &palo = TPalo::Create(conjunto.Palos());
        palo.RetaPalo().SetCoordenadas(x, 160, x, 230);
    }
    THifen::Create(conjunto.HifenLista()).Reta().SetCoordenadas(920, 200, 940, 200);
    folha.MargemSuperior().SetCoordenadas(60, 50, 950, 50);
    folha.MargemEsquerda().SetCoordenadas(60, 50, 60, 2000);

    // The right margin is unmarked, so six objects are drawn. Setting a stroke suspect afterwards
    // fires FOnSuspeito, so showing a sheet hooks the callback to its strokes.
    FService->ShowFolhaDeTeste(folha, FBitmap, FOnSuspeito);
    std::vector<TColor> cores;
    std::vector<TMyObject *> dados;
    for (const auto &[handle, objeto] : FOverlay.Objects()) {
        cores.push_back(objeto.Color);
        dados.push_back(objeto.UserData);
    }
    EXPECT_EQ((std::vector<TColor>{kPreto, kVermelho, kVermelho, kVerde, kAzul, kAzul}), cores);
    EXPECT_EQ((std::vector<TMyObject *>{nullptr, &conjunto.Palos()[0], &conjunto.Palos()[1],
                                        &conjunto.HifenLista().First(), &folha.MargemSuperior(),
                                        &folha.MargemEsquerda()}),
              dados);
    conjunto.Palos()[1].SetSuspeito(true);
    EXPECT_EQ(1, FSuspeitosAvisados);
}

struct CasoDeDeteccao {
    const char *nome;
    int dpiDaFolha;
    int dpiDaImagem;
    FilterChain filtroAplicado;
    int dpiNaDeteccao;
    QStringList filtros;
    QStringList avisos;
};

// The sheet takes the image's resolution when the image has one; an image
// not filtered for the sheet's resolution is filtered again first, so the
// detector that suits the sheet reads the image it expects.
TEST_F(TFolhaDeTesteServiceTest, DetectsOnTheChainThatSuitsTheSheet) {
    // In the first case a 600-dpi sheet holds a 200-dpi image filtered with the 600-dpi chain, so
    // the image is filtered again and the sheet takes 200. The second case, a sheet at 1 dpi with
    // a 200-dpi image, takes the image's resolution without a warning. The third has an image with
    // no resolution, so the sheet keeps its own 200 and a warning is logged. Every case ends on
    // the new chain.
    const QString kAplicando = QStringLiteral("Aplicando o Filtros na imagem");
    const CasoDeDeteccao casos[] = {
        {"600-dpi sheet, 200-dpi image", 600, 200, FilterChain::Chain600Dpi, 200,
         {kAplicando, QStringLiteral("Filtros antigos de 600 dpi"), kAplicando,
          QStringLiteral("Filtros novos")},
         {QStringLiteral("A imagem da folha [F0000000 - S00001.jpg] não passou pelos filtros da "
                         "resolução de 200 dpi e será filtrada novamente.")}},
        {"new sheet, 200-dpi image", 1, 200, FilterChain::NewChain, 200,
         {kAplicando, QStringLiteral("Filtros novos")}, {}},
        {"200-dpi sheet, image without resolution", 200, 0, FilterChain::NewChain, 200,
         {kAplicando, QStringLiteral("Filtros novos")},
         {QStringLiteral("A imagem da folha [F0000000 - S00001.jpg] não informa a sua resolução. "
                         "Os limites de tamanho dos palos usam os 200 dpi da folha.")}},
    };
    for (const CasoDeDeteccao &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto logger = std::make_shared<FakeLogger>();
        // Each case has its own logger, service and overlay, so logs and handles do not mix.
        // FSuspeitosAvisados is shared, so it reaches 3 after the three cases.
        const auto service = NovoServicoDeFolhas(FFolder, logger);
        TCandidato candidato;
        TAvaliacao::Create(candidato);
        TFolhaDeTeste &folha = service->CreateFolhaDeTeste(candidato);
        service->DefinirNomeDoArquivo(folha);
        folha.SetDPI(c.dpiDaFolha);
        HeadlessSheetOverlay overlay;
        WorkingImageBitmap bitmap(overlay);
        bitmap.Show(WorkingImage(TresPalos(), c.dpiDaImagem, c.dpiDaImagem));
        bitmap.Update();

        service->AplicarFiltro(bitmap, folha);
        EXPECT_EQ(c.filtroAplicado, bitmap.AppliedChain());
        // The set line runs from x 80 to 220 at y 130; the three detected strokes are expected to
        // reach from about y 100 to y 160, within 2 pixels.
        const int handle = overlay.AddLine(QLine(80, 130, 220, 130), kPreto);
        TConjuntoDePalos &conjunto =
            service->AdicionarConjuntoDePalos(folha, {80, 130, 220, 130}, 1, handle);
        service->DetectarPalos(folha, bitmap, FOnSuspeito);

        EXPECT_EQ(c.dpiNaDeteccao, folha.DPI());
        EXPECT_EQ(FilterChain::NewChain, bitmap.AppliedChain());
        // Only debug lines mentioning Filtros are compared, in the order the service logged them.
        EXPECT_EQ(c.filtros, logger->TextsAt(FakeLogger::lvDebug).filter(QStringLiteral("Filtros")));
        EXPECT_EQ(c.avisos, logger->TextsAt(FakeLogger::lvWarn));
        ASSERT_EQ(3, conjunto.Palos().Count());
        for (const TPalo &palo : conjunto.Palos()) {
            const HeadlessSheetOverlay::Object *objeto = overlay.Find(palo.RetaPalo().HandleObject());
            ASSERT_NE(nullptr, objeto);
            EXPECT_EQ(kVermelho, objeto->Color);
            EXPECT_EQ(&palo, objeto->UserData);
            EXPECT_NEAR(100, palo.Topo().Y(), 2);
            EXPECT_NEAR(160, palo.Base().Y(), 2);
        }
        conjunto.Palos().First().SetSuspeito(true);
    }
    EXPECT_EQ(3, FSuspeitosAvisados);
}

} // namespace
