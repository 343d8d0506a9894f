#pragma once

#include "Domain/Model/TMyList.h"
#include "Domain/Service/TBordaObject.h"

// The edges of one trace, in the order they were found.
class TListaDeBordas : public TMyList<TBordaObject> {
public:
    // The last edge, or null when the list is empty.
    TBordaObject *Last() const { return Count() == 0 ? nullptr : &Items(Count() - 1); }
};
