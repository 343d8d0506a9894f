/*
 * Reads an evaluation's test sheets through TFindByParentDAO, whose base is given Avaliacao_ID to
 * match the :Avaliacao_ID parameter. GetSQL selects the three margins, each as four coordinates,
 * plus DPI. CreateObject creates each sheet through the parent evaluation's FolhasDeTeste, and
 * LoadFromFields maps the row with LoadFolhaDeTeste.
 */
#include "Infra/Repository/TFindFolhasDeTesteByAvaliacaoIDDAO.h"

#include "Domain/Model/TFolhasDeTeste.h"
#include "Infra/Repository/RowMapping.h"

TFindFolhasDeTesteByAvaliacaoIDDAO::TFindFolhasDeTesteByAvaliacaoIDDAO(std::shared_ptr<IConnection> connection)
    : TFindByParentDAO(std::move(connection), QStringLiteral("Avaliacao_ID")) {}

QStringList TFindFolhasDeTesteByAvaliacaoIDDAO::GetSQL() const {
    return {
        QStringLiteral(
            "SELECT ID, Avaliacao_ID, Sequencia, NomeArquivo, MargemSuperiorX1, MargemSuperiorY1, MargemSuperiorX2, "
            "MargemSuperiorY2,"),
        QStringLiteral(" MargemDireitaX1, MargemDireitaY1, MargemDireitaX2, MargemDireitaY2,"),
        QStringLiteral(" MargemEsquerdaX1, MargemEsquerdaY1, MargemEsquerdaX2, MargemEsquerdaY2, DPI"),
        QStringLiteral(" FROM FolhaDeTeste WHERE Avaliacao_ID = :Avaliacao_ID")};
}

// Nothing is put in owned; the sheet is made through the parent's list.
TFolhaDeTeste &TFindFolhasDeTesteByAvaliacaoIDDAO::CreateObject(std::unique_ptr<TFolhaDeTeste> &) {
    return TFolhaDeTeste::Create(Parent().FolhasDeTeste());
}

void TFindFolhasDeTesteByAvaliacaoIDDAO::LoadFromFields(TFolhaDeTeste &folha, TQueryResult &fields) {
    LoadFolhaDeTeste(folha, fields);
}
