#pragma once

#include <memory>

#include <opencv2/core/mat.hpp>

class ILoggerService;
class TFolhaDeTesteService;
class TempProgramFolder;

// What the sheet-service tests stand on.

// A sheet service over the configuration of a program folder prepared by
// PrepararPastaDoPrograma and the real stroke detector, logging into logger.
std::unique_ptr<TFolhaDeTesteService> NovoServicoDeFolhas(const TempProgramFolder &folder,
                                                         std::shared_ptr<ILoggerService> logger);

// White paper, 400 x 300 pixels of 8-bit grey, with three upright strokes 4
// pixels wide from y = 100 to 160 at x = 100, 150 and 200.
cv::Mat TresPalos();
