#pragma once

#include <memory>

class IConnection;
class TClassificacaoQuantitativa;

// The services' way into the read-only norm-table database.
class IDAOClassificacaoQuantitativaFacade {
public:
    virtual ~IDAOClassificacaoQuantitativaFacade() = default;

    // True when exactly one norm row holds the classification's value for
    // its region, variable, group and hook subgroup; the classification then
    // holds the row's CodigoTabela, Nome and Texto. Otherwise it is untouched.
    virtual bool Find(TClassificacaoQuantitativa &classificacao) = 0;
    // The norm-table connection.
    virtual std::shared_ptr<IConnection> GetConnection() = 0;
};
