/*
 * Classifies caught exceptions by dynamic type. BancoDeDadosEmUso also walks the chain of wrapped
 * exceptions, one level per recursive call.
 */
#include "Domain/Model/AppExceptions.h"

bool IsBusinessException(const std::exception &e) {
    return dynamic_cast<const EAppBusinessException *>(&e) != nullptr;
}

bool BancoDeDadosEmUso(const std::exception &e) {
    if (dynamic_cast<const EBancoDeDadosEmUso *>(&e) != nullptr)
        return true;
    const auto *own = dynamic_cast<const EException *>(&e);
    if (own == nullptr || !own->InnerException())
        return false;
    // An exception_ptr can only be inspected by rethrowing it; an inner exception not derived from
    // std::exception ends the search with false.
    try {
        std::rethrow_exception(own->InnerException());
    } catch (const std::exception &inner) {
        return BancoDeDadosEmUso(inner);
    } catch (...) {
        return false;
    }
}
