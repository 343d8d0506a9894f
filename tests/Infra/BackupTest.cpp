#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>

#include <gtest/gtest.h>

#include "FakeFormularioProgresso.h"
#include "FakeLogger.h"
#include "FakeMessageBox.h"
#include "OperacoesDeArquivoComFalha.h"
#include "ProgramaComDados.h"
#include "TestFiles.h"

namespace {

const QString kFinalizado = QStringLiteral("Processo de cópia de segurança finalizado!");
const QString kFalha = QStringLiteral("Falha ao realizar a cópia de segurança! ");
const QString kSobrescrever =
    QStringLiteral("Já existe um arquivo de backup com esse nome. Deseja sobrescrevê-lo?");

// What a back-up does, in the order it does it: "Caixa <text>" for each box
// shown, and each file call as the recording file operations keep it,
// followed by " com a data" when the configuration already held the date of
// the back-up.
using TLinhaDoTempo = std::shared_ptr<QStringList>;

class CaixasNaLinha final : public FakeMessageBox {
public:
    explicit CaixasNaLinha(TLinhaDoTempo linha) : FLinha(std::move(linha)) {}

    int Exibir(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes,
               TBotaoPadrao padrao) override {
        FLinha->append(QStringLiteral("Caixa ") + texto);
        return FakeMessageBox::Exibir(texto, tipo, botoes, padrao);
    }

private:
    TLinhaDoTempo FLinha;
};

class OperacoesNaLinha final : public IOperacoesDeArquivo {
public:
    OperacoesNaLinha(TLinhaDoTempo linha, std::function<bool()> dataGravada)
        : FLinha(std::move(linha)), FDataGravada(std::move(dataGravada)) {}

    OperacoesDeArquivoComFalha &ComFalha() { return FOperacoes; }

    void Renomear(const QString &de, const QString &para) override {
        Anotar([&] { FOperacoes.Renomear(de, para); });
    }
    void Remover(const QString &arquivo) override {
        Anotar([&] { FOperacoes.Remover(arquivo); });
    }
    void Gravar(const QString &arquivo, const QByteArray &conteudo) override {
        Anotar([&] { FOperacoes.Gravar(arquivo, conteudo); });
    }
    void CriarPasta(const QString &pasta) override {
        Anotar([&] { FOperacoes.CriarPasta(pasta); });
    }
    void RemoverPasta(const QString &pasta) override {
        Anotar([&] { FOperacoes.RemoverPasta(pasta); });
    }
    void Sincronizar(const QString &caminho) override {
        Anotar([&] { FOperacoes.Sincronizar(caminho); });
    }

private:
    void Anotar(const std::function<void()> &chamada) {
        const bool comData = FDataGravada();
        const auto anotar = qScopeGuard([&] {
            FLinha->append(FOperacoes.Registro().back() +
                           (comData ? QStringLiteral(" com a data") : QString()));
        });
        chamada();
    }

    TLinhaDoTempo FLinha;
    std::function<bool()> FDataGravada;
    OperacoesDeArquivoComFalha FOperacoes;
};

// Whether the unzip command finds the archive whole.
bool ArquivoZipIntegro(const QString &arquivo) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), arquivo});
    return unzip.waitForFinished(60000) && unzip.exitStatus() == QProcess::NormalExit &&
           unzip.exitCode() == 0;
}

// A program with its data, whose back-ups go to "copia.bwumo" in the folder
// for archives through file operations that record every call and can fail
// one.
class BackupTest : public testing::Test {
protected:
    void Backup() { FPrograma.Backup(FArquivo, FOperacoes); }

    bool DataGravada() const {
        return FPrograma.Pasta().ReadFile(QStringLiteral("Wumo.ini")).contains("DataUltimoBackup=");
    }

    // Every file in the folder for archives, hidden ones too, with its content.
    std::map<QString, QByteArray> Arquivos() const {
        std::map<QString, QByteArray> arquivos;
        const QDir pasta(FPrograma.Fora());
        for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden))
            arquivos[nome] = ReadFileBytes(pasta.filePath(nome));
        return arquivos;
    }

    QStringList Caixas() const {
        QStringList caixas;
        for (const QString &passo : *FLinha)
            if (passo.startsWith(QStringLiteral("Caixa ")))
                caixas << passo;
        return caixas;
    }

    TLinhaDoTempo FLinha = std::make_shared<QStringList>();
    ProgramaComDados FPrograma{std::make_shared<CaixasNaLinha>(FLinha)};
    std::shared_ptr<OperacoesNaLinha> FOperacoes =
        std::make_shared<OperacoesNaLinha>(FLinha, [this] { return DataGravada(); });
    const QString FArquivo = FPrograma.Fora(QStringLiteral("copia.bwumo"));
};

TEST_F(BackupTest, TheArchiveReachesTheDiskBeforeItsNameAndItsNameBeforeTheBackUpIsDone) {
    Backup();

    const QString temporario =
        FOperacoes->ComFalha().Registro().value(0).mid(QStringLiteral("Sincronizar ").size());
    EXPECT_EQ(FPrograma.Fora(), QFileInfo(temporario).absolutePath());
    EXPECT_TRUE(QFileInfo(temporario).fileName().startsWith(QStringLiteral(".copia.bwumo.")))
        << temporario.toStdString();
    EXPECT_EQ((QStringList{QStringLiteral("Sincronizar ") + temporario,
                           QStringLiteral("Renomear %1 -> %2").arg(temporario, FArquivo),
                           QStringLiteral("Sincronizar ") + FPrograma.Fora(),
                           QStringLiteral("Caixa ") + kFinalizado}),
              *FLinha);
    EXPECT_EQ(true, DataGravada());
    EXPECT_EQ(true, ArquivoZipIntegro(FArquivo));
}

struct FalhaDeArquivo {
    const char *Nome;
    // The call that fails, counted from the back-up's first.
    int Chamada;
    // The failure comes before the archive takes the chosen name.
    bool AntesDoNome;
};

void PrintTo(const FalhaDeArquivo &falha, std::ostream *os) {
    *os << falha.Nome;
}

// A back-up over an older archive whose sync or rename fails with EIO.
class BackupQueFalha : public BackupTest, public testing::WithParamInterface<FalhaDeArquivo> {};

TEST_P(BackupQueFalha, ShowsTheFailureLeavesNoTemporaryAndRecordsNoBackUp) {
    WriteFileBytes(FArquivo, "arquivo antigo");
    FPrograma.Mensagens().QueueAnswer(rmSim);
    FOperacoes->ComFalha().Falhar(GetParam().Chamada, EIO);

    Backup();

    // Nothing more after the call that failed.
    const QStringList &registro = FOperacoes->ComFalha().Registro();
    ASSERT_EQ(GetParam().Chamada, registro.size());
    const QString tipo = FOperacoes->ComFalha().Chamadas().back();
    const QString caminho =
        registro.back().mid(tipo.size() + 1).section(QStringLiteral(" -> "), 0, 0);
    const QString falha = QStringLiteral("Falha provocada em %1 [%2]").arg(tipo, caminho);
    EXPECT_EQ((QStringList{QStringLiteral("Caixa ") + kSobrescrever,
                           QStringLiteral("Caixa ") + kFalha + falha}),
              Caixas());
    EXPECT_EQ(tmErro, FPrograma.Mensagens().Boxes().back().Tipo);
    EXPECT_EQ(
        QStringList{
            QStringLiteral("Falha ao realizar o backup. Mensagem de erro [%1].").arg(falha)},
        FPrograma.Logger().TextsAt(FakeLogger::lvError));
    EXPECT_EQ(
        QStringList{QStringLiteral("copia.bwumo")},
        QDir(FPrograma.Fora()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    if (GetParam().AntesDoNome)
        EXPECT_EQ(QByteArray("arquivo antigo"), ReadFileBytes(FArquivo));
    else
        EXPECT_EQ(true, ArquivoZipIntegro(FArquivo));
    EXPECT_EQ(false, DataGravada());
}

INSTANTIATE_TEST_SUITE_P(Backup, BackupQueFalha,
                         testing::Values(FalhaDeArquivo{"SyncOfTheArchive", 1, true},
                                         FalhaDeArquivo{"RenameToTheChosenName", 2, true},
                                         FalhaDeArquivo{"SyncOfTheFolder", 3, false}),
                         [](const testing::TestParamInfo<FalhaDeArquivo> &info) {
                             return std::string(info.param.Nome);
                         });

// A progress form that notes the hidden files of a folder each time the
// progress moves, as the archive is being written.
class ProgressoQueOlhaAPasta final : public FakeFormularioProgresso {
public:
    explicit ProgressoQueOlhaAPasta(QString pasta) : FPasta(std::move(pasta)) {}

    void SetProgresso(int percentual) override {
        for (const QString &nome : QDir(FPasta).entryList(QDir::Files | QDir::Hidden))
            if (nome.startsWith(QLatin1Char('.')))
                Ocultos.insert(nome);
        FakeFormularioProgresso::SetProgresso(percentual);
    }

    QSet<QString> Ocultos;

private:
    QString FPasta;
};

struct ArquivoNaPasta {
    const char *Nome;
    // Left behind by a back-up into "copia.bwumo" that died.
    bool Temporario;
};

// Hidden files beside "copia.bwumo": temporaries of that name in the shape
// they are made (QTemporaryFile puts six letters, libzip six digits or
// lower-case letters after that) and files a user may keep there.
const ArquivoNaPasta kArquivosNaPasta[] = {
    {".copia.bwumo.AbCdEf", true},
    {".copia.bwumo.AbCdEf.k3x9q0", true},
    {".copia.bwumo.zZyYxX.000000", true},
    // Another archive's name.
    {".outra.bwumo.AbCdEf", false},
    {".outra.bwumo.AbCdEf.k3x9q0", false},
    {".xcopia.bwumo.AbCdEf", false},
    // The name in another case.
    {".Copia.bwumo.AbCdEf", false},
    {".copia.BWUMO.AbCdEf", false},
    {".COPIA.BWUMO.AbCdEf.k3x9q0", false},
    // Suffixes shorter, longer or more.
    {".copia.bwumo.AbCdE", false},
    {".copia.bwumo.AbCdEfG", false},
    {".copia.bwumo.AbCdEf.k3x9q", false},
    {".copia.bwumo.AbCdEf.k3x9q0z", false},
    {".copia.bwumo.AbCdEf.k3x9q0.k3x9q0", false},
    {".copia.bwumo", false},
    // Characters neither puts there.
    {".copia.bwumo.Ab12Cd", false},
    {".copia.bwumo.AbCdEf.K3X9Q0", false},
    {".copia-bwumo.AbCdEf", false},
    // A final line break.
    {".copia.bwumo.AbCdEf\n", false},
    {".copia.bwumo.AbCdEf.k3x9q0\n", false},
    // Not hidden.
    {"copia.bwumo.AbCdEf", false},
    // Hidden files a user keeps beside the archives.
    {".minhas notas.bwumo.backup", false},
    {".fotos.BWUMO.antigo", false},
};

TEST_F(BackupTest, OnlyTheTemporariesOfTheChosenNameAreRemovedAndEveryOtherFileStaysAsItWas) {
    // The temporaries a back-up into this name really makes, as a back-up
    // killed while writing would leave them.
    ProgressoQueOlhaAPasta progresso(FPrograma.Fora());
    FPrograma.Backup(FArquivo, progresso);
    ASSERT_EQ(kFinalizado, FPrograma.UltimaCaixa());
    ASSERT_EQ(2, progresso.Ocultos.size())
        << QStringList(progresso.Ocultos.values()).join(QLatin1Char(' ')).toStdString();
    QSet<QString> temporarios = progresso.Ocultos;
    for (const ArquivoNaPasta &arquivo : kArquivosNaPasta)
        if (arquivo.Temporario)
            temporarios.insert(QString::fromUtf8(arquivo.Nome));
    for (const QString &nome : temporarios)
        WriteFileBytes(FPrograma.Fora(nome), "de um backup que morreu: " + nome.toUtf8());
    for (const ArquivoNaPasta &arquivo : kArquivosNaPasta)
        if (!arquivo.Temporario)
            WriteFileBytes(FPrograma.Fora(QString::fromUtf8(arquivo.Nome)),
                           QByteArray("do usuário: ") + arquivo.Nome);
    std::map<QString, QByteArray> esperados = Arquivos();
    for (const QString &nome : temporarios)
        esperados.erase(nome);

    FPrograma.Mensagens().QueueAnswer(rmSim);
    Backup();

    EXPECT_EQ(kFinalizado, FPrograma.UltimaCaixa());
    std::map<QString, QByteArray> depois = Arquivos();
    EXPECT_EQ(true, ArquivoZipIntegro(FArquivo));
    depois.erase(QStringLiteral("copia.bwumo"));
    esperados.erase(QStringLiteral("copia.bwumo"));
    EXPECT_EQ(esperados, depois);
}

} // namespace
