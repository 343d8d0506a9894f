#pragma once

#include <QString>

class QSaveFile;

// Puts what was written into `arquivo` in place of its target once every
// byte has reached the disk, and returns an empty text. When a write, the
// flush of the buffer or the sync to disk failed, it cancels the write and
// returns the reason: the file is closed, its temporary file gone, and the
// target stays exactly as it was.
QString ConfirmarGravacao(QSaveFile &arquivo);
