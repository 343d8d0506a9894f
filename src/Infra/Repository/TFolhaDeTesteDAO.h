#pragma once

#include <memory>

#include <QString>

#include "Domain/Model/TFolhaDeTeste.h"
#include "Infra/Repository/TAbstractTableDAO.h"

// The table FolhaDeTeste. Margin coordinates are stored as whole pixels
// (ArredondarInteiro). The sheet's OnInsert (which writes its image file)
// and OnDelete fire here, inside the caller's transaction.
class TFolhaDeTesteDAO : public TAbstractTableDAO<TFolhaDeTeste> {
public:
    // tableName is the display name of the table in the error texts.
    TFolhaDeTesteDAO(std::shared_ptr<IConnection> connection, const QString &tableName);

protected:
    void SetParams(SqliteQuery &query, const TFolhaDeTeste &folha) override;
    void LoadFromFields(TFolhaDeTeste &folha, TQueryResult &fields) override;
};
