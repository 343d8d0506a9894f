#pragma once

#include <QString>

class QSaveFile;

// Puts what was written into `arquivo` in place of its target once every
// byte has reached the disk, and returns an empty text. When a write, the
// flush of the buffer or the sync to disk failed, it commits nothing and
// returns the reason; the file, left uncommitted, discards its temporary
// file, so the target stays exactly as it was.
QString ConfirmarGravacao(QSaveFile &arquivo);
