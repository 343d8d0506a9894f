#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "OperacoesDeArquivoComFalha.h"
#include "RestauracaoInterrompida.h"
#include "TestFiles.h"

namespace {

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
