#include "RealServices.h"

#include "App/TAvaliacaoService.h"
#include "App/TCandidatoService.h"
#include "App/TFolhaDeTesteService.h"
#include "App/TScannerService.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "FakeLogger.h"
#include "Infra/Repository/TDAOConnectionWithMigration.h"
#include "Infra/Repository/TDAOFacade.h"
#include "Infra/TConfiguracaoINIFileService.h"

RealServices::RealServices() : Logger(std::make_shared<FakeLogger>()), Connection(Db.Connection()) {
    Pasta.MakeFolder(QStringLiteral("Avaliacoes"));
    Pasta.WriteFile(QStringLiteral("Wumo.ini"), "[Geral]\nDirAvaliacao=Avaliacoes\n");
    Configuracao = std::make_shared<TConfiguracaoINIFileService>(Pasta.Path());
    Connection->Connect();
    auto facade = std::make_shared<TDAOFacade>(Connection);
    auto detector = std::make_shared<TDetectorDePalos>(
        std::make_shared<TDetectorDeObjetosFactory>(Logger), Logger);
    Factory->Logger = Logger;
    Factory->Configuracao = Configuracao;
    Factory->Candidatos = std::make_shared<TCandidatoService>(facade, Configuracao, Logger);
    Factory->Avaliacoes = std::make_shared<TAvaliacaoService>(
        facade, Configuracao, std::make_shared<TAvaliadorDeFolhaDeTeste>(Logger), Logger);
    Factory->FolhasDeTeste =
        std::make_shared<TFolhaDeTesteService>(Configuracao, Logger, std::move(detector));
    Factory->Scanners = std::make_shared<TScannerService>();
}

RealServices::~RealServices() {
    Connection->Disconnect();
}

QString RealServices::Imagem(const QString &nome) const {
    return Pasta.FilePath(QStringLiteral("Avaliacoes/") + nome);
}

QString RealServices::Sql(const QString &sql) const {
    return Db.Sqlite3(sql).trimmed();
}
