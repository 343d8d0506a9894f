/*
 * Tests of TDetectorDePalos::DetectarPalos run against a scripted factory whose single detector
 * replays canned object lists and records every line it is asked about. The fixture builds a
 * sheet, adds stroke sets along horizontal rows and strokes into them, then runs detection on a
 * blank image. Because the one detector answers the calls in order across all sets, each test can
 * check which sets reach the object detector, which strokes survive the length limits, how strokes
 * already drawn or held by an earlier set are treated, and what an error leaves behind.
 */
#include "Domain/Service/TDetectorDePalos.h"

#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPaloSuspeito.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Service/IDetectorDeObjetosFactory.h"
#include "FakeLogger.h"
#include "QStringPrinter.h"
#include "SheetBitmap.h"

namespace {

// Answers each call with the next list of objects; the call numbered
// FailOnCall raises instead.
class ScriptedDetector : public IDetectorDeObjetos {
public:
    int GetPixelMap(int, int) const override { return 0; }

    // The call number is the count of lines recorded before it, so calls are numbered from 0 in
    // the order they arrive.
    TObjetosDetectados Detectar(IMyBitmap &, const TReta &reta) override {
        const int call = static_cast<int>(Lines.size());
        // Recorded before the failure check, so Lines also holds the line of the call that throws.
        Lines.push_back(reta.GetRect());
        if (call == FailOnCall)
            throw ETesteInvalido(QStringLiteral("falha"));
        // Calls beyond the scripted answers get an empty list of objects.
        return call < static_cast<int>(Answers.size()) ? Answers[static_cast<std::size_t>(call)]
                                                       : TObjetosDetectados();
    }

    std::vector<TObjetosDetectados> Answers;
    // The default -1 matches no call number, so nothing fails unless a test sets it.
    int FailOnCall = -1;
    std::vector<QRect> Lines;
};

class ScriptedFactory : public IDetectorDeObjetosFactory {
public:
    // Every call hands out the same detector, so its answers and recorded lines run across all
    // sets and all detections of a test; Dpis keeps each resolution asked for.
    std::shared_ptr<IDetectorDeObjetos> CreateDetector(int dpi) override {
        Dpis.push_back(dpi);
        return Detector;
    }

    std::shared_ptr<ScriptedDetector> Detector = std::make_shared<ScriptedDetector>();
    std::vector<int> Dpis;
};

// Weight 0 and a box from (tx, top) to (bx, bottom), so the kept stroke runs from (tx, top) to
// (bx, bottom).
TObjetoDetectado Objeto(int tx, int top, int bx, int bottom) {
    return {tx, bx, {tx, top, bx, bottom}, 0};
}

// The ends of each stroke of a set, top first.
std::vector<std::vector<double>> Ends(const TConjuntoDePalos &conjunto) {
    std::vector<std::vector<double>> ends;
    for (const TPalo &palo : conjunto.Palos())
        ends.push_back({palo.RetaPalo().P1().X(), palo.RetaPalo().P1().Y(),
                        palo.RetaPalo().P2().X(), palo.RetaPalo().P2().Y()});
    return ends;
}

class TDetectorDePalosTest : public testing::Test {
protected:
    // A stroke set whose line runs along row y.
    TConjuntoDePalos &Conjunto(int y) {
        // Sets are added to the sheet's list in creation order, which is the order detection
        // visits them and so the order they consume the scripted answers.
        TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
        conjunto.Reta().SetCoordenadas(0, y, 90, y);
        return conjunto;
    }

    // A vertical stroke at column x from top to bottom.
    static TPalo &Palo(TConjuntoDePalos &conjunto, double x, double top, double bottom) {
        TPalo &palo = TPalo::Create(conjunto.Palos());
        palo.RetaPalo().SetCoordenadas(x, top, x, bottom);
        return palo;
    }

    void Detectar(int dpi = 200) {
        // The image is blank: the scripted detector, not the pixels, decides what is found.
        SheetBitmap<> image(Drawing(100, 100, {}), dpi);
        Detectar(image.bitmap);
    }

    void Detectar(IMyBitmap &image) {
        TDetectorDePalos(factory, logger).DetectarPalos(folha, image);
    }

    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    std::shared_ptr<FakeLogger> logger = std::make_shared<FakeLogger>();
    TFolhasDeTeste folhas{nullptr};
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
};

// Kept: longer than 0.05 inch, up to 2 inches, at the image's resolution.
TEST_F(TDetectorDePalosTest, KeepsStrokesLongerThanAFiftiethOfAnInchUpToTwoInches) {
    struct Case {
        int dpi;
        int longLean; // makes the last stroke just over 2 inches
        std::vector<std::vector<double>> kept;
    };
    // At 200 dpi the limits are 10 and 400 pixels: (0,0)-(0,10) is 10.0 long, not over 10, and
    // goes; (0,0)-(1,10) is about 10.05 and stays; (0,0)-(0,400) is exactly 400 and stays;
    // (0,0)-(9,400) is 400.10 and goes. At 600 dpi everything triples and the lean of 50 gives
    // 1201.04.
    const Case cases[] = {
        {200, 9, {{0, 0, 1, 10}, {0, 0, 0, 400}}},   // dropped: 10.0 and 400.10
        {600, 50, {{0, 0, 1, 30}, {0, 0, 0, 1200}}}, // dropped: 30.0 and 1201.04
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        // n scales the set's row and the stroke lengths from 200 dpi to the case's resolution.
        const int n = c.dpi / 200;
        TConjuntoDePalos &conjunto = Conjunto(10 * n);
        factory->Detector->Answers.push_back({Objeto(0, 0, 0, 10 * n), Objeto(0, 0, 1, 10 * n),
                                              Objeto(0, 0, 0, 400 * n),
                                              Objeto(0, 0, c.longLean, 400 * n)});
        // The sheet and the image get the same resolution here, so the limits cannot tell which
        // one was used; the next test separates them.
        folha.SetDPI(c.dpi);
        Detectar(c.dpi);
        EXPECT_EQ(c.kept, Ends(conjunto));
        // The factory is asked for a detector at the image's resolution.
        EXPECT_EQ(c.dpi, factory->Dpis.back());
        // Clearing the sets and the scripted state keeps the second case from seeing the first
        // case's strokes or answers.
        folha.ConjuntoDePalosLista().Clear();
        factory->Detector->Answers.clear();
        factory->Detector->Lines.clear();
    }
    // In each case the expected log names stroke 3 before stroke 0.
    EXPECT_EQ((QStringList{QStringLiteral("Palo 3 será eliminado por seu tamanho é 400.10 pixels."),
                           QStringLiteral("Palo 0 será eliminado por seu tamanho é 10.00 pixels."),
                           QStringLiteral("Palo 3 será eliminado por seu tamanho é 1201.04 pixels."),
                           QStringLiteral("Palo 0 será eliminado por seu tamanho é 30.00 pixels.")}),
              logger->TextsAt(FakeLogger::lvDebug));
}

// An image file without a density reads as 0 dpi; the sheet's resolution
// then gives the limits, and the log names the file.
TEST_F(TDetectorDePalosTest, AnImageWithoutResolutionTakesTheLimitsFromTheSheet) {
    folha.SetNomeArquivo(QStringLiteral("F0000001 - S00001.jpg"));
    folha.SetDPI(200);
    TConjuntoDePalos &conjunto = Conjunto(10);
    factory->Detector->Answers.push_back({Objeto(0, 0, 0, 10), Objeto(0, 0, 1, 10),
                                          Objeto(0, 0, 0, 400), Objeto(0, 0, 9, 400)});
    // The image reports 0 dpi, so the sheet's 200 dpi give the limits of 10 and 400 pixels, with
    // the same result as the 200 dpi case.
    Detectar(0);
    EXPECT_EQ((std::vector<std::vector<double>>{{0, 0, 1, 10}, {0, 0, 0, 400}}), Ends(conjunto));
    EXPECT_EQ(QStringList{QStringLiteral(
                  "A imagem da folha [F0000001 - S00001.jpg] não informa a sua resolução. Os "
                  "limites de tamanho dos palos usam os 200 dpi da folha.")},
              logger->TextsAt(FakeLogger::lvWarn));
}

TEST_F(TDetectorDePalosTest, LeavesASetWhoseFirstStrokeIsDrawnAsItIs) {
    SheetBitmap<> image(Drawing(100, 100, {}), 200);
    TConjuntoDePalos &desenhado = Conjunto(20);
    // Only the set's first stroke is drawn on the overlay; the second stays undrawn, yet the whole
    // set is left alone.
    image.bitmap.AddLine(Palo(desenhado, 5, 0, 30).RetaPalo(), 255);
    Palo(desenhado, 15, 0, 30);
    TConjuntoDePalos &novo = Conjunto(60);
    // The single answer goes to the set at row 60, the only set sent to the detector, as the
    // recorded lines show.
    factory->Detector->Answers = {{Objeto(40, 40, 40, 80)}};

    Detectar(image.bitmap);
    EXPECT_EQ((std::vector<std::vector<double>>{{5, 0, 5, 30}, {15, 0, 15, 30}}), Ends(desenhado));
    EXPECT_EQ((std::vector<std::vector<double>>{{40, 40, 40, 80}}), Ends(novo));
    EXPECT_EQ((std::vector<QRect>{QRect(QPoint(0, 60), QPoint(90, 60))}), factory->Detector->Lines);
    EXPECT_EQ((QStringList{
                  QStringLiteral("Inicio do método TConjuntoDePalos.DetectarPalos"),
                  QStringLiteral(
                      "Conjunto de Palos já detectado. Não é necessário detectar novamente."),
                  QStringLiteral("Inicio do método TConjuntoDePalos.DetectarPalos"),
                  QStringLiteral("Fim do método TConjuntoDePalos.DetectarPalos"),
              }),
              logger->TextsAt(FakeLogger::lvInfo));
}

// Replaced strokes that were stored wait in the deleted list; a drawn one
// loses its drawn object and its suspect entry first, as when it is removed
// by hand.
TEST_F(TDetectorDePalosTest, ReplacesTheStrokesOfASetWhoseFirstStrokeIsNotDrawn) {
    SheetBitmap<> image(Drawing(100, 100, {}), 200);
    TPalosSuspeitos suspeitos;
    TConjuntoDePalos &conjunto = Conjunto(20);
    // Strokes with IDs count as stored, so both replaced strokes of this set end up in its deleted
    // list, giving a count of 2.
    Palo(conjunto, 5, 0, 30).SetID(7);
    TPalo &desenhado = Palo(conjunto, 15, 0, 30);
    desenhado.SetID(8);
    const int handle = image.bitmap.AddLine(desenhado.RetaPalo(), 255);
    // The drawn stroke is also listed as a suspect, so replacing it must drop that entry as well.
    TPaloSuspeito::Create(suspeitos, desenhado, tspGrande);
    TConjuntoDePalos &vazio = Conjunto(60);
    Palo(vazio, 50, 40, 80);
    // The second, empty answer goes to the set at row 60, whose only stroke is then removed
    // without a replacement.
    factory->Detector->Answers = {{Objeto(25, 2, 26, 35)}, {}};

    Detectar(image.bitmap);
    EXPECT_EQ((std::vector<std::vector<double>>{{25, 2, 26, 35}}), Ends(conjunto));
    EXPECT_EQ(2, conjunto.Palos().DeletedCount());
    EXPECT_EQ(nullptr, image.overlay.Find(handle));
    EXPECT_EQ(-1, desenhado.RetaPalo().HandleObject());
    EXPECT_EQ(0, suspeitos.Count());
    EXPECT_EQ(0, vazio.Palos().Count());
}

// A stroke that two lines cross stays in the set that comes first; drawn
// copies lose their drawn object. Ends within 0.01 pixel are the same.
TEST_F(TDetectorDePalosTest, RemovesStrokesThatAnEarlierSetHolds) {
    SheetBitmap<> image(Drawing(100, 100, {}), 200);
    TConjuntoDePalos &primeiro = Conjunto(20);
    TConjuntoDePalos &segundo = Conjunto(25);
    TConjuntoDePalos &desenhado = Conjunto(30);
    image.bitmap.AddLine(Palo(desenhado, 70, 0, 60).RetaPalo(), 255);
    // Each end of this copy is within 0.005 pixel of (40, 0)-(40, 40), which the first set takes,
    // so it is removed along with its drawn object.
    const int copia = image.bitmap.AddLine(Palo(desenhado, 40.005, 0.005, 39.995).RetaPalo(), 255);
    // This one is 0.02 pixel off in x, outside the 0.01 tolerance, so it stays and keeps its drawn
    // object.
    image.bitmap.AddLine(Palo(desenhado, 40.02, 0, 40).RetaPalo(), 255);
    // The sets at rows 20 and 25 both get the stroke at column 40; the set at row 30 starts with a
    // drawn stroke and is not sent.
    factory->Detector->Answers = {{Objeto(10, 0, 10, 40), Objeto(40, 0, 40, 40)},
                                  {Objeto(40, 0, 40, 40), Objeto(60, 0, 60, 40)}};

    Detectar(image.bitmap);
    EXPECT_EQ((std::vector<std::vector<double>>{{10, 0, 10, 40}, {40, 0, 40, 40}}), Ends(primeiro));
    EXPECT_EQ((std::vector<std::vector<double>>{{60, 0, 60, 40}}), Ends(segundo));
    EXPECT_EQ((std::vector<std::vector<double>>{{70, 0, 70, 60}, {40.02, 0, 40.02, 40}}),
              Ends(desenhado));
    EXPECT_EQ(nullptr, image.overlay.Find(copia));
    // Three lines were drawn and only the copy's object was taken away.
    EXPECT_EQ(2u, image.overlay.Objects().size());
}

// A set keeps the strokes the user left in it, even none, once it has been
// through detection or when it was read from the database, which marks it
// detected; only a new set is sent to the object detector.
TEST_F(TDetectorDePalosTest, FillsOnlyASetThatNoDetectionHasSeen) {
    TConjuntoDePalos &detectado = Conjunto(20);
    TConjuntoDePalos &guardado = Conjunto(40);
    // Marked detected without any strokes, so it is kept empty and never sent to the detector.
    guardado.MarcarDetectado();
    factory->Detector->Answers = {{Objeto(10, 0, 10, 40)}, {Objeto(70, 40, 70, 80)}};
    Detectar();
    ASSERT_EQ((std::vector<std::vector<double>>{{10, 0, 10, 40}}), Ends(detectado));
    EXPECT_EQ(0, guardado.Palos().Count());

    // Emptying a set that has been through detection does not make it new again: the second run
    // leaves it at zero strokes.
    detectado.Palos().Delete(0);
    TConjuntoDePalos &novo = Conjunto(60);
    Detectar();
    EXPECT_EQ(0, detectado.Palos().Count());
    EXPECT_EQ(0, guardado.Palos().Count());
    EXPECT_EQ((std::vector<std::vector<double>>{{70, 40, 70, 80}}), Ends(novo));
    // Only the rows of sets that no detection had seen, 20 in the first run and 60 in the second,
    // reached the detector.
    EXPECT_EQ((std::vector<QRect>{QRect(QPoint(0, 20), QPoint(90, 20)),
                                  QRect(QPoint(0, 60), QPoint(90, 60))}),
              factory->Detector->Lines);
    // Three skips: the stored set in the first run, then both it and the emptied set in the
    // second.
    EXPECT_EQ(3, logger->TextsAt(FakeLogger::lvInfo).count(QStringLiteral(
                     "Conjunto de Palos já detectado. Não é necessário detectar novamente.")));
}

TEST_F(TDetectorDePalosTest, AnObjectDetectorErrorKeepsTheSetsHandledBefore) {
    // Four sets, each with one undrawn stroke at column 5 from y - 20 to y + 20, so every set is
    // sent to the detector.
    for (int y : {10, 30, 50, 70})
        Palo(Conjunto(y), 5, y - 20.0, y + 20.0);
    factory->Detector->Answers = {{Objeto(20, 0, 20, 20)}, {Objeto(20, 20, 20, 40)}};
    // Calls 0 and 1 refill the sets at rows 10 and 30; call 2, for the row 50 set, throws and
    // stops the run.
    factory->Detector->FailOnCall = 2;

    EXPECT_THROW(Detectar(), ETesteInvalido);
    const TConjuntoDePalosLista &conjuntos = folha.ConjuntoDePalosLista();
    EXPECT_EQ((std::vector<std::vector<double>>{{20, 0, 20, 20}}), Ends(conjuntos[0]));
    EXPECT_EQ((std::vector<std::vector<double>>{{20, 20, 20, 40}}), Ends(conjuntos[1]));
    // The set whose call failed and the set after it keep their original strokes.
    EXPECT_EQ((std::vector<std::vector<double>>{{5, 30, 5, 70}}), Ends(conjuntos[2]));
    EXPECT_EQ((std::vector<std::vector<double>>{{5, 50, 5, 90}}), Ends(conjuntos[3]));
    // The sets the error stopped are detected the next time.
    EXPECT_TRUE(conjuntos[1].Detectado());
    EXPECT_FALSE(conjuntos[2].Detectado());
}

} // namespace
