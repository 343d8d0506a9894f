#pragma once

#include <QString>

// Renames a file or folder, replacing a file at the new name; raises
// EFalhaDeArquivo (an EInOutError) naming both paths when the system refuses.
void RenomearArquivo(const QString &de, const QString &para);
