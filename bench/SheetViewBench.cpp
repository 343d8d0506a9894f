
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"
#include "UI/Folha/SheetView.h"

// A stored 200-dpi sheet of about 1,300 strokes on the offscreen sheet view:
// showing its image and drawing every stroke through the bitmap, as the
// sheet step does when it opens a marked sheet, and one painting of the view
// fitted to its width with all of them drawn. Budget on the development
// machine: showing and drawing under 50 ms, a painting under 30 ms, so that a
// drag redraws smoothly.

namespace {

constexpr TColor kVermelho = 0x0000FF;

// A generated sheet read back from its JPEG file, with its strokes marked.
struct StoredSheet {
    StoredSheet() {
        SheetGenerator::Options options;
        options.PlantOutliers = true;
        const SheetGenerator generator(options);
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("folha.jpg"));
        generator.Save(file);
        image = ImageFile(file).Read();
        MarkSheet(generator.Truth(), folha);
    }

    int Draw(IMyBitmap &bitmap) {
        int strokes = 0;
        for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista())
            for (TPalo &palo : conjunto.Palos()) {
                bitmap.AddLine(palo.RetaPalo(), kVermelho);
                ++strokes;
            }
        return strokes;
    }

    WorkingImage image;
    TFolhasDeTeste folhas{nullptr};
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
};

struct ShownView {
    ShownView() {
        view.resize(760, 560);
        view.show();
    }
    SheetView view;
    WorkingImageBitmap bitmap{view};
};

void BM_ShowSheetAndDrawStrokes(benchmark::State &state) {
    StoredSheet sheet;
    ShownView shown;
    int strokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.view.Clear();
        WorkingImage copy(sheet.image.Pixels(), sheet.image.DpiX(), sheet.image.DpiY());
        state.ResumeTiming();
        shown.bitmap.Show(std::move(copy));
        strokes = sheet.Draw(shown.bitmap);
    }
    state.counters["strokes"] = strokes;
}
BENCHMARK(BM_ShowSheetAndDrawStrokes)->Unit(benchmark::kMillisecond);

void BM_PaintDrawnSheet(benchmark::State &state) {
    StoredSheet sheet;
    ShownView shown;
    shown.bitmap.Show(WorkingImage(sheet.image.Pixels(), sheet.image.DpiX(), sheet.image.DpiY()));
    state.counters["strokes"] = sheet.Draw(shown.bitmap);
    shown.view.SetZoom(0.9 * shown.view.FitToWidth());
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.view.viewport()->grab());
}
BENCHMARK(BM_PaintDrawnSheet)->Unit(benchmark::kMillisecond);

} // namespace
