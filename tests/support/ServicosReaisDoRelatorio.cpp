/*
 * Builds by hand only the two real services a report needs. The evaluation service runs over a
 * migrated main database through a facade. The classification service runs over a connection to
 * the norm database given. Both share one recording logger, and the evaluation service also uses
 * the configuration that names "Avaliacoes". Guardar stores and reloads through the same facade
 * the evaluation service reads.
 */
#include "ServicosReaisDoRelatorio.h"

#include "App/TAvaliacaoService.h"
#include "App/TLaudoService.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/IConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"

ServicosReaisDoRelatorio::ServicosReaisDoRelatorio(const QString &normas) {
    Pasta.MakeFolder(QStringLiteral("Avaliacoes"));
    Pasta.WriteFile(QStringLiteral("Wumo.ini"), "[Geral]\nDirAvaliacao=Avaliacoes\n");
    auto configuracao = std::make_shared<TConfiguracaoINIFileService>(Pasta.Path());
    const auto connection = Db.Connection();
    // Connect runs the real migration on Db's empty file before the facade or any service uses it.
    connection->Connect();
    Facade = std::make_shared<TDAOFacade>(connection);
    Normas = CreateClassificacaoConnection();
    // The norm database is opened before the classification facade is built over it.
    Normas->SetDatabase(normas);
    Normas->Connect();
    Factory->Configuracao = configuracao;
    Factory->Logger = Logger;
    Factory->Avaliacoes = std::make_shared<TAvaliacaoService>(
        Facade, configuracao, std::make_shared<TAvaliadorDeFolhaDeTeste>(Logger), Logger);
    Factory->Laudos = std::make_shared<TLaudoService>(
        std::make_shared<TDAOClassificacaoQuantitativaFacade>(Normas), Logger);
}

ServicosReaisDoRelatorio::~ServicosReaisDoRelatorio() = default;

std::unique_ptr<TCandidato> ServicosReaisDoRelatorio::Guardar(TCandidato &candidato) {
    SaveTree(*Facade, candidato);
    return LoadTree(*Facade, candidato.ID());
}
