#include "RealServices.h"

#include <QDir>
#include <QFileInfo>

#include "App/TAvaliacaoService.h"
#include "App/TCandidatoService.h"
#include "App/TFolhaDeTesteService.h"
#include "App/TLaudoService.h"
#include "App/TScannerService.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "Domain/Service/TDetectorDeObjetosFactory.h"
#include "Domain/Service/TDetectorDePalos.h"
#include "Infra/Repository/ClassificacaoConnection.h"
#include "Infra/Repository/IConnection.h"
#include "Infra/Repository/TDAOClassificacaoQuantitativaFacade.h"
#include "TestFiles.h"

RealServices::RealServices() : RealServices(Opcoes{}) {}

RealServices::RealServices(const Opcoes &opcoes) : Connection(Db.Connection()) {
    PrepararPastaDoPrograma(Pasta, opcoes.Geral);
    Configuracao = std::make_shared<TConfiguracaoINIFileService>(Pasta.Path());
    Connection->Connect();
    Facade = std::make_shared<TDAOFacade>(Connection);
    auto detector = std::make_shared<TDetectorDePalos>(
        std::make_shared<TDetectorDeObjetosFactory>(Logger), Logger);
    Factory->Logger = Logger;
    Factory->Configuracao = Configuracao;
    Factory->Candidatos = std::make_shared<TCandidatoService>(Facade, Configuracao, Logger);
    Factory->Avaliacoes = std::make_shared<TAvaliacaoService>(
        Facade, Configuracao, std::make_shared<TAvaliadorDeFolhaDeTeste>(Logger), Logger);
    Factory->FolhasDeTeste =
        std::make_shared<TFolhaDeTesteService>(Configuracao, Logger, std::move(detector));
    Factory->Scanners = std::make_shared<TScannerService>();
    if (!opcoes.Normas.isEmpty()) {
        Normas = CreateClassificacaoConnection();
        Normas->SetDatabase(opcoes.Normas);
        Normas->Connect();
        Factory->Laudos = std::make_shared<TLaudoService>(
            std::make_shared<TDAOClassificacaoQuantitativaFacade>(Normas), Logger);
    }
}

RealServices::~RealServices() {
    Connection->Disconnect();
}

QString RealServices::Imagem(const QString &nome) const {
    return Pasta.FilePath(QStringLiteral("Avaliacoes/") + nome);
}

QStringList RealServices::Imagens() const {
    QStringList imagens;
    const QDir pasta(Pasta.FilePath(QStringLiteral("Avaliacoes")));
    for (const QString &nome :
         pasta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString caminho = pasta.filePath(nome);
        imagens.append(nome + QLatin1Char(' ') +
                       (QFileInfo(caminho).isFile() ? QString::fromLatin1(FileSha256(caminho))
                                                    : QStringLiteral("<pasta>")));
    }
    return imagens;
}

QString RealServices::Sql(const QString &sql) const {
    return Db.Sqlite3(sql).trimmed();
}

QString RealServices::Dump() const {
    return Db.Sqlite3(QStringLiteral(".dump\n"));
}

std::unique_ptr<TCandidato> RealServices::NovoCandidato() const {
    return Factory->Candidatos->CreateCandidato();
}

std::unique_ptr<TCandidato> RealServices::Relido(const TCandidato &candidato) const {
    return Factory->Candidatos->Load(candidato.ID());
}

std::unique_ptr<TCandidato> RealServices::Guardar(TCandidato &candidato) const {
    SaveTree(*Facade, candidato);
    return LoadTree(*Facade, candidato.ID());
}

std::unique_ptr<TConfiguracaoINIFileService> RealServices::ConfiguracaoRelida() const {
    return std::make_unique<TConfiguracaoINIFileService>(Pasta.Path());
}
