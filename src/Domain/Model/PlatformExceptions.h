#pragma once

#include "Domain/Model/EException.h"

// The technical error kinds that the language run-time raises on its own in
// the original platform. None of them is a business exception: reaching the
// global handler, each ends the program.
#define WUMO_DECLARE_EXCEPTION(Name, Base)                                                         \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

// A bad argument value.
WUMO_DECLARE_EXCEPTION(EArgumentException, EException)
// An argument outside its allowed range.
WUMO_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
// A value a user can cause that an operation refuses ("Grau de instrução inválido.").
WUMO_DECLARE_EXCEPTION(EInvalidArgument, EArgumentException)
// A list index or a list capacity out of bounds.
WUMO_DECLARE_EXCEPTION(EListError, EException)
// A text that does not convert to the value asked for.
WUMO_DECLARE_EXCEPTION(EConvertError, EException)
// A format template that does not match its arguments.
WUMO_DECLARE_EXCEPTION(EFormatError, EException)
// A file that cannot be read or written.
WUMO_DECLARE_EXCEPTION(EInOutError, EException)
// A broken precondition: a programming error.
WUMO_DECLARE_EXCEPTION(EAssertionFailed, EException)

// Always-on precondition check: raises EAssertionFailed with the message.
#define WUMO_ASSERT(cond, message)                                                                 \
    do {                                                                                           \
        if (!(cond))                                                                               \
            throw EAssertionFailed(message);                                                       \
    } while (false)

// Raises EListError for an index outside 0..count-1.
[[noreturn]] void RaiseListIndexError(int index);
// Raises EListError for a capacity below the item count.
[[noreturn]] void RaiseListCapacityError(int capacity);
