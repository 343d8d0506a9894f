/*
 * Builds the test norm database by running its SQL script into a file in the temporary folder. It
 * then opens that file through the classification connection. Lookups go to the real facade over
 * that connection, and each lookup is recorded first.
 */
#include "NormasDeTeste.h"

#include <stdexcept>

#include "App/Repository/IConnection.h"
#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Domain/Model/TraceDump.h"
#include "Domain/Model/ValueCodes.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "TempDatabase.h"
#include "TestFiles.h"

NormasDeTeste::NormasDeTeste() {
    // If the temporary folder could not be made, construction stops with runtime_error before any
    // file is written.
    if (!FFolder.isValid())
        throw std::runtime_error("no temporary folder");
    const QString path = FFolder.filePath(QStringLiteral("Normas.dat"));
    RunSqlite3(path, QString::fromUtf8(
                         ReadFileBytes(QStringLiteral(WUMO_TEST_DATA_DIR "/NormasDeTeste.sql"))));
    FConnection = CreateClassificacaoConnection();
    FConnection->SetDatabase(path);
    FConnection->Connect();
    FFacade = std::make_unique<TDAOClassificacaoQuantitativaFacade>(FConnection);
}

NormasDeTeste::~NormasDeTeste() = default;

bool NormasDeTeste::Find(TClassificacaoQuantitativa &classificacao) {
    // The lookup is recorded before it is delegated, so lookups that find nothing appear in
    // Pesquisas too; the value is written with DumpFloat.
    FPesquisas << QStringLiteral("%1/%2/%3=%4")
                      .arg(VariavelToStr(classificacao.Variavel()),
                           SubGrupoClassificacaoToStr(classificacao.SubGrupo()),
                           GrupoClassificacaoToStr(classificacao.Grupo()),
                           DumpFloat(classificacao.Valor()));
    return FFacade->Find(classificacao);
}

// The connection opened in the constructor, the same one the facade was built on.
std::shared_ptr<IConnection> NormasDeTeste::GetConnection() {
    return FConnection;
}
