/*
 * Tests that the factory gives the edge tracer (TDetectorDeObjetosOriginal) only at exactly 600
 * dpi and the labelling detector at every other resolution, that it builds a new detector on each
 * call, and that the edge tracer it builds logs through the factory's logger. A last test checks
 * how TObjetoDetectado copies its ends into a line.
 */
#include "Domain/Service/TDetectorDeObjetosFactory.h"

#include <gtest/gtest.h>

#include "Domain/Model/TReta.h"
#include "Domain/Service/TDetectorDeObjetosLabeling.h"
#include "Domain/Service/TDetectorDeObjetosOriginal.h"
#include "FakeLogger.h"
#include "SheetBitmap.h"

namespace {

TEST(TDetectorDeObjetosFactory, OnlyExactly600DpiGetsTheEdgeTracer) {
    auto logger = std::make_shared<FakeLogger>();
    TDetectorDeObjetosFactory factory(logger);
    for (const int dpi : {600, 599, 601, 200, 1}) {
        const std::shared_ptr<IDetectorDeObjetos> detector = factory.CreateDetector(dpi);
        EXPECT_EQ(dpi == 600, dynamic_cast<TDetectorDeObjetosOriginal *>(detector.get()) != nullptr)
            << dpi;
        EXPECT_EQ(dpi != 600, dynamic_cast<TDetectorDeObjetosLabeling *>(detector.get()) != nullptr)
            << dpi;
    }
    // Two calls at the same resolution give two different objects.
    EXPECT_NE(factory.CreateDetector(200), factory.CreateDetector(200));

    // The edge tracer logs through the factory's logger.
    SheetBitmap<> sheet(Drawing(40, 20, {}), 600);
    factory.CreateDetector(600)->Detectar(sheet.bitmap, TReta(0, 10, 39, 10));
    EXPECT_EQ(QStringList{QStringLiteral("Inicio do método TDetectorDeObjetosOriginal.Detectar")},
              logger->TextsAt(FakeLogger::lvInfo));
}

TEST(TObjetoDetectado, CopiesItsTopEndAsTheFirstPoint) {
    // TX 10 and BX 14, box left 8, top 100, right 16, bottom 160: P1 takes TX and the top, P2
    // takes BX and the bottom, and Largura comes from the box, 16 - 8.
    const TObjetoDetectado objeto{10, 14, {8, 100, 16, 160}, 0};
    TReta reta;
    objeto.CopyTo(reta);
    EXPECT_EQ(10.0, reta.P1().X());
    EXPECT_EQ(100.0, reta.P1().Y());
    EXPECT_EQ(14.0, reta.P2().X());
    EXPECT_EQ(160.0, reta.P2().Y());
    EXPECT_EQ(8, objeto.Largura());
}

} // namespace
