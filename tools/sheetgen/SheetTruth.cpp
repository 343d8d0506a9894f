/*
 * Counts a set's separate ink objects, merging each stroke that touches the next.
 */
#include "SheetTruth.h"

int TruthStrokeSet::ObjectCount() const {
    int count = 0;
    for (const TruthStroke &s : Strokes)
        count += s.TouchesNext ? 0 : 1;
    return count;
}
