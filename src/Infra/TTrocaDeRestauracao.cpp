#include "Infra/TTrocaDeRestauracao.h"

#include <exception>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Infra/RenomearArquivo.h"
#include "Infra/TDadosSubstituidos.h"

namespace {

const QString kAnterior = QStringLiteral("anterior");
const QString kBanco = QStringLiteral("banco");
const QString kPasta = QStringLiteral("pasta");
const QString kPreparacaoDoBanco = QStringLiteral("preparacaoDoBanco");
const QString kPreparacaoDaPasta = QStringLiteral("preparacaoDaPasta");
const QString kPasso = QStringLiteral("passo");

QString Diario(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral(".wumo-restauracao.json"));
}

QString DiarioNovo(const QString &programFolder) {
    return Diario(programFolder) + QStringLiteral(".novo");
}

bool Existe(const QString &caminho) {
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();
}

QString CriarPreparacao(const QString &pai) {
    QTemporaryDir pasta(QDir(pai).filePath(QStringLiteral(".wumo-restauracao-XXXXXX")));
    if (!pasta.isValid() || !QDir(pasta.path()).mkdir(kAnterior))
        throw EInOutError(QStringLiteral("Não foi possível criar uma pasta em [%1]: %2")
                              .arg(pai, pasta.errorString()));
    pasta.setAutoRemove(false);
    return pasta.path();
}

// Makes what was written to the folder's entries survive a power failure.
void SincronizarPasta(const QString &pasta) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

TTrocaDeRestauracao::TTrocaDeRestauracao(QString programFolder, TLocais locais, int passo,
                                         ILoggerService &logger)
    : FProgramFolder(std::move(programFolder)), FLocais(std::move(locais)), FPasso(passo),
      FLogger(&logger) {
}

TTrocaDeRestauracao TTrocaDeRestauracao::Iniciar(const QString &programFolder, const QString &banco,
                                                 const QString &pasta, ILoggerService &logger) {
    TLocais locais{banco, pasta, CriarPreparacao(QFileInfo(banco).absolutePath()), {}};
    const QString paiDaPasta = QFileInfo(pasta).absolutePath();
    try {
        locais.PreparacaoDaPasta = paiDaPasta == QFileInfo(banco).absolutePath()
                                       ? locais.PreparacaoDoBanco
                                       : CriarPreparacao(paiDaPasta);
        TTrocaDeRestauracao troca(programFolder, locais, -1, logger);
        troca.Gravar();
        return troca;
    } catch (...) {
        QDir(locais.PreparacaoDoBanco).removeRecursively();
        if (!locais.PreparacaoDaPasta.isEmpty())
            QDir(locais.PreparacaoDaPasta).removeRecursively();
        throw;
    }
}

std::optional<TTrocaDeRestauracao> TTrocaDeRestauracao::Ler(const QString &programFolder,
                                                            ILoggerService &logger) {
    // A journal not yet renamed into place records nothing.
    QFile::remove(DiarioNovo(programFolder));
    QFile arquivo(Diario(programFolder));
    if (!arquivo.exists())
        return std::nullopt;
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo [%1]: %2")
                              .arg(arquivo.fileName(), arquivo.errorString()));
    const auto danificado = [&] {
        return EInOutError(QStringLiteral("O diário da restauração [%1] está danificado.")
                               .arg(arquivo.fileName()));
    };
    const QJsonObject json = QJsonDocument::fromJson(arquivo.readAll()).object();
    TLocais locais{json.value(kBanco).toString(), json.value(kPasta).toString(),
                   json.value(kPreparacaoDoBanco).toString(),
                   json.value(kPreparacaoDaPasta).toString()};
    const int passo = json.value(kPasso).toInt(-2);
    for (const QString *caminho :
         {&locais.Banco, &locais.Pasta, &locais.PreparacaoDoBanco, &locais.PreparacaoDaPasta})
        if (!QDir::isAbsolutePath(*caminho))
            throw danificado();
    if (passo < -1 || passo > kResolvida)
        throw danificado();
    return TTrocaDeRestauracao(programFolder, std::move(locais), passo, logger);
}

bool TTrocaDeRestauracao::EhPreparacao(const QString &nome) {
    static const QRegularExpression padrao(QStringLiteral("^\\.wumo-restauracao-[A-Za-z0-9]{6}$"));
    return padrao.match(nome).hasMatch();
}

void TTrocaDeRestauracao::Descartar(const QString &preparacao, TDadosSubstituidos &substituidos,
                                    ILoggerService &logger) {
    const QDir anterior(QDir(preparacao).filePath(kAnterior));
    try {
        for (const QFileInfo &item : anterior.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot))
            substituidos.GuardarNaPasta(item.absoluteFilePath());
    } catch (const std::exception &e) {
        logger.ErrorFmt(QStringLiteral("A pasta [%s] fica como está. Mensagem [%s]."),
                        {preparacao, QString::fromUtf8(e.what())});
        return;
    }
    logger.InfoFmt(QStringLiteral("Excluindo a pasta [%s]."), {preparacao});
    if (!QDir(preparacao).removeRecursively())
        logger.WarnFmt(QStringLiteral("Não foi possível excluir a pasta [%s]."), {preparacao});
}

QString TTrocaDeRestauracao::NovoBanco() const {
    return QDir(FLocais.PreparacaoDoBanco).filePath(QFileInfo(FLocais.Banco).fileName());
}

QString TTrocaDeRestauracao::NovaPasta() const {
    return QDir(FLocais.PreparacaoDaPasta).filePath(QFileInfo(FLocais.Pasta).fileName());
}

TTrocaDeRestauracao::TMovimento TTrocaDeRestauracao::Movimento(int passo) const {
    const QString nomeBanco = QFileInfo(FLocais.Banco).fileName();
    const QString journal = nomeBanco + QStringLiteral("-journal");
    const auto anterior = [](const QString &preparacao, const QString &nome) {
        return QDir(preparacao).filePath(kAnterior + QLatin1Char('/') + nome);
    };
    switch (passo) {
    case 1:
        return {FLocais.Banco + QStringLiteral("-journal"),
                anterior(FLocais.PreparacaoDoBanco, journal), false};
    case 2:
        return {FLocais.Banco, anterior(FLocais.PreparacaoDoBanco, nomeBanco), false};
    case 3:
        return {FLocais.Pasta,
                anterior(FLocais.PreparacaoDaPasta, QFileInfo(FLocais.Pasta).fileName()), true};
    case 4:
        return {NovoBanco(), FLocais.Banco, false};
    default:
        return {NovaPasta(), FLocais.Pasta, true};
    }
}

void TTrocaDeRestauracao::Trocar() {
    FPasso = 0;
    Gravar();
    for (int passo = 1; passo <= kUltimoPasso; ++passo) {
        const TMovimento movimento = Movimento(passo);
        // The live data moves aside only when it exists; the staged data always does.
        if (passo <= 3 && !Existe(movimento.De))
            continue;
        FLogger->InfoFmt(movimento.EhPasta ? QStringLiteral("Renomeando a pasta [%s] para [%s].")
                                           : QStringLiteral("Renomeando arquivo [%s] para [%s]."),
                         {movimento.De, movimento.Para});
        RenomearArquivo(movimento.De, movimento.Para);
        FPasso = passo;
        Gravar();
    }
}

void TTrocaDeRestauracao::Desfazer() {
    // Before step 0 the staged data may be partial, and nothing live moved;
    // once resolved, the staging folders may be partly discarded.
    if (FPasso < 0 || Resolvida())
        return;
    // Made only when a live place was taken meanwhile.
    std::optional<TDadosSubstituidos> ocupantes;
    for (int passo = kUltimoPasso; passo >= 1; --passo) {
        const TMovimento movimento = Movimento(passo);
        if (!Existe(movimento.Para))
            continue;
        if (Existe(movimento.De)) {
            // A staged move whose source is still there was never done.
            if (passo > 3)
                continue;
            // The user's data is in "anterior"; what holds its live place
            // came after the move (a database a reconnect created, say) and
            // goes aside instead, so that it never hides the user's data.
            FLogger->WarnFmt(QStringLiteral("O lugar de [%s] foi ocupado depois que os dados "
                                            "anteriores saíram dele; o que o ocupa será guardado "
                                            "à parte."),
                             {movimento.De});
            if (!ocupantes)
                ocupantes.emplace(QFileInfo(FLocais.Banco).absolutePath(), *FLogger);
            ocupantes->GuardarNaPasta(movimento.De);
        }
        FLogger->InfoFmt(movimento.EhPasta ? QStringLiteral("Renomeando a pasta [%s] para [%s].")
                                           : QStringLiteral("Renomeando o arquivo [%s] para [%s]."),
                         {movimento.Para, movimento.De});
        RenomearArquivo(movimento.Para, movimento.De);
    }
}

QString TTrocaDeRestauracao::Concluir() {
    TDadosSubstituidos substituidos(QFileInfo(FLocais.Banco).absolutePath(), *FLogger);
    for (const int passo : {3, 2, 1}) {
        const QString anterior = Movimento(passo).Para;
        if (Existe(anterior))
            substituidos.Guardar(anterior);
    }
    return substituidos.Pasta();
}

void TTrocaDeRestauracao::Encerrar() {
    FPasso = kResolvida;
    Gravar();
    TDadosSubstituidos substituidos(QFileInfo(FLocais.Banco).absolutePath(), *FLogger);
    Descartar(FLocais.PreparacaoDoBanco, substituidos, *FLogger);
    if (FLocais.PreparacaoDaPasta != FLocais.PreparacaoDoBanco)
        Descartar(FLocais.PreparacaoDaPasta, substituidos, *FLogger);
    if (!QFile::remove(Diario(FProgramFolder)) && QFile::exists(Diario(FProgramFolder)))
        FLogger->WarnFmt(QStringLiteral("Não foi possível excluir o arquivo [%s]."),
                         {Diario(FProgramFolder)});
    SincronizarPasta(FProgramFolder);
}

void TTrocaDeRestauracao::Gravar() {
    const QJsonObject json{{kBanco, FLocais.Banco},
                           {kPasta, FLocais.Pasta},
                           {kPreparacaoDoBanco, FLocais.PreparacaoDoBanco},
                           {kPreparacaoDaPasta, FLocais.PreparacaoDaPasta},
                           {kPasso, FPasso}};
    const QByteArray bytes = QJsonDocument(json).toJson();
    QFile novo(DiarioNovo(FProgramFolder));
    if (!novo.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        novo.write(bytes) != bytes.size() || !novo.flush() || ::fsync(novo.handle()) != 0)
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo [%1]: %2")
                              .arg(novo.fileName(), novo.errorString()));
    novo.close();
    RenomearArquivo(novo.fileName(), Diario(FProgramFolder));
    SincronizarPasta(FProgramFolder);
}
