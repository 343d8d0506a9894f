#pragma once

#include <QFont>

class ILoggerService;
class QString;

// The forms' font: the Montserrat faces that the build stages in the program
// folder's "fonts" folder (regular, bold and italic, with their licence).

// Loads the faces and makes Montserrat 10 pt the application's font. A face
// that does not load is logged at Warn; when no face of Montserrat could be
// loaded the application takes the system's sans-serif instead.
void CarregarFontes(const QString &pastaPrograma, ILoggerService &logger);

// The forms' font at a pixel size, for what the program draws itself (logos
// and pictures); the system's sans-serif stands in when Montserrat is not
// loaded.
QFont FonteMontserrat(int pixelSize, bool negrito = false, bool italico = false);
