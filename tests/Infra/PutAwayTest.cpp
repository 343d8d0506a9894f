#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "FakeLogger.h"
#include "Infra/TDadosSubstituidos.h"
#include "Infra/TOperacoesDeArquivo.h"
#include "Infra/TTrocaDeRestauracao.h"
#include "OperacoesDeArquivoComFalha.h"
#include "RestauracaoInterrompida.h"
#include "TestFiles.h"

namespace {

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

} // namespace
