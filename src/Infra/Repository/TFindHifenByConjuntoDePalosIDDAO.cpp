/*
 * Reads a stroke set's hyphen rows. The base is given ConjuntoDePalos_ID, the parameter used in
 * GetSQL. Each row is created through the parent's HifenLista and filled by LoadHifen.
 */
#include "Infra/Repository/TFindHifenByConjuntoDePalosIDDAO.h"

#include "Infra/Repository/RowMapping.h"

TFindHifenByConjuntoDePalosIDDAO::TFindHifenByConjuntoDePalosIDDAO(std::shared_ptr<IConnection> connection)
    : TFindByParentDAO(std::move(connection), QStringLiteral("ConjuntoDePalos_ID")) {}

QStringList TFindHifenByConjuntoDePalosIDDAO::GetSQL() const {
    return {QStringLiteral("SELECT ID, ConjuntoDePalos_ID, X1, Y1, X2, Y2"),
            QStringLiteral(" FROM Hifen WHERE ConjuntoDePalos_ID =:ConjuntoDePalos_ID")};
}

// owned stays unused; the parent's list is where the hyphen is made.
THifen &TFindHifenByConjuntoDePalosIDDAO::CreateObject(std::unique_ptr<THifen> &) {
    return THifen::Create(Parent().HifenLista());
}

void TFindHifenByConjuntoDePalosIDDAO::LoadFromFields(THifen &hifen, TQueryResult &fields) { LoadHifen(hifen, fields); }
