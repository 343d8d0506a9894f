#pragma once

#include <memory>

#include <QStringList>
#include <QTemporaryDir>

#include "App/Repository/IDAOClassificacaoQuantitativaFacade.h"

class TDAOClassificacaoQuantitativaFacade;

// The norm database of data/NormasDeTeste.sql, built in a temporary folder
// and read through the real norm facade on a read-only connection. Every
// lookup is recorded as "<variable>/<subgroup>/<population>=<value>" with the
// stored codes, such as "GA/SE/A=10".
class NormasDeTeste final : public IDAOClassificacaoQuantitativaFacade {
public:
    NormasDeTeste();
    ~NormasDeTeste() override;

    bool Find(TClassificacaoQuantitativa &classificacao) override;
    std::shared_ptr<IConnection> GetConnection() override;

    const QStringList &Pesquisas() const { return FPesquisas; }

private:
    QTemporaryDir FFolder;
    std::shared_ptr<IConnection> FConnection;
    std::unique_ptr<TDAOClassificacaoQuantitativaFacade> FFacade;
    QStringList FPesquisas;
};
