/*
 * Builds the application's own composition root over a temporary program folder and database. It
 * then takes the concrete connection, facade and configuration out of the container and fills the
 * FakeServiceFactory with the container's services. The norm connection and the classification
 * service exist only when a norm database is given. The inspection helpers read the database
 * through the sqlite3 command and the evaluations folder through the file system.
 */
#include "RealServices.h"

#include <QDir>
#include <QFileInfo>

#include "App/ICandidatoService.h"
#include "App/Repository/IConnection.h"
#include "Domain/Model/TCandidato.h"
#include "FakeMessageBox.h"
#include "IgnoringHost.h"
#include "Infra/AppContainer.h"
#include "NoPrinters.h"
#include "TestFiles.h"

RealServices::RealServices() : RealServices(Opcoes{}) {}

// Pasta and Logger are declared before FHost and FContainer, so both already exist here. The
// logger lambda captures Logger by value, so every logger the container asks for is this one
// recording logger.
RealServices::RealServices(const Opcoes &opcoes)
    : FHost(std::make_unique<IgnoringHost>()),
      FContainer(std::make_unique<AppContainer>(
          Pasta.Path(), std::make_shared<NoPrinters>(), std::make_shared<FakeMessageBox>(), *FHost,
          [logger = Logger](const QString &, const IPrinterList &) { return logger; })) {
    // Writes the configuration with opcoes.Geral appended after the line that names the
    // evaluations folder.
    PrepararPastaDoPrograma(Pasta, opcoes.Geral);
    Connection = std::dynamic_pointer_cast<TDAOConnectionWithMigration>(FContainer->Connection());
    // Points the container's connection at Db's file before Connect, so the migration and every
    // later read happen on the temporary database.
    Connection->SetDatabase(Db.Path());
    Connection->Connect();
    Facade = std::dynamic_pointer_cast<TDAOFacade>(FContainer->DAOFacade());
    Configuracao =
        std::dynamic_pointer_cast<TConfiguracaoINIFileService>(FContainer->ConfiguracaoService());
    Factory->Logger = Logger;
    Factory->Configuracao = Configuracao;
    Factory->Candidatos = FContainer->CandidatoService();
    Factory->Avaliacoes = FContainer->AvaliacaoService();
    Factory->FolhasDeTeste = FContainer->FolhaDeTesteService();
    Factory->Scanners = FContainer->ScannerService();
    // With no norm database given, Normas stays null and Factory->Laudos is left as the factory
    // had it.
    if (!opcoes.Normas.isEmpty()) {
        Normas = FContainer->Connection(AppContainer::kConnectionClassificacao);
        Normas->SetDatabase(opcoes.Normas);
        Normas->Connect();
        Factory->Laudos = FContainer->LaudoService();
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
    // Hidden entries are included and the names are sorted, so the list compares equal across
    // runs. For example, a sub-folder "sub" gives "sub <pasta>", and a file gives its name
    // followed by its digest.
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

// Returns a freshly loaded tree, not the candidate passed in, so a test sees only what reached the
// database.
std::unique_ptr<TCandidato> RealServices::Guardar(TCandidato &candidato) const {
    SaveTree(*Facade, candidato);
    return LoadTree(*Facade, candidato.ID());
}

std::unique_ptr<TConfiguracaoINIFileService> RealServices::ConfiguracaoRelida() const {
    return std::make_unique<TConfiguracaoINIFileService>(Pasta.Path());
}
