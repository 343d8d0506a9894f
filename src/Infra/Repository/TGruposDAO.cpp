/*
 * Lists every group through TAbstractQueryDAO with a query that takes no parameters. Each row gets
 * a fresh TGrupo held by the owned pointer and filled by LoadGrupo.
 */
#include "Infra/Repository/TGruposDAO.h"

#include "Infra/Repository/RowMapping.h"

TGruposDAO::TGruposDAO(std::shared_ptr<IConnection> connection) : TAbstractQueryDAO(std::move(connection)) {}

QStringList TGruposDAO::GetSQL() const {
    return {QStringLiteral("SELECT ID, NomeGrupo, GrupoPai FROM Grupo ORDER BY NomeGrupo COLLATE NOCASE")};
}

void TGruposDAO::SetParams(SqliteQuery &) {}

TGrupo &TGruposDAO::CreateObject(std::unique_ptr<TGrupo> &owned) {
    owned = std::make_unique<TGrupo>();
    return *owned;
}

void TGruposDAO::LoadFromFields(TGrupo &grupo, TQueryResult &fields) { LoadGrupo(grupo, fields); }
