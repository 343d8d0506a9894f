#pragma once

#include <QString>

// The program folder is the folder of the executable: it holds the
// configuration file, and every relative path in that file is taken relative
// to it (never to the working directory). Services receive the folder as an
// argument so that tests can point them at a temporary one.

// The folder of the running executable.
QString ProgramFolder();

// The configuration file "Wumo.ini" in the given program folder.
QString ConfigurationFile(const QString &programFolder);

// path as it is when absolute or empty, else joined to the program folder.
QString ResolveInProgramFolder(const QString &programFolder, const QString &path);
