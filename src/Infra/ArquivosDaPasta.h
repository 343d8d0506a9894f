#pragma once

#include <QString>
#include <QStringList>

// The names of the plain files directly in the folder (not its subfolders,
// nor links). Raises EInOutError when the folder cannot be read.
QStringList ArquivosDaPasta(const QString &pasta);
