/*
 * Resolves, at start-up, a restore journal left in the program folder. Executar reads it through
 * TTrocaDeRestauracao::Ler. VerificarLocais checks that it names the configured places. Resolver
 * then either discards a resolved swap, undoes it, finishes it, puts its staging folders aside, or
 * refuses the start. Unless it throws, Resolver ends with Encerrar. Afterwards, every
 * staging-shaped folder still directly in the program folder is discarded into a dated
 * TDadosSubstituidos of its own. Each refusal is logged and then raised as EInOutError.
 */
#include "Infra/TRecuperacaoDeRestauracao.h"

#include <exception>
#include <optional>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Infra/TDadosSubstituidos.h"
#include "Infra/TIdentidadeDeArquivo.h"
#include "Infra/TLocaisDaConfiguracao.h"
#include "Infra/TTrocaDeRestauracao.h"

namespace {

// A staging folder of its own shape, directly beside the live path, and a
// real folder when it is there.
bool PreparacaoAoLado(const QString &preparacao, const QString &vivo) {
    // Example: staging '/d/.wumo-restauracao-Ab12Cd' beside live '/d/banco' shares the parent '/d'
    // and passes. A staging path that does not exist has no identity and still passes the type
    // test; only something of another type there fails.
    const QFileInfo info(preparacao);
    const std::optional<TIdentidadeDeArquivo> identidade = TIdentidadeDeArquivo::De(preparacao);
    return TTrocaDeRestauracao::EhPreparacao(info.fileName()) &&
           info.absolutePath() == QFileInfo(vivo).absolutePath() &&
           (!identidade || identidade->Tipo == TIdentidadeDeArquivo::tiPasta);
}

// True only for a path already in normal form. For example, '/a/../b' cleans to '/b' and fails, so
// a journal whose staging path needs cleaning is treated as naming other folders.
bool Limpo(const QString &caminho) {
    return caminho == QDir::cleanPath(caminho);
}

// Example: {'a', 'b'} gives '[a] e [b]'; a single path gives '[a]'.
QString EntreColchetes(const QStringList &caminhos) {
    return QLatin1Char('[') + caminhos.join(QStringLiteral("] e [")) + QLatin1Char(']');
}

} // namespace

TRecuperacaoDeRestauracao::TRecuperacaoDeRestauracao(QString programFolder, ILoggerService &logger)
    : FProgramFolder(std::move(programFolder)), FLogger(logger) {
}

void TRecuperacaoDeRestauracao::Executar() {
    // Ler gives no value when there is no journal. With one, the places are checked first, so a
    // foreign journal throws before Resolver moves anything.
    if (std::optional<TTrocaDeRestauracao> troca =
            TTrocaDeRestauracao::Ler(FProgramFolder, FLogger, FOperacoes)) {
        VerificarLocais(*troca);
        Resolver(*troca);
    }

    // Also runs when there was no journal. Hidden is needed because the staging names start with a
    // dot. NoSymLinks keeps a linked folder from being discarded through its target.
    for (const QFileInfo &pasta :
         QDir(FProgramFolder)
             .entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!TTrocaDeRestauracao::EhPreparacao(pasta.fileName()))
            continue;
        FLogger.InfoFmt(QStringLiteral("Descartando a pasta de restauração sem diário [%s]."),
                        {pasta.absoluteFilePath()});
        // One dated folder for each: two may hold the same names.
        TDadosSubstituidos substituidos(FProgramFolder, FLogger, FOperacoes);
        TTrocaDeRestauracao::Descartar(pasta.absoluteFilePath(), substituidos, FLogger);
    }
}

void TRecuperacaoDeRestauracao::VerificarLocais(const TTrocaDeRestauracao &troca) const {
    // Read from the program folder alone. An empty Banco or Pasta fails the check below, so a
    // configuration that names no places refuses any journal.
    const TLocaisDaConfiguracao configurados = TLocaisDaConfiguracao::Ler(FProgramFolder);
    const TTrocaDeRestauracao::TLocais &locais = troca.Locais();
    // The paths are compared as exact strings. Both staging paths must be in clean form, of the
    // staging shape, and beside the live item they serve.
    const bool proprios = !configurados.Banco.isEmpty() && !configurados.Pasta.isEmpty() &&
                          locais.Banco == configurados.Banco &&
                          locais.Pasta == configurados.Pasta && Limpo(locais.PreparacaoDoBanco) &&
                          Limpo(locais.PreparacaoDaPasta) &&
                          PreparacaoAoLado(locais.PreparacaoDoBanco, locais.Banco) &&
                          PreparacaoAoLado(locais.PreparacaoDaPasta, locais.Pasta);
    if (proprios)
        return;
    // Iniciar shares one staging folder when both live places have the same parent; the message
    // then names it once.
    const QString preparacoes =
        locais.PreparacaoDaPasta == locais.PreparacaoDoBanco
            ? QStringLiteral("a pasta de preparação [%1]").arg(locais.PreparacaoDoBanco)
            : QStringLiteral("as pastas de preparação %1")
                  .arg(EntreColchetes({locais.PreparacaoDoBanco, locais.PreparacaoDaPasta}));
    const QString mensagem =
        QStringLiteral(
            "O diário de restauração [%1] registra uma restauração de outras pastas: o banco de "
            "dados [%2], a pasta de avaliações [%3] e %4, e não o banco de dados [%5] e a pasta "
            "de avaliações [%6] que o Wumo.ini desta pasta indica. Nada foi alterado.\n\nConfira "
            "as pastas que o diário indica e, depois, remova o arquivo [%1] ou mova-o para fora "
            "desta pasta; então o Wumo poderá ser aberto.")
            .arg(troca.Diario(), locais.Banco, locais.Pasta, preparacoes, configurados.Banco,
                 configurados.Pasta);
    FLogger.Error(mensagem);
    // Thrown after logging, before any file is touched, so the start is refused with the journal
    // still in place.
    throw EInOutError(mensagem);
}

// The branches are tried in this order: already resolved, not yet started, files that do not fit
// the journal, every move done on a finished swap, and otherwise undo. A misfit with the user's
// data out of place throws. A misfit with the data in place only warns, and Encerrar then sets the
// staging folders aside.
void TRecuperacaoDeRestauracao::Resolver(TTrocaDeRestauracao &troca) {
    const TTrocaDeRestauracao::TLocais &locais = troca.Locais();
    if (troca.Resolvida()) {
        FLogger.InfoFmt(QStringLiteral("Descartando as pastas de uma restauração já resolvida "
                                       "do banco de dados [%s]."),
                        {locais.Banco});
    } else if (!troca.Iniciada()) {
        // Nothing live moved yet: only the staging folders are left.
        FLogger.InfoFmt(QStringLiteral("Desfazendo a restauração interrompida do banco de "
                                       "dados [%s] e da pasta [%s]."),
                        {locais.Banco, locais.Pasta});
    } else if (const TTrocaDeRestauracao::TDiagnostico diagnostico = troca.Diagnosticar();
               !diagnostico.Confere) {
        const QString encontrado = diagnostico.Encontrado.join(QStringLiteral("; "));
        // Data not in place means some planned move aside is done or uncertain. The message tells
        // where the old data is proven to be (Anteriores) and where it may be
        // (PossiveisAnteriores).
        if (!diagnostico.DadosNoLugar) {
            QString anteriores =
                diagnostico.Anteriores.isEmpty()
                    ? QStringLiteral("Os dados anteriores não foram encontrados nos lugares "
                                     "que o diário registra.")
                    : QStringLiteral("Os dados anteriores estão em %1.")
                          .arg(EntreColchetes(diagnostico.Anteriores));
            // What is there unproven is never said to be missing.
            if (!diagnostico.PossiveisAnteriores.isEmpty())
                anteriores =
                    (diagnostico.Anteriores.isEmpty()
                         ? QStringLiteral("Os dados anteriores podem estar em %1.")
                         : anteriores + QStringLiteral(" Podem estar também em %1."))
                        .arg(EntreColchetes(diagnostico.PossiveisAnteriores));
            const QString mensagem =
                QStringLiteral(
                    "A restauração interrompida registrada em [%1] não pode ser desfeita nem "
                    "concluída: os arquivos não conferem com o diário, e nada foi movido. Foi "
                    "encontrado o seguinte: %2.\n\n%3\n\nRecoloque os dados anteriores no "
                    "lugar e, depois, remova o arquivo [%1] ou mova-o para fora desta pasta; "
                    "então o Wumo poderá ser aberto.")
                    .arg(troca.Diario(), encontrado, anteriores);
            FLogger.Error(mensagem);
            throw EInOutError(mensagem);
        }
        FLogger.WarnFmt(QStringLiteral("A restauração interrompida do banco de dados [%s] não "
                                       "confere com os arquivos encontrados (%s); os dados "
                                       "ficam no lugar e as pastas da restauração são "
                                       "guardadas à parte."),
                        {locais.Banco, encontrado});
    } else if (troca.Concluida() && diagnostico.TodasFeitas) {
        // Reached only when the diagnosis fits and Concluida holds with every planned move proven
        // done. The replaced data is put away in a dated folder beside the database.
        FLogger.InfoFmt(QStringLiteral("Concluindo a restauração interrompida do banco de "
                                       "dados [%s] e da pasta [%s]."),
                        {locais.Banco, locais.Pasta});
        TDadosSubstituidos substituidos(QFileInfo(locais.Banco).absolutePath(), FLogger,
                                        FOperacoes);
        try {
            // A failure here is only logged, and Encerrar still runs; its discard keeps whatever
            // 'anterior' still holds.
            troca.Concluir(substituidos);
        } catch (const std::exception &e) {
            // The restored data is in place; what was not put away is kept
            // when the staging folder is discarded.
            FLogger.ErrorFmt(
                QStringLiteral("Falha ao guardar os dados substituídos. Mensagem [%s]."),
                {QString::fromUtf8(e.what())});
        }
    } else {
        // Every other fitting state, including a swap with only some moves done, is undone. A
        // failure is rethrown as EInOutError before Encerrar, so the journal stays for the next
        // start.
        FLogger.InfoFmt(QStringLiteral("Desfazendo a restauração interrompida do banco de "
                                       "dados [%s] e da pasta [%s]."),
                        {locais.Banco, locais.Pasta});
        try {
            troca.Desfazer();
        } catch (const std::exception &e) {
            throw EInOutError(
                QStringLiteral("Não foi possível desfazer a restauração interrompida: %1")
                    .arg(QString::fromUtf8(e.what())));
        }
    }
    // Reached by every branch that does not throw.
    troca.Encerrar();
    FLogger.Info(QStringLiteral("Restauração interrompida resolvida."));
}
