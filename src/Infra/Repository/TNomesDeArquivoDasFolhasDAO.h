#pragma once

#include <memory>

#include <QStringList>

#include "Infra/Repository/SqliteQuery.h"
#include "Infra/Repository/TAbstractDAO.h"

// The image file names that the sheet rows hold.
class TNomesDeArquivoDasFolhasDAO : public TAbstractDAO {
public:
    explicit TNomesDeArquivoDasFolhasDAO(std::shared_ptr<IConnection> connection);

    // The name of every sheet row, in one query; a name held by two rows
    // comes twice.
    QStringList Todos();
    // The number of sheet rows that hold the name.
    int Contar(const QString &nomeArquivo);

private:
    SqliteQuery FTodos;
    SqliteQuery FContar;
};
