/*
 * Reads a stroke set's strokes: rows matching :ConjuntoDePalos_ID, the parameter name given to
 * TFindByParentDAO. Each row brings its coordinates and four hook columns, is created through the
 * parent's Palos list, and is filled by LoadPalo.
 */
#include "Infra/Repository/TFindPalosByConjuntoDePalosIDDAO.h"

#include "Infra/Repository/RowMapping.h"

TFindPalosByConjuntoDePalosIDDAO::TFindPalosByConjuntoDePalosIDDAO(std::shared_ptr<IConnection> connection)
    : TFindByParentDAO(std::move(connection), QStringLiteral("ConjuntoDePalos_ID")) {}

QStringList TFindPalosByConjuntoDePalosIDDAO::GetSQL() const {
    return {
        QStringLiteral("SELECT ID, ConjuntoDePalos_ID, X1, Y1, X2, Y2,"),
        QStringLiteral(" GanchoInferiorEsquerdo, GanchoInferiorDireito, GanchoSuperiorEsquerdo, GanchoSuperiorDireito"),
        QStringLiteral(" FROM Palo WHERE ConjuntoDePalos_ID =:ConjuntoDePalos_ID")};
}

TPalo &TFindPalosByConjuntoDePalosIDDAO::CreateObject(std::unique_ptr<TPalo> &) {
    return TPalo::Create(Parent().Palos());
}

void TFindPalosByConjuntoDePalosIDDAO::LoadFromFields(TPalo &palo, TQueryResult &fields) { LoadPalo(palo, fields); }
