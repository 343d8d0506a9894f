/*
 * Turns a detected object into its top-to-bottom segment.
 */
#include "Domain/Service/TObjetoDetectado.h"

#include "Domain/Model/TReta.h"

void TObjetoDetectado::CopyTo(TReta &reta) const {
    reta.SetCoordenadas(TX, Rect.Top, BX, Rect.Bottom);
}
