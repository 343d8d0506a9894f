#include <exception>
#include <memory>
#include <optional>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "RestauracaoInterrompida.h"

namespace {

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

} // namespace
