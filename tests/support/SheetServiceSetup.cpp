/*
 * Wires the real stroke detector into a sheet service over a program folder's configuration. It
 * also draws a small synthetic sheet with known strokes.
 */
#include "SheetServiceSetup.h"

#include <opencv2/core.hpp>

#include "App/TFolhaDeTesteService.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Infra/TConfiguracaoINIFileService.h"
#include "TempProgramFolder.h"

std::unique_ptr<TFolhaDeTesteService> NovoServicoDeFolhas(const TempProgramFolder &folder,
                                                         std::shared_ptr<ILoggerService> logger) {
    // The detector takes copies of logger before logger is moved into the service below, so both
    // log to the same logger.
    auto detector = std::make_shared<TDetectorDePalos>(
        std::make_shared<TDetectorDeObjetosFactory>(logger), logger);
    return std::make_unique<TFolhaDeTesteService>(
        std::make_shared<TConfiguracaoINIFileService>(folder.Path()), std::move(logger),
        std::move(detector));
}

cv::Mat TresPalos() {
    cv::Mat pixels(300, 400, CV_8UC1, cv::Scalar(255));
    // Each rectangle is 4 pixels wide and 61 tall from y = 100, so each stroke covers rows 100 to
    // 160 inclusive.
    for (int x : {100, 150, 200})
        pixels(cv::Rect(x, 100, 4, 61)).setTo(cv::Scalar(0));
    return pixels;
}
