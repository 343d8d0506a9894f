/*
 * Exports the complete evaluations of a list of candidates to a semicolon-separated file encoded
 * in Windows-1252, with a quoted header row and CRLF line ends. Each listed candidate is reloaded
 * by ID. Its row is then built from the candidate's data, the computed results, the classification
 * report and the marked qualitative options. The whole row is assembled as text before any of it
 * is written. A row whose building raises is logged, counted and left out. The file is written
 * through QSaveFile, so the target is replaced only when the final confirmation succeeds, and a
 * failure before that leaves any earlier file untouched.
 */
#include "App/TExportarAvaliacoesService.h"

#include <iterator>
#include <utility>

#include <QSaveFile>
#include <QStringList>

#include "App/IAvaliacaoService.h"
#include "App/ICandidatoService.h"
#include "App/IGrupoService.h"
#include "App/ILaudoService.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ConfirmarGravacao.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TClassificacaoQuantitativa.h"
#include "Domain/Model/TGrupos.h"
#include "Domain/Model/TLaudoQualitativo.h"
#include "Domain/Model/TLaudoQualitativoItemMultiplaEscolha.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Model/TextEncoding.h"
#include "Domain/Model/TraceDump.h"
#include "Domain/Model/ValueCodes.h"

namespace {

const QString kQuebraDeLinha = QStringLiteral("\r\n");

// The header names, in the exact order in which Linha writes the values. There are 8 candidate
// columns, 43 result columns, 11 "Laudo" columns and 15 qualitative columns. Each per-time block
// has five names, so these names must stay in step with TResultadoAvaliacao::kTempos, and the last
// 15 must follow the order of the qualitative groups.
const char *const kColunas[] = {
    "NomeCandidato",
    "CPFCandidato",
    "IdadeCandidato",
    "SexoCandidato",
    "GrauDeInstrucaoCandidato",
    "NaturalidadeCandidato",
    "NomeGrupo",
    "NumeroDaFolha",
    "ProdutividadeTotal",
    "Produtividade1",
    "Produtividade2",
    "Produtividade3",
    "Produtividade4",
    "Produtividade5",
    "NORTotal",
    "TamanhoMedio",
    "TamanhoMaior1",
    "TamanhoMaior2",
    "TamanhoMaior3",
    "TamanhoMaior4",
    "TamanhoMaior5",
    "TamanhoMenor1",
    "TamanhoMenor2",
    "TamanhoMenor3",
    "TamanhoMenor4",
    "TamanhoMenor5",
    "DifTamMaiorMenorImpulsividade",
    "InclinacaoMedia",
    "InclinacaoMaior1",
    "InclinacaoMaior2",
    "InclinacaoMaior3",
    "InclinacaoMaior4",
    "InclinacaoMaior5",
    "InclinacaoMenor1",
    "InclinacaoMenor2",
    "InclinacaoMenor3",
    "InclinacaoMenor4",
    "InclinacaoMenor5",
    "DistanciaEntrePalosMedia",
    "DistanciaEntrePalos1",
    "DistanciaEntrePalos2",
    "DistanciaEntrePalos3",
    "DistanciaEntrePalos4",
    "DistanciaEntrePalos5",
    "DistanciaEntreLinhasMedia",
    "DistanciaEntreLinhasEsquerdaMedia",
    "DistanciaEntreLinhasDireitaMedia",
    "MargemSuperiorMedia",
    "MargemEsquerdaMedia",
    "MargemDireitaMedia",
    "DirecaoDaLinhaMedia",
    "LaudoProdutividade",
    "LaudoNOR",
    "LaudoDistanciaEntrePalos",
    "LaudoInclinacaoDosPalos",
    "LaudoTamanhoDosPalos",
    "LaudoImpulsividade",
    "LaudoDistanciaEntreLinhas",
    "LaudoMargemEsquerda",
    "LaudoMargemDireita",
    "LaudoMargemSuperior",
    "LaudoDirecaoLinhas",
    "Produtividade",
    "Gráfico de Rendimento",
    "Distância entre Palos",
    "Inclinação dos Palos",
    "Tamanho dos Palos",
    "Direção das Linhas",
    "Distância entre Linhas",
    "Margem Esquerda",
    "Margem Direita",
    "Pressão e Qualidade do Traçado",
    "Irregularidades do Traçado",
    "Outras Irregularidades",
    "Organização ou Ordem",
    "Emotividade",
    "Ganchos",
};
// Adding or removing a column without updating this count fails the build, as a reminder to change
// Linha to match.
static_assert(std::size(kColunas) == 77);

// The classified variables of the "Laudo..." columns, in column order.
constexpr TVariavel kVariaveisDoLaudo[] = {
    vaProdutividade,   vaNOR,
    vaDistanciaPalos,  vaInclinacaoPalos,
    vaTamanhoPalos,    vaImpulsividade,
    vaDistanciaLinhas, vaMargemEsquerda,
    vaMargemDireita,   vaMargemSuperior,
    vaDirecaoLinhas,
};

// A text between double quotes: an inner double quote is doubled and a line
// break becomes a blank, so the text stays one field of one row.
QString Citado(QString texto) {
    // CRLF is replaced first so that each pair becomes one blank instead of two. Quotes are
    // doubled only after the line breaks are gone. For example, a"b CRLF c becomes "a""b c".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

QString Cabecalho() {
    QStringList nomes;
    for (const char *coluna : kColunas)
        nomes << Citado(QString::fromUtf8(coluna));
    // The names are joined with ";" and have no separator after the last one. Every data row, by
    // contrast, puts ";" after each value, so data rows end with a ";" that the header lacks.
    return nomes.join(QLatin1Char(';')) + kQuebraDeLinha;
}

// The names of the marked options of a qualitative item: a single choice
// gives its option's name, a multiple choice each marked option's name in
// brackets, in option order; an item without an answer gives nothing.
QString OpcoesMarcadas(const TLaudoQualitativoItemAbstract &item) {
    // The option names in index order, so index i here matches OpcaoLigada(i) and
    // OpcaoSelecionada().
    QStringList opcoes;
    item.PopularOpcoes(opcoes);
    // For options [A, B, C] with B and C switched on, the result is "[B][C]". With none switched
    // on, the result is empty.
    if (dynamic_cast<const TLaudoQualitativoItemMultiplaEscolha *>(&item) != nullptr) {
        QString marcadas;
        for (int i = 0; i < opcoes.size(); ++i)
            if (item.OpcaoLigada(i))
                marcadas += QLatin1Char('[') + opcoes[i] + QLatin1Char(']');
        return marcadas;
    }
    const int selecionada = item.OpcaoSelecionada();
    // A selection of -1, or one beyond the option list, counts as no answer and gives an empty
    // field.
    return selecionada >= 0 && selecionada < opcoes.size() ? opcoes[selecionada] : QString();
}

// One row being built: each value is followed by ";".
class TLinha {
public:
    // FSeparadorDecimal holds a reference to the caller's separator, so a TLinha must not outlive
    // the service that built it. Linha keeps it local for that reason.
    explicit TLinha(const QString &separadorDecimal) : FSeparadorDecimal(separadorDecimal) {}

    void Texto(const QString &valor) { Valor(Citado(valor)); }
    void Inteiro(int valor) { Valor(QString::number(valor)); }
    // The shortest general form with up to 15 significant digits.
    void Decimal(double valor) {
        // Only the decimal point is localized. With "," as separator, 2.5 is written as "2,5",
        // which does not clash with the ";" between fields. Integers are written as plain digits.
        Valor(DumpFloat(valor).replace(QLatin1Char('.'), FSeparadorDecimal));
    }
    template <typename Getter> void PorTempo(Getter getter) {
        // Writes one value per time, for times 1 to kTempos, in the order the header's numbered
        // columns expect.
        for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t)
            Decimal(getter(t));
    }
    QString Fim() { return FTexto + kQuebraDeLinha; }

private:
    void Valor(const QString &valor) {
        FTexto += valor;
        FTexto += QLatin1Char(';');
    }

    const QString &FSeparadorDecimal;
    QString FTexto;
};

void Gravar(QSaveFile &arquivo, const QString &texto) {
    // A short write raises with the file's error text. The exception leaves the QSaveFile
    // uncommitted, so the target file is not replaced.
    const QByteArray bytes = EncodeWindows1252(texto);
    if (arquivo.write(bytes) != bytes.size())
        throw EAppBusinessException(QStringLiteral("Falha ao gravar o arquivo [%1]. %2")
                                        .arg(arquivo.fileName(), arquivo.errorString()));
}

} // namespace

TExportarAvaliacoesService::TExportarAvaliacoesService(
    std::shared_ptr<ICandidatoService> aCandidatoService,
    std::shared_ptr<IAvaliacaoService> aAvaliacaoService,
    std::shared_ptr<IGrupoService> aGrupoService, std::shared_ptr<ILaudoService> aLaudoService,
    std::shared_ptr<ILoggerService> aLogger, const QLocale &localidade)
    : FCandidatoService(std::move(aCandidatoService)),
      FAvaliacaoService(std::move(aAvaliacaoService)), FGrupoService(std::move(aGrupoService)),
      FLaudoService(std::move(aLaudoService)), FLogger(std::move(aLogger)),
      FSeparadorDecimal(localidade.decimalPoint()) {
}

int TExportarAvaliacoesService::ExportarCSV(const TCandidatos &candidatos,
                                            const QString &nomeDoArquivo) {
    FLogger->InfoFmt(QStringLiteral("Exportando as avaliações para o arquivo [%s]."),
                     {nomeDoArquivo});
    QSaveFile arquivo(nomeDoArquivo);
    // The owner-only permissions are applied to the file being written. If either the open or the
    // permission step fails, the export stops before the header is written.
    if (!arquivo.open(QIODevice::WriteOnly) ||
        !arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EAppBusinessException(QStringLiteral("Falha ao gravar o arquivo [%1]. %2")
                                        .arg(nomeDoArquivo, arquivo.errorString()));
    Gravar(arquivo, Cabecalho());

    // All groups are read once and reused for every row's group name.
    TGrupos grupos;
    FGrupoService->FindAll(grupos);
    int exportadas = 0;
    int deixadasDeFora = 0;
    for (const TCandidato &listado : candidatos) {
        // The list may hold partial candidates, so each one is reloaded with its whole tree. An
        // exception from Load is outside the try below and aborts the entire export.
        const std::unique_ptr<TCandidato> candidato = FCandidatoService->Load(listado.ID());
        // Candidates with no evaluation or an incomplete one are skipped silently and are not
        // counted as left out.
        if (candidato->Avaliacao() == nullptr || candidato->Avaliacao()->Status() != saCompleta)
            continue;
        QString linha;
        // Any std::exception raised while building the row, whether from the results, the
        // classification or the qualitative items, drops only this candidate. Because the row is
        // built in full before writing, no partial row reaches the file.
        try {
            linha = Linha(*candidato, grupos);
        } catch (const std::exception &e) {
            ++deixadasDeFora;
            FLogger->WarnFmt(
                QStringLiteral(
                    "A avaliação do candidato [%s] (ID %d) ficou fora da exportação: %s"),
                {candidato->Nome(), candidato->ID(), QString::fromUtf8(e.what())});
            continue;
        }
        Gravar(arquivo, linha);
        ++exportadas;
    }
    // The confirmation returns an empty text on success and the cause otherwise. Only here does
    // the file take its final name.
    const QString causa = ConfirmarGravacao(arquivo);
    if (!causa.isEmpty())
        throw EAppBusinessException(
            QStringLiteral("Falha ao gravar o arquivo [%1]. %2").arg(nomeDoArquivo, causa));
    FLogger->InfoFmt(
        QStringLiteral("Exportação concluída: %d avaliações exportadas, %d deixadas de fora."),
        {exportadas, deixadasDeFora});
    // The caller learns how many complete evaluations failed to export, with 0 meaning all were
    // written.
    return deixadasDeFora;
}

QString TExportarAvaliacoesService::Linha(TCandidato &candidato, const TGrupos &grupos) const {
    // The dereference relies on ExportarCSV passing only candidates whose evaluation exists and is
    // complete.
    TAvaliacao &avaliacao = *candidato.Avaliacao();
    TLinha linha(FSeparadorDecimal);
    linha.Texto(candidato.Nome());
    linha.Texto(candidato.CPF());
    linha.Inteiro(candidato.Idade());
    linha.Texto(SexoToStr(candidato.Sexo()));
    linha.Texto(candidato.GrauDeInstrucao());
    linha.Texto(candidato.Naturalidade());
    // Looks up the group's full name in the groups read once by ExportarCSV.
    linha.Texto(grupos.NomeCompleto(avaliacao.Grupo_ID()));
    linha.Texto(avaliacao.NumeroFolhaAsString());

    const TResultadoAvaliacao &r = FAvaliacaoService->Avaliar(avaliacao);
    linha.Inteiro(r.ProdutividadeTotal());
    // Productivity per time is written as integers. The other per-time blocks below are written as
    // decimals through PorTempo.
    for (int t = 1; t <= TResultadoAvaliacao::kTempos; ++t)
        linha.Inteiro(r.GetProdutividade(t));
    linha.Decimal(r.NORTotal());
    linha.Decimal(r.TamanhoMedioTotal());
    linha.PorTempo([&r](int t) { return r.GetTamanhoMaior(t); });
    linha.PorTempo([&r](int t) { return r.GetTamanhoMenor(t); });
    linha.Decimal(r.DiferencaTamanhoMaiorMenorPalo());
    linha.Decimal(r.InclinacaoMediaTotal());
    linha.PorTempo([&r](int t) { return r.GetInclinacaoMaior(t); });
    linha.PorTempo([&r](int t) { return r.GetInclinacaoMenor(t); });
    linha.Decimal(r.DistanciaEntrePalosMediaTotal());
    linha.PorTempo([&r](int t) { return r.GetDistanciaEntrePalosMedia(t); });
    linha.Decimal(r.DistanciaEntreLinhasMedia());
    linha.Decimal(r.DistanciaEntreLinhasEsquerdaMedia());
    linha.Decimal(r.DistanciaEntreLinhasDireitaMedia());
    linha.Decimal(r.MargemSuperiorMedia());
    linha.Decimal(r.MargemEsquerdaMedia());
    linha.Decimal(r.MargemDireitaMedia());
    linha.Decimal(r.DirecaoDaLinhaMedia());

    const std::unique_ptr<TLaudoQuantitativo> laudo = FLaudoService->Classificar(avaliacao);
    // One classification name per variable, in the order of the "Laudo..." header columns.
    for (const TVariavel variavel : kVariaveisDoLaudo)
        linha.Texto(laudo->GetClassificacoes(variavel)->Nome());

    TLaudoQualitativo qualitativo;
    qualitativo.DefinirAvaliacao(avaliacao);
    // One column for each qualitative group, taken by index in enum order. These must match the
    // last 15 header names.
    for (int g = 0; g < kGrupoQualitativoCount; ++g)
        linha.Texto(OpcoesMarcadas(qualitativo.GetItems(static_cast<TGrupoQualitativo>(g))));
    // Closes the row with CRLF; the separator after the last value stays in the row.
    return linha.Fim();
}
