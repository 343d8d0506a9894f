#include <cerrno>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeLogger.h"
#include "Infra/TDadosSubstituidos.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "Infra/TTrocaDeRestauracao.h"
#include "OperacoesDeArquivoComFalha.h"
#include "ProgramaDoUsuario.h"
#include "TestFiles.h"

namespace {

const QString kFinalizado =
    QStringLiteral("Processo de restauração da cópia de segurança finalizado!");
const QString kAnterioresNoLugar = QStringLiteral("\n\nOs dados anteriores continuam no lugar.");

QString Diario(const QString &pasta) {
    return QDir(pasta).filePath(QStringLiteral(".wumo-restauracao.json"));
}

QJsonObject LerDiario(const QString &pasta) {
    return QJsonDocument::fromJson(ReadFileBytes(Diario(pasta))).object();
}

void GravarDiario(const QString &pasta, const QJsonObject &diario) {
    WriteFileBytes(Diario(pasta), QJsonDocument(diario).toJson());
}

// The staging folders and the journal a restore left in pasta.
QStringList RestosDaRestauracao(const QString &pasta) {
    return QDir(pasta).entryList({QStringLiteral(".wumo-restauracao*")},
                                 QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Every entry below pasta, never through a link: files with their hash,
// folders as "<pasta>", links with their target.
TTree Arvore(const QString &pasta) {
    TTree arvore;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo &info = it.fileInfo();
        arvore[QDir(pasta).relativeFilePath(caminho)] =
            info.isSymLink() ? QStringLiteral("-> ") + info.symLinkTarget()
            : info.isDir()   ? QStringLiteral("<pasta>")
                             : HashDoArquivo(caminho);
    }
    return arvore;
}

// A restore run as the program runs it, killed just before its Nth rename.
// Answers the step of the journal on disk (-2 without one), or -3 when the
// restore was not killed: it made fewer renames.
int RestauracaoMortaNaRenomeacao(const QString &pasta, const QString &arquivo, int renomeacao) {
    QProcess probe;
    probe.start(QStringLiteral(RESTORE_KILL_PROBE), {pasta, arquivo, QString::number(renomeacao)});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::CrashExit)
        return -3;
    if (!QFile::exists(Diario(pasta)))
        return -2;
    return LerDiario(pasta).value(QStringLiteral("passo")).toInt(-2);
}

// Where a restore stands once the journal records a step: the renames of
// the journal's writes and of the swap's moves alternate (the database has
// no SQLite journal beside it, so step 1 is never recorded), so it is
// killed just before the rename that follows the record. Answers the step
// on disk.
int RestauracaoMortaNoPasso(const QString &pasta, const QString &arquivo, int passo) {
    return RestauracaoMortaNaRenomeacao(pasta, arquivo,
                                        passo < 0 ? 2 : passo == 0 ? 3 : 2 * passo + 1);
}

// A copy of the user's program folder in a folder of its own, whose trash
// is the one the restores there use.
struct CopiaDoPrograma {
    QTemporaryDir Raiz;
    QString Pasta = Raiz.filePath(QStringLiteral("Wumo"));
    QString Lixeira = Raiz.filePath(QStringLiteral("xdg/Trash/files"));
};

class RestoreRecoveryTest : public FailedRestoreTest {
protected:
    // comLixeira false: the trash's folders cannot be made.
    std::unique_ptr<CopiaDoPrograma> Copiar(bool comLixeira = true) const {
        auto copia = std::make_unique<CopiaDoPrograma>();
        CopyTree(FPasta.Path(), copia->Pasta);
        if (!comLixeira)
            WriteFileBytes(copia->Raiz.filePath(QStringLiteral("xdg")), "não é uma pasta");
        qputenv("XDG_DATA_HOME", copia->Raiz.filePath(QStringLiteral("xdg")).toUtf8());
        return copia;
    }

    // The hashes of the files of the user's data before the restore.
    QStringList ArquivosDoUsuario() const {
        QStringList arquivos;
        for (const auto &[caminho, hash] : FAnteriores)
            if (hash != QStringLiteral("<pasta>"))
                arquivos << hash;
        return arquivos;
    }
};

enum class TCopiaPreparada { Presente, Parcial, Ausente };
enum class TAlteracao {
    Nenhuma,
    PreparacaoFora,
    PastaDoPrograma,
    AnteriorLigadoFora,
    PastaCopiada,
    DiarioSemIdentidades
};
enum class TDesfecho { Anteriores, Restaurados, RecusaDeOutrasPastas, RecusaQueNaoConfere };

struct EstadoDoDiario {
    const char *Nome;
    // The journal's step; 6 is the undone swap of step 0, resolved.
    int Passo;
    // What is left of the archive's staged copy, wherever the moves put it:
    // partial lacks the evaluations folder, absent the database too.
    TCopiaPreparada Copia;
    TAlteracao Alteracao;
    TDesfecho Desfecho;
};

void PrintTo(const EstadoDoDiario &estado, std::ostream *os) {
    *os << estado.Nome;
}

// A start over a restore's journal and its staging folder, left as a kill
// or a power cut leaves them, or changed into what no restore of this
// program folder leaves: no file of the user's data is ever gone (it is in
// place, put aside or in the trash), nothing outside the program's places
// changes, and a start either opens on the data the files prove, with no
// trace of the restore left, or is refused with the journal named, touching
// nothing.
class StartOverARestoreJournal : public RestoreRecoveryTest,
                                 public testing::WithParamInterface<EstadoDoDiario> {};

TEST_P(StartOverARestoreJournal, LosesNoFileTouchesNothingElseAndOpensOnlyOnProvenData) {
    const EstadoDoDiario &estado = GetParam();
    const auto copia = Copiar();
    const QString pasta = copia->Pasta;
    // A folder of the user's outside the program's places.
    const QString documentos = copia->Raiz.filePath(QStringLiteral("Documentos"));
    ASSERT_TRUE(QDir().mkpath(documentos + QStringLiteral("/fotos")));
    WriteFileBytes(documentos + QStringLiteral("/carta.txt"), "uma carta");
    WriteFileBytes(documentos + QStringLiteral("/fotos/praia.jpg"), "uma foto");

    const int parada = estado.Passo == 6 ? 0 : estado.Passo;
    ASSERT_EQ(parada, RestauracaoMortaNoPasso(pasta, FArquivo, parada));
    QJsonObject diario = LerDiario(pasta);
    const QString preparacao = diario.value(QStringLiteral("preparacaoDoBanco")).toString();
    ASSERT_TRUE(QFileInfo(preparacao).isDir());

    if (estado.Passo == 6) {
        // Step 0 undone leaves the same files: nothing live had moved.
        diario.insert(QStringLiteral("passo"), 6);
        GravarDiario(pasta, diario);
    }
    // Each staged item is in its live place once its move is recorded.
    const auto removerCopia = [&](int movimento, const QString &nome) {
        const QString caminho =
            QDir(estado.Passo >= movimento && estado.Passo < 6 ? pasta : preparacao).filePath(nome);
        ASSERT_TRUE(QFileInfo(caminho).isDir() ? QDir(caminho).removeRecursively()
                                               : QFile::remove(caminho))
            << caminho.toStdString();
    };
    if (estado.Copia != TCopiaPreparada::Presente)
        removerCopia(5, QStringLiteral("Avaliacoes"));
    if (estado.Copia == TCopiaPreparada::Ausente)
        removerCopia(4, QStringLiteral("Wumo.dat"));

    QString iniciada = pasta;
    switch (estado.Alteracao) {
    case TAlteracao::Nenhuma:
        break;
    case TAlteracao::PreparacaoFora:
    case TAlteracao::PastaDoPrograma: {
        const QString outra = estado.Alteracao == TAlteracao::PreparacaoFora ? documentos : pasta;
        diario.insert(QStringLiteral("preparacaoDoBanco"), outra);
        diario.insert(QStringLiteral("preparacaoDaPasta"), outra);
        GravarDiario(pasta, diario);
        break;
    }
    case TAlteracao::AnteriorLigadoFora: {
        const QString anterior = preparacao + QStringLiteral("/anterior");
        ASSERT_TRUE(QDir(anterior).removeRecursively());
        ASSERT_TRUE(QFile::link(documentos, anterior));
        break;
    }
    case TAlteracao::PastaCopiada:
        iniciada = copia->Raiz.filePath(QStringLiteral("Copia"));
        CopyTree(pasta, iniciada);
        break;
    case TAlteracao::DiarioSemIdentidades:
        diario.remove(QStringLiteral("identidades"));
        GravarDiario(pasta, diario);
        break;
    }
    const TTree documentosAntes = Arvore(documentos);
    const TTree originalAntes = Arvore(pasta);
    const TTree iniciadaAntes = Arvore(iniciada);

    std::optional<Execucao> inicio;
    QString recusa;
    try {
        inicio.emplace(iniciada);
    } catch (const std::exception &e) {
        recusa = QString::fromUtf8(e.what());
    }

    QStringList guardados = HashesDosArquivos(iniciada) + HashesDosArquivos(copia->Lixeira);
    for (const QString &arquivo : ArquivosDoUsuario())
        EXPECT_TRUE(guardados.contains(arquivo)) << arquivo.toStdString();
    EXPECT_EQ(documentosAntes, Arvore(documentos));
    if (iniciada != pasta) {
        EXPECT_EQ(originalAntes, Arvore(pasta));
    }

    const auto recusada = [&](const QString &inicioDaMensagem) {
        EXPECT_FALSE(inicio.has_value());
        EXPECT_TRUE(recusa.startsWith(inicioDaMensagem.arg(Diario(iniciada))))
            << recusa.toStdString();
        EXPECT_EQ(iniciadaAntes, Arvore(iniciada));
    };
    switch (estado.Desfecho) {
    case TDesfecho::RecusaDeOutrasPastas:
        recusada(QStringLiteral("O diário de restauração [%1] registra uma restauração de "
                                "outras pastas"));
        break;
    case TDesfecho::RecusaQueNaoConfere:
        recusada(QStringLiteral("A restauração interrompida registrada em [%1] não pode ser "
                                "desfeita nem concluída"));
        EXPECT_TRUE(recusa.contains(QStringLiteral("Os dados anteriores estão em [%1]")
                                        .arg(preparacao + QStringLiteral("/anterior/Wumo.dat"))))
            << recusa.toStdString();
        break;
    case TDesfecho::Anteriores:
    case TDesfecho::Restaurados:
        ASSERT_TRUE(inicio.has_value()) << recusa.toStdString();
        EXPECT_EQ(estado.Desfecho == TDesfecho::Anteriores ? FAnteriores : FRestaurados,
                  Dados(iniciada));
        EXPECT_EQ(QStringList(), FolhasAusentes(iniciada));
        EXPECT_EQ(QStringList(), RestosDaRestauracao(iniciada));
        break;
    }

    if (estado.Alteracao == TAlteracao::PastaCopiada) {
        // The original folder starts on its own journal.
        inicio.reset();
        ASSERT_NO_THROW(inicio.emplace(pasta));
        EXPECT_EQ(FAnteriores, Dados(pasta));
    }
}

using enum TCopiaPreparada;
using enum TAlteracao;
using enum TDesfecho;

INSTANTIATE_TEST_SUITE_P(
    Restore, StartOverARestoreJournal,
    testing::Values(
        // Extracting: nothing live moved.
        EstadoDoDiario{"ExtractingWhole", -1, Presente, Nenhuma, Anteriores},
        EstadoDoDiario{"ExtractingWithoutTheFolder", -1, Parcial, Nenhuma, Anteriores},
        EstadoDoDiario{"ExtractingNothing", -1, Ausente, Nenhuma, Anteriores},
        // Staged: nothing live moved yet.
        EstadoDoDiario{"StagedWhole", 0, Presente, Nenhuma, Anteriores},
        EstadoDoDiario{"StagedWithoutTheFolder", 0, Parcial, Nenhuma, Anteriores},
        EstadoDoDiario{"StagedCopyLost", 0, Ausente, Nenhuma, Anteriores},
        // The database aside.
        EstadoDoDiario{"DatabaseAside", 2, Presente, Nenhuma, Anteriores},
        EstadoDoDiario{"DatabaseAsideFolderLost", 2, Parcial, Nenhuma, RecusaQueNaoConfere},
        EstadoDoDiario{"DatabaseAsideCopyLost", 2, Ausente, Nenhuma, RecusaQueNaoConfere},
        // The evaluations folder aside too.
        EstadoDoDiario{"BothAside", 3, Presente, Nenhuma, Anteriores},
        EstadoDoDiario{"BothAsideFolderLost", 3, Parcial, Nenhuma, RecusaQueNaoConfere},
        EstadoDoDiario{"BothAsideCopyLost", 3, Ausente, Nenhuma, RecusaQueNaoConfere},
        // The archive's database in.
        EstadoDoDiario{"DatabaseIn", 4, Presente, Nenhuma, Anteriores},
        EstadoDoDiario{"DatabaseInFolderLost", 4, Parcial, Nenhuma, RecusaQueNaoConfere},
        EstadoDoDiario{"DatabaseInCopyLost", 4, Ausente, Nenhuma, RecusaQueNaoConfere},
        // Swapped, the replaced data not yet put away.
        EstadoDoDiario{"Swapped", 5, Presente, Nenhuma, Restaurados},
        EstadoDoDiario{"SwappedFolderLost", 5, Parcial, Nenhuma, RecusaQueNaoConfere},
        EstadoDoDiario{"SwappedCopyLost", 5, Ausente, Nenhuma, RecusaQueNaoConfere},
        // Undone and resolved, the staging folder not yet discarded.
        EstadoDoDiario{"Resolved", 6, Presente, Nenhuma, Anteriores},
        EstadoDoDiario{"ResolvedWithoutTheFolder", 6, Parcial, Nenhuma, Anteriores},
        EstadoDoDiario{"ResolvedWithoutTheCopy", 6, Ausente, Nenhuma, Anteriores},
        // Journals that name places not of this program folder's.
        EstadoDoDiario{"StagingOutside", 0, Presente, PreparacaoFora, RecusaDeOutrasPastas},
        EstadoDoDiario{"ResolvedStagingOutside", 6, Presente, PreparacaoFora, RecusaDeOutrasPastas},
        EstadoDoDiario{"ProgramFolderAsStaging", 0, Presente, PastaDoPrograma,
                       RecusaDeOutrasPastas},
        EstadoDoDiario{"ResolvedProgramFolderAsStaging", 6, Presente, PastaDoPrograma,
                       RecusaDeOutrasPastas},
        EstadoDoDiario{"CopiedProgramFolder", 2, Presente, PastaCopiada, RecusaDeOutrasPastas},
        // A link in the staging folder is never followed.
        EstadoDoDiario{"AnteriorLinkedOutside", 6, Presente, AnteriorLigadoFora, Anteriores},
        // A journal of an earlier version proves the moves aside only.
        EstadoDoDiario{"EarlierJournalDatabaseAside", 2, Presente, DiarioSemIdentidades,
                       Anteriores},
        EstadoDoDiario{"EarlierJournalDatabaseIn", 4, Presente, DiarioSemIdentidades,
                       RecusaQueNaoConfere}),
    [](const testing::TestParamInfo<EstadoDoDiario> &info) {
        return std::string(info.param.Nome);
    });

// Through the file operations: every staged file and folder, and the
// folders that received them, are synced before the first rename of the
// live data, and the folders the moves changed before the replaced data is
// put away; a sync that fails before the live data moves fails the restore
// with the data of before in place and nothing live moved.
TEST_F(RestoreRecoveryTest, EachChangeIsSyncedBeforeItIsReliedOnAndAFailedSyncKeepsTheOldData) {
    // Answers the index of the first move of the live data in the record.
    const auto primeiraMovida = [](const QStringList &registro, const QString &pasta) {
        for (const QString &vivo : {QStringLiteral("Wumo.dat"), QStringLiteral("Avaliacoes")}) {
            const QString inicio = QStringLiteral("Renomear %1/%2").arg(pasta, vivo);
            for (int i = 0; i < registro.size(); ++i)
                if (registro[i].startsWith(inicio))
                    return i;
        }
        return -1;
    };

    // Without a trash, the replaced data goes through the file operations.
    const auto copia = Copiar(false);
    const auto operacoes = std::make_shared<OperacoesDeArquivoComFalha>();
    {
        Execucao programa(copia->Pasta);
        programa.Restaurar(FArquivo, {}, operacoes);
        ASSERT_TRUE(programa.UltimaCaixa().startsWith(kFinalizado));
    }
    const QStringList registro = operacoes->Registro();
    const int primeira = primeiraMovida(registro, copia->Pasta);
    ASSERT_LE(0, primeira) << registro.join(QLatin1Char('\n')).toStdString();
    // "Renomear <live> -> <staging>/anterior/<name>"
    const QString preparacao =
        QFileInfo(QFileInfo(registro[primeira].section(QStringLiteral(" -> "), 1)).path()).path();
    QStringList sincronizados{preparacao + QStringLiteral("/Wumo.dat"),
                              preparacao + QStringLiteral("/Avaliacoes"), preparacao, copia->Pasta};
    for (const auto &[caminho, hash] : FRestaurados)
        if (caminho.startsWith(QStringLiteral("Avaliacoes/")))
            sincronizados << preparacao + QLatin1Char('/') + caminho;
    for (const QString &caminho : sincronizados) {
        const qsizetype sincronizacao = registro.indexOf(QStringLiteral("Sincronizar ") + caminho);
        EXPECT_LE(0, sincronizacao) << caminho.toStdString();
        EXPECT_GT(primeira, sincronizacao) << caminho.toStdString();
    }
    const qsizetype ultimaMovida = registro.indexOf(
        QStringLiteral("Renomear %1/Avaliacoes -> %2/Avaliacoes").arg(preparacao, copia->Pasta));
    ASSERT_LE(0, ultimaMovida);
    qsizetype guardada = ultimaMovida;
    while (guardada < registro.size() &&
           !registro[guardada].startsWith(QStringLiteral("Renomear %1/anterior/").arg(preparacao)))
        ++guardada;
    ASSERT_LT(guardada, registro.size());
    const QStringList depoisDasMovidas = registro.mid(ultimaMovida, guardada - ultimaMovida);
    for (const QString &pasta :
         {copia->Pasta, preparacao, preparacao + QStringLiteral("/anterior")})
        EXPECT_TRUE(depoisDasMovidas.contains(QStringLiteral("Sincronizar ") + pasta))
            << pasta.toStdString();

    int falhas = 0;
    for (int i = 0; i < primeira; ++i) {
        if (!registro[i].startsWith(QStringLiteral("Sincronizar ")))
            continue;
        SCOPED_TRACE(registro[i].toStdString());
        ++falhas;
        const auto outra = Copiar();
        const auto comFalha = std::make_shared<OperacoesDeArquivoComFalha>();
        comFalha->Falhar(i + 1, EIO);
        Execucao programa(outra->Pasta);
        programa.Restaurar(FArquivo, {}, comFalha);
        EXPECT_TRUE(programa.UltimaCaixa().endsWith(kAnterioresNoLugar))
            << programa.UltimaCaixa().toStdString();
        EXPECT_FALSE(programa.Encerrado());
        EXPECT_EQ(FAnteriores, Dados(outra->Pasta));
        EXPECT_EQ(-1, primeiraMovida(comFalha->Registro(), outra->Pasta));
    }
    EXPECT_LE(sincronizados.size(), falhas);
}

// A disk that comes back after a reboot under another device number, or
// that also numbers its files anew (FAT): the journal's numbers no longer
// match what lstat gives. Rewritten here, as the journal of a disk seen
// before the remount would hold them.
struct Remontagem {
    const char *Nome;
    bool InodesNovos;
};

void PrintTo(const Remontagem &remontagem, std::ostream *os) {
    *os << remontagem.Nome;
}

void Renumerar(const QString &pasta, bool inodesNovos) {
    QJsonObject diario = LerDiario(pasta);
    if (!diario.contains(QStringLiteral("identidades")))
        return;
    QJsonObject identidades = diario.value(QStringLiteral("identidades")).toObject();
    for (const QString &chave : identidades.keys()) {
        if (!identidades.value(chave).isObject())
            continue;
        QJsonObject identidade = identidades.value(chave).toObject();
        const auto outro = [&](const QString &campo) {
            identidade.insert(campo, QString::number(
                                         identidade.value(campo).toString().toULongLong() + 1000003));
        };
        outro(QStringLiteral("dispositivo"));
        if (inodesNovos)
            outro(QStringLiteral("inode"));
        identidades.insert(chave, identidade);
    }
    diario.insert(QStringLiteral("identidades"), identidades);
    GravarDiario(pasta, diario);
}

// The start's outcome: the data it opened on, or its refusal.
struct Desfecho {
    std::optional<TTree> Dados;
    QString Recusa;
};

class StartAfterARemount : public RestoreRecoveryTest,
                           public testing::WithParamInterface<Remontagem> {
protected:
    Desfecho Iniciar(const QString &pasta) const {
        try {
            const Execucao inicio(pasta);
            return {::Dados(pasta), {}};
        } catch (const std::exception &e) {
            return {std::nullopt, QString::fromUtf8(e.what())};
        }
    }
};

// A restore killed before each of its renames, then a start on a disk that
// came back renumbered: no file of the user's data is lost; with only the
// device number changed the start ends as it would on the same disk; with
// the files numbered anew, a journal at step 0 or below opens on the data
// from before; and no refusal says that something is missing from a place
// that holds it.
TEST_P(StartAfterARemount, LosesNothingAndNeverSaysThatWhatIsThereIsMissing) {
    const Remontagem &remontagem = GetParam();
    const QRegularExpression ausente(
        QStringLiteral("não está (?:mais )?em \\[([^\\]]+)\\](?: nem em \\[([^\\]]+)\\])?"));
    int vistos = 0;
    for (int renomeacao = 2;; ++renomeacao) {
        SCOPED_TRACE(renomeacao);
        // The same kill on the same disk, for the outcome to match; run
        // first, as each copy's trash is the one its restores use.
        std::unique_ptr<CopiaDoPrograma> igual;
        std::optional<Desfecho> noMesmoDisco;
        if (!remontagem.InodesNovos) {
            igual = Copiar();
            if (RestauracaoMortaNaRenomeacao(igual->Pasta, FArquivo, renomeacao) >= -1)
                noMesmoDisco = Iniciar(igual->Pasta);
        }
        const auto copia = Copiar();
        const int passo = RestauracaoMortaNaRenomeacao(copia->Pasta, FArquivo, renomeacao);
        if (passo == -3)
            break;
        SCOPED_TRACE(passo);
        ++vistos;
        if (passo == -2)
            continue;
        Renumerar(copia->Pasta, remontagem.InodesNovos);

        const Desfecho desfecho = Iniciar(copia->Pasta);

        const QStringList guardados =
            HashesDosArquivos(copia->Pasta) + HashesDosArquivos(copia->Lixeira);
        for (const QString &arquivo : ArquivosDoUsuario())
            EXPECT_TRUE(guardados.contains(arquivo)) << arquivo.toStdString();
        for (const QRegularExpressionMatch &lugares : ausente.globalMatch(desfecho.Recusa))
            for (int i = 1; i <= lugares.lastCapturedIndex(); ++i)
                EXPECT_FALSE(QFileInfo::exists(lugares.captured(i)))
                    << desfecho.Recusa.toStdString();
        if (noMesmoDisco) {
            EXPECT_EQ(noMesmoDisco->Dados, desfecho.Dados) << desfecho.Recusa.toStdString();
            EXPECT_EQ(noMesmoDisco->Recusa.isEmpty(), desfecho.Recusa.isEmpty());
        } else if (passo <= 0) {
            EXPECT_EQ(FAnteriores, desfecho.Dados) << desfecho.Recusa.toStdString();
            EXPECT_EQ(QStringList(), RestosDaRestauracao(copia->Pasta));
        }
    }
    // The kills reached past the swap.
    EXPECT_LE(10, vistos);
}

INSTANTIATE_TEST_SUITE_P(Restore, StartAfterARemount,
                         testing::Values(Remontagem{"AnotherDevice", false},
                                         Remontagem{"AnotherDeviceAndInodes", true}),
                         [](const testing::TestParamInfo<Remontagem> &info) {
                             return std::string(info.param.Nome);
                         });

// A move between two folders in a record of the file operations, with the
// first syncs after it of its destination's folder and of its source's.
struct MovimentoRegistrado {
    qsizetype Indice;
    QString Origem;
    QString Destino;
    qsizetype NoDestino;
    qsizetype NaOrigem;
};

QString Pai(const QString &caminho) {
    return QFileInfo(caminho).path();
}

// The moves between two folders in registro, each checked to be followed by
// the sync of its destination's folder and then by that of its source's, so
// that a power cut never leaves the item in neither.
std::vector<MovimentoRegistrado> MovimentosSincronizados(const QStringList &registro) {
    const QRegularExpression renomeacao(QStringLiteral("^Renomear (.+) -> (.+)$"));
    std::vector<MovimentoRegistrado> movimentos;
    for (qsizetype i = 0; i < registro.size(); ++i) {
        const QRegularExpressionMatch movido = renomeacao.match(registro[i]);
        if (!movido.hasMatch() || Pai(movido.captured(1)) == Pai(movido.captured(2)))
            continue;
        const QString origem = Pai(movido.captured(1));
        const QString destino = Pai(movido.captured(2));
        const MovimentoRegistrado movimento{
            i, movido.captured(1), movido.captured(2),
            registro.indexOf(QStringLiteral("Sincronizar ") + destino, i),
            registro.indexOf(QStringLiteral("Sincronizar ") + origem, i)};
        EXPECT_LT(i, movimento.NoDestino) << registro[i].toStdString();
        EXPECT_LT(movimento.NoDestino, movimento.NaOrigem) << registro[i].toStdString();
        movimentos.push_back(movimento);
    }
    return movimentos;
}

// What a folder names, each name with its inode.
using TListagem = std::map<QString, ino_t>;

ino_t Inode(const QString &caminho) {
    struct stat info {};
    return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0 ? info.st_ino : 0;
}

TListagem Listagem(const QString &pasta) {
    TListagem listagem;
    for (const QString &nome : QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot))
        listagem[nome] = Inode(QDir(pasta).filePath(nome));
    return listagem;
}

// The system's file operations, noting after each sync of a folder what the
// folder then names: all that a power cut after that call leaves of it on a
// file system that keeps a folder's changes only once the folder is synced.
class OperacoesQueListam final : public IOperacoesDeArquivo {
public:
    void Renomear(const QString &de, const QString &para) override { FReal.Renomear(de, para); }
    void Remover(const QString &arquivo) override { FReal.Remover(arquivo); }
    void Gravar(const QString &arquivo, const QByteArray &conteudo) override {
        FReal.Gravar(arquivo, conteudo);
    }
    void CriarPasta(const QString &pasta) override { FReal.CriarPasta(pasta); }
    void RemoverPasta(const QString &pasta) override { FReal.RemoverPasta(pasta); }
    void Sincronizar(const QString &caminho) override {
        FReal.Sincronizar(caminho);
        if (QFileInfo(caminho).isDir())
            Sincronizadas.emplace_back(Inode(caminho), Listagem(caminho));
    }

    // Each folder synced, by its inode, with what it named then, in order.
    std::vector<std::pair<ino_t, TListagem>> Sincronizadas;

private:
    TOperacoesDeArquivo FReal;
};

// Through the file operations, with a trash and without one: each move of
// the replaced data is synced where it lands (the trash's folders, its note
// written and synced before the move; or the dated folder, whose name is
// synced as soon as it is made) and then in "anterior", all before
// "anterior" and the staging folder are removed; every move of the restore
// syncs its destination's folder before its source's.
class PutAwayOfTheReplacedData : public RestoreRecoveryTest,
                                 public testing::WithParamInterface<bool> {
protected:
    void CortarDepoisDeCadaSincronizacao(bool comLixeira, bool lixeiraExistente) const;
};

TEST_P(PutAwayOfTheReplacedData, IsSyncedWhereItLandsThenWhereItLeftBeforeTheStagingFolderGoes) {
    const bool comLixeira = GetParam();
    const auto copia = Copiar(comLixeira);
    const auto operacoes = std::make_shared<OperacoesDeArquivoComFalha>();
    {
        Execucao programa(copia->Pasta);
        programa.Restaurar(FArquivo, {}, operacoes);
        ASSERT_TRUE(programa.UltimaCaixa().startsWith(kFinalizado));
    }
    const QStringList registro = operacoes->Registro();
    SCOPED_TRACE(registro.join(QLatin1Char('\n')).toStdString());
    const auto chamada = [&](const QString &tipo, const QString &caminho, qsizetype de) {
        return registro.indexOf(tipo + QLatin1Char(' ') + caminho, de);
    };
    const QString informacoes = Pai(copia->Lixeira) + QStringLiteral("/info");

    int guardados = 0;
    for (const MovimentoRegistrado &movimento : MovimentosSincronizados(registro)) {
        const QString anterior = Pai(movimento.Origem);
        if (!anterior.endsWith(QStringLiteral("/anterior")))
            continue;
        SCOPED_TRACE(registro[movimento.Indice].toStdString());
        ++guardados;
        EXPECT_LT(movimento.NaOrigem, chamada(QStringLiteral("RemoverPasta"), anterior, 0));
        EXPECT_LT(movimento.NaOrigem, chamada(QStringLiteral("RemoverPasta"), Pai(anterior), 0));
        if (comLixeira) {
            EXPECT_EQ(copia->Lixeira, Pai(movimento.Destino));
            const QString nota = QStringLiteral("%1/%2.trashinfo")
                                     .arg(informacoes, QFileInfo(movimento.Destino).fileName());
            const qsizetype gravada = chamada(QStringLiteral("Gravar"), nota, 0);
            EXPECT_LE(0, gravada);
            EXPECT_LT(gravada, chamada(QStringLiteral("Sincronizar"), nota, gravada));
            EXPECT_GT(movimento.Indice, chamada(QStringLiteral("Sincronizar"), nota, gravada));
            const qsizetype lixeira =
                chamada(QStringLiteral("Sincronizar"), informacoes, movimento.Indice);
            EXPECT_LT(movimento.Indice, lixeira);
            EXPECT_GT(movimento.NaOrigem, lixeira);
        } else {
            const qsizetype criada =
                chamada(QStringLiteral("CriarPasta"), Pai(movimento.Destino), 0);
            EXPECT_LE(0, criada);
            EXPECT_GT(movimento.Indice, criada);
            EXPECT_EQ(QStringLiteral("Sincronizar ") + copia->Pasta, registro.value(criada + 1));
        }
    }
    EXPECT_EQ(2, guardados);
}

// A power cut after any call of a restore's file operations, with a trash
// (there before the restore, as on the user's desktop, or made by it, as on
// a new account) and without one, on a file system that keeps a folder's
// changes only once the folder is synced: every file of the data from
// before is still named in a folder that the folders on disk reach from the
// program folder's parent.
TEST_P(PutAwayOfTheReplacedData, LosesNoFileOfTheDataFromBeforeToAPowerCutAfterAnyCall) {
    const bool comLixeira = GetParam();
    for (const bool lixeiraExistente : {true, false}) {
        if (!comLixeira && !lixeiraExistente)
            continue;
        SCOPED_TRACE(lixeiraExistente ? "trash there before" : "trash made by the restore");
        CortarDepoisDeCadaSincronizacao(comLixeira, lixeiraExistente);
    }
}

void PutAwayOfTheReplacedData::CortarDepoisDeCadaSincronizacao(bool comLixeira,
                                                               bool lixeiraExistente) const {
    const auto copia = Copiar(comLixeira);
    if (comLixeira && lixeiraExistente) {
        ASSERT_TRUE(QDir().mkpath(copia->Lixeira));
        ASSERT_TRUE(QDir().mkpath(Pai(copia->Lixeira) + QStringLiteral("/info")));
    }
    const QString raiz = copia->Raiz.path();
    // What each folder names on disk before the restore.
    std::map<ino_t, TListagem> noDisco{{Inode(raiz), Listagem(raiz)}};
    QDirIterator pastas(raiz, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (pastas.hasNext()) {
        const QString pasta = pastas.next();
        noDisco[Inode(pasta)] = Listagem(pasta);
    }
    std::map<ino_t, QString> anteriores;
    for (const auto &[caminho, hash] : FAnteriores)
        if (hash != QStringLiteral("<pasta>"))
            anteriores[Inode(QDir(copia->Pasta).filePath(caminho))] = caminho;

    const auto operacoes = std::make_shared<OperacoesQueListam>();
    {
        Execucao programa(copia->Pasta);
        programa.Restaurar(FArquivo, {}, operacoes);
        ASSERT_TRUE(programa.UltimaCaixa().startsWith(kFinalizado));
    }

    // Between two syncs of folders, what a cut leaves stays the same.
    for (std::size_t corte = 0; corte < operacoes->Sincronizadas.size(); ++corte) {
        noDisco[operacoes->Sincronizadas[corte].first] = operacoes->Sincronizadas[corte].second;
        std::set<ino_t> alcancados{Inode(raiz)};
        for (std::vector<ino_t> pendentes{Inode(raiz)}; !pendentes.empty();) {
            const auto pasta = noDisco.find(pendentes.back());
            pendentes.pop_back();
            if (pasta == noDisco.end())
                continue;
            for (const auto &[nome, inode] : pasta->second)
                if (alcancados.insert(inode).second)
                    pendentes.push_back(inode);
        }
        QStringList perdidos;
        for (const auto &[inode, caminho] : anteriores)
            if (!alcancados.contains(inode))
                perdidos << caminho;
        EXPECT_EQ(QStringList(), perdidos) << "cut after the folder sync " << corte + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Restore, PutAwayOfTheReplacedData, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "WithATrash" : "WithoutATrash");
                         });

struct PreparacaoOrfa {
    const char *Nome;
    // Beside "anterior", a file that nothing proves to be the archive's: the
    // whole staging folder is then put away.
    bool ComOutroArquivo;
    bool ComLixeira;
};

void PrintTo(const PreparacaoOrfa &preparacao, std::ostream *os) {
    *os << preparacao.Nome;
}

// A staging folder that no journal names, discarded through the file
// operations: what "anterior" holds goes to the dated folder, and what is
// left, in its staging folder, to the trash or the dated folder, each move
// synced where it lands and then where it left before a folder it emptied
// is removed.
class DiscardOfAnOrphanStagingFolder : public RestoreRecoveryTest,
                                       public testing::WithParamInterface<PreparacaoOrfa> {};

TEST_P(DiscardOfAnOrphanStagingFolder, SyncsEachMoveBeforeTheFoldersItEmptiedGo) {
    const PreparacaoOrfa &caso = GetParam();
    const auto copia = Copiar(caso.ComLixeira);
    const QString preparacao = copia->Pasta + QStringLiteral("/.wumo-restauracao-Ab12Cd");
    const QString anterior = preparacao + QStringLiteral("/anterior");
    CopyTree(copia->Pasta + QStringLiteral("/Avaliacoes"),
             anterior + QStringLiteral("/Avaliacoes"));
    ASSERT_TRUE(QFile::copy(copia->Pasta + QStringLiteral("/Wumo.dat"),
                            anterior + QStringLiteral("/Wumo.dat")));
    if (caso.ComOutroArquivo)
        WriteFileBytes(preparacao + QStringLiteral("/Wumo.dat"), "de onde?");
    const QStringList guardar = HashesDosArquivos(preparacao);

    FakeLogger logger;
    OperacoesDeArquivoComFalha operacoes;
    TDadosSubstituidos substituidos(copia->Pasta, logger, operacoes);
    TTrocaDeRestauracao::Descartar(preparacao, substituidos, logger);

    const QStringList &registro = operacoes.Registro();
    SCOPED_TRACE(registro.join(QLatin1Char('\n')).toStdString());
    EXPECT_FALSE(QFileInfo::exists(preparacao));
    const QStringList guardados =
        HashesDosArquivos(substituidos.Pasta()) + HashesDosArquivos(copia->Lixeira);
    for (const QString &arquivo : guardar)
        EXPECT_TRUE(guardados.contains(arquivo)) << arquivo.toStdString();
    const qsizetype semAnterior = registro.indexOf(QStringLiteral("RemoverPasta ") + anterior);
    const qsizetype semPreparacao = registro.indexOf(QStringLiteral("RemoverPasta ") + preparacao);
    EXPECT_LE(0, semAnterior);
    const std::vector<MovimentoRegistrado> movimentos = MovimentosSincronizados(registro);
    ASSERT_EQ(caso.ComOutroArquivo ? 3U : 2U, movimentos.size());
    for (const MovimentoRegistrado &movimento : movimentos) {
        SCOPED_TRACE(registro[movimento.Indice].toStdString());
        if (movimento.Origem == preparacao) {
            EXPECT_EQ(caso.ComLixeira ? copia->Lixeira : substituidos.Pasta(),
                      Pai(movimento.Destino));
            continue;
        }
        EXPECT_EQ(substituidos.Pasta(), Pai(movimento.Destino));
        EXPECT_LT(movimento.NaOrigem, semAnterior);
        if (!caso.ComOutroArquivo) {
            EXPECT_LT(movimento.NaOrigem, semPreparacao);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Restore, DiscardOfAnOrphanStagingFolder,
                         testing::Values(PreparacaoOrfa{"OnlyTheDataFromBefore", false, true},
                                         PreparacaoOrfa{"WithAnUnprovenFile", true, true},
                                         PreparacaoOrfa{"WithAnUnprovenFileWithoutATrash", true,
                                                        false}),
                         [](const testing::TestParamInfo<PreparacaoOrfa> &info) {
                             return std::string(info.param.Nome);
                         });

struct FalhaNaTroca {
    const char *Nome;
    // The renames fail, counted by the stand-in of the C library's; else
    // every call of the file operations.
    bool Renomeacoes;
    bool ComLixeira;
};

void PrintTo(const FalhaNaTroca &falha, std::ostream *os) {
    *os << falha.Nome;
}

// One I/O error at each call, from the first move of the live data to the
// end of a restore: whenever the box says the restore finished, the data it
// replaced, every file of it, is in the folders the box names, or in the
// trash when it names none or says part went there.
class RestoreWithOneIOError : public RestoreRecoveryTest,
                              public testing::WithParamInterface<FalhaNaTroca> {};

TEST_P(RestoreWithOneIOError, SaysItFinishedOnlyWithTheReplacedDataWhereItsBoxSays) {
    const FalhaNaTroca &falha = GetParam();
    // The calls before the live data moves fail the restore: the renames are
    // all counted, the file calls from the first move of the database.
    int primeira = 0;
    int total = 0;
    {
        const auto copia = Copiar(falha.ComLixeira);
        const auto operacoes = std::make_shared<OperacoesDeArquivoComFalha>();
        Execucao programa(copia->Pasta);
        const int renomeacoes = programa.Restaurar(FArquivo, {}, operacoes);
        ASSERT_TRUE(programa.UltimaCaixa().startsWith(kFinalizado));
        const QStringList registro = operacoes->Registro();
        total = falha.Renomeacoes ? renomeacoes : static_cast<int>(registro.size());
        const QString inicio = QStringLiteral("Renomear %1/Wumo.dat -> ").arg(copia->Pasta);
        while (!falha.Renomeacoes && primeira < total && !registro[primeira].startsWith(inicio))
            ++primeira;
        ASSERT_LT(primeira, total);
    }

    int finalizadas = 0;
    for (int n = primeira + 1; n <= total; ++n) {
        SCOPED_TRACE(n);
        const auto copia = Copiar(falha.ComLixeira);
        const auto operacoes = std::make_shared<OperacoesDeArquivoComFalha>();
        if (!falha.Renomeacoes)
            operacoes->Falhar(n, EIO);
        Execucao programa(copia->Pasta);
        programa.Restaurar(FArquivo, falha.Renomeacoes ? std::vector<int>{n} : std::vector<int>{},
                           operacoes);
        const QString caixa = programa.UltimaCaixa();
        if (!caixa.startsWith(kFinalizado))
            continue;
        ++finalizadas;
        SCOPED_TRACE(caixa.toStdString());
        QStringList guardados;
        QStringList pastas;
        for (const QRegularExpressionMatch &pasta :
             QRegularExpression(QStringLiteral("\\[([^\\]]+)\\]")).globalMatch(caixa)) {
            pastas << pasta.captured(1);
            guardados << HashesDosArquivos(pasta.captured(1));
        }
        if (pastas.isEmpty() || caixa.contains(QStringLiteral("lixeira")))
            guardados << HashesDosArquivos(copia->Lixeira);
        for (const QString &arquivo : ArquivosDoUsuario())
            EXPECT_TRUE(guardados.contains(arquivo)) << arquivo.toStdString();
    }
    EXPECT_LT(0, finalizadas);
}

INSTANTIATE_TEST_SUITE_P(Restore, RestoreWithOneIOError,
                         testing::Values(FalhaNaTroca{"RenamesWithATrash", true, true},
                                         FalhaNaTroca{"RenamesWithoutATrash", true, false},
                                         FalhaNaTroca{"FileCallsWithATrash", false, true},
                                         FalhaNaTroca{"FileCallsWithoutATrash", false, false}),
                         [](const testing::TestParamInfo<FalhaNaTroca> &info) {
                             return std::string(info.param.Nome);
                         });

} // namespace
