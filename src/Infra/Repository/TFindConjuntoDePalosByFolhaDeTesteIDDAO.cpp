/*
 * Reads one sheet's stroke sets. The query keys on :FolhaDeTeste_ID, the name handed to
 * TFindByParentDAO. Each row becomes an object created through the parent sheet's
 * ConjuntoDePalosLista and is then filled by LoadConjuntoDePalos.
 */
#include "Infra/Repository/TFindConjuntoDePalosByFolhaDeTesteIDDAO.h"

#include "Infra/Repository/RowMapping.h"

TFindConjuntoDePalosByFolhaDeTesteIDDAO::TFindConjuntoDePalosByFolhaDeTesteIDDAO(
    std::shared_ptr<IConnection> connection)
    : TFindByParentDAO(std::move(connection), QStringLiteral("FolhaDeTeste_ID")) {}

QStringList TFindConjuntoDePalosByFolhaDeTesteIDDAO::GetSQL() const {
    return {QStringLiteral("SELECT ID, FolhaDeTeste_ID, NumeroTempo, X1, Y1, X2, Y2"),
            QStringLiteral("FROM ConjuntoDePalos WHERE FolhaDeTeste_ID =:FolhaDeTeste_ID")};
}

// The owned pointer is left untouched, because the object is created through the parent's list.
TConjuntoDePalos &TFindConjuntoDePalosByFolhaDeTesteIDDAO::CreateObject(std::unique_ptr<TConjuntoDePalos> &) {
    return TConjuntoDePalos::Create(Parent().ConjuntoDePalosLista());
}

void TFindConjuntoDePalosByFolhaDeTesteIDDAO::LoadFromFields(TConjuntoDePalos &conjunto, TQueryResult &fields) {
    LoadConjuntoDePalos(conjunto, fields);
}
