/*
 * Produces the evaluation report as a PDF for a candidate. GerarPDF asks for a file name and calls
 * GravarRelatorio. A write failure is logged and shown, and after a successful save it offers to
 * open the file. GravarRelatorio evaluates the candidate's evaluation, classifies the result into
 * the quantitative laudo and builds the qualitative laudo. MontarRelatorio then fills a
 * ReportPages in order: margins, running header and footer with logos, identification, note, and
 * finally the sections from TSecoesDoRelatorio. The chart and both logos are created once in the
 * constructor and reused for every report.
 */
#include "UI/Relatorio/TfrmRelatorioAvaliacao.h"

#include <utility>

#include <QChart>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "App/IAvaliacaoService.h"
#include "App/ILaudoService.h"
#include "App/IServiceFactory.h"
#include "App/Versao.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TLaudoQualitativo.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Infra/IFileDialogs.h"
#include "Infra/IMessageBox.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/Logos.h"
#include "UI/Relatorio/EFalhaAoGravarRelatorio.h"
#include "UI/Relatorio/EstiloDoRelatorio.h"
#include "UI/Relatorio/GraficoRendimento.h"
#include "UI/Relatorio/ReportPages.h"
#include "UI/Relatorio/TSecoesDoRelatorio.h"

namespace {

// Page margins in mm: left, top, right, bottom.
const QMarginsF kMargens(10, 5, 5, 10);
// The logos: the maker's under the top margin at the left, the product's at
// the right margin; drawn at 300 dpi in the proportions of their boxes.
const QSizeF kTamanhoLumbeLogo(45, 12);
// Only the maker's logo is lowered 2 mm below the top margin; the other sits on the margin itself.
constexpr double kDescidaLumbeLogo = 2;
const QSizeF kTamanhoWumoLogo(29, 16);
// About 11.81 px per mm. The 45 x 12 mm box becomes 531 x 142 px and the 29 x 16 mm box 342.5 x
// 189 px, rounded by toSize().
constexpr double kPixelsPorMm = 300 / 25.4;

QSize EmPixels(const QSizeF &mm) { return (mm * kPixelsPorMm).toSize(); }

// Title size for the bold coloured header lines, text size for the header and identification, and
// the smaller sizes for the footer and the italic note.
constexpr double kTamanhoDoTitulo = 16;
constexpr double kTamanhoDoTexto = 10;
constexpr double kTamanhoDoRodape = 8;
constexpr double kTamanhoDaNota = 8;

// PDF metadata, passed to SetInfo together with the title and the product version.
const QString kAutor = QStringLiteral("Lumbe Zivivur");
const QString kAssunto = QStringLiteral("Relatório da Avaliação do Teste Palográfico");

TAvaliacao &AvaliacaoDo(const TCandidato &candidato) {
    // Every step reaches the evaluation through here, so a candidate without one stops at this
    // assertion instead of dereferencing null.
    WUMO_ASSERT(candidato.Avaliacao() != nullptr, QStringLiteral("Candidato sem avaliação no relatório."));
    return *candidato.Avaliacao();
}

QString Titulo(const TAvaliacao &avaliacao) {
    // Lot "12" and sheet "3" give "Avaliação do Lote 12 da Folha 3".
    return QStringLiteral("Avaliação do Lote ") + avaliacao.NumeroLoteAsString() + QStringLiteral(" da Folha ") +
           avaliacao.NumeroFolhaAsString();
}

// One item of the identification: the label in the report's blue, a blank
// and the value in black, wrapped between `left` and `right` (the current
// left margin and the right page margin when not given).
ReportCell Item(const QString &rotulo, const QString &valor, std::optional<double> left = std::nullopt,
                std::optional<double> right = std::nullopt) {
    return ReportCell{left,
                      right,
                      ReportAlign::Left,
                      {ReportRun{rotulo + QLatin1Char(' '),
                                 FonteDoRelatorio(kTamanhoDoTexto, false, false, kCorDoRelatorio)},
                       ReportRun{valor, FonteDoRelatorio(kTamanhoDoTexto)}}};
}

// Items side by side: each starts at its position and ends a little before
// the next one, so a long value wraps inside its own column.
QList<ReportCell> Linha(const QList<std::pair<QString, QString>> &itens, const QList<double> &posicoes) {
    // Positions {45, 90, 150} with four items give the ranges margin–43, 45–88, 90–148 and
    // 150–right margin. The list needs one position fewer than there are items, and the last item
    // runs to the right margin.
    constexpr double kFolgaEntreItens = 2;
    QList<ReportCell> cells;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const std::optional<double> left = i == 0 ? std::nullopt : std::optional<double>(posicoes[i - 1]);
        const std::optional<double> right =
            i < posicoes.size() ? std::optional<double>(posicoes[i] - kFolgaEntreItens) : std::nullopt;
        cells << Item(itens[i].first, itens[i].second, left, right);
    }
    return cells;
}

QString SimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

QString Sexo(TSexo sexo) {
    switch (sexo) {
    case sMasculino:
        return QStringLiteral("Masculino");
    case sFeminino:
        return QStringLiteral("Feminino");
    case sNaoInformado:
        break;
    }
    // Reached for sNaoInformado and for any value the switch does not list.
    return QStringLiteral("Indefinido");
}

// The passage of the test manual quoted in the note, supplied with the product.
QString CitacaoDoManual() {
    // Read from the Qt resources; a failed open stops at the assertion. trimmed() removes
    // surrounding blanks and line breaks.
    QFile arquivo(QStringLiteral(":/relatorio/CitacaoDoManual.txt"));
    const bool aberto = arquivo.open(QIODevice::ReadOnly);
    WUMO_ASSERT(aberto, QStringLiteral("Citação do manual ausente."));
    return QString::fromUtf8(arquivo.readAll()).trimmed();
}

} // namespace

// The chart has no legend. The logos are rendered at pixel sizes derived from their mm boxes, and
// the services are fetched only after the factory is checked.
TfrmRelatorioAvaliacao::TfrmRelatorioAvaliacao(const std::shared_ptr<IServiceFactory> &serviceFactory,
                                               IFileDialogs &dialogos, IMessageBox &mensagens)
    : FDialogos(dialogos), FMensagens(mensagens),
      FGraficoRendimento(CriarGraficoRendimento(TLegendaGrafico::Nenhuma)),
      FLumbeLogo(LogoLumbeZivivur(EmPixels(kTamanhoLumbeLogo))), FWumoLogo(LogoWumo(EmPixels(kTamanhoWumoLogo))) {
    WUMO_ASSERT(serviceFactory != nullptr, QStringLiteral("ServiceFactory não associano ao formulário."));
    FAvaliacaoService = serviceFactory->AvaliacaoService();
    FLaudoService = serviceFactory->LaudoService();
    FLoggerService = serviceFactory->LoggerService();
}

TfrmRelatorioAvaliacao::~TfrmRelatorioAvaliacao() = default;

// Returns false when the user cancels or the write fails. Only EFalhaAoGravarRelatorio is caught
// here; any other exception leaves the method.
bool TfrmRelatorioAvaliacao::GerarPDF(TCandidato &candidato) {
    QString arquivo;
    if (!EscolherArquivo(candidato, arquivo))
        return false;
    try {
        GravarRelatorio(candidato, arquivo);
    } catch (const EFalhaAoGravarRelatorio &e) {
        FLoggerService->Error(e.Message(), e);
        FMensagens.Exibir(e.Message(), tmErro, bmOK, bpPrimeiro);
        return false;
    }
    if (FMensagens.Exibir(QStringLiteral("Deseja visualizar o relatório %1 ?").arg(arquivo), tmConfirmacao,
                          bmSimNao, bpPrimeiro) == rmSim)
        AbrirDocumento(arquivo);
    return true;
}

// Suggests "<lot>-<sheet>.pdf" in the documents folder. The overwrite question uses the second
// button as default, unlike the other prompts. arquivo is set only when true is returned.
bool TfrmRelatorioAvaliacao::EscolherArquivo(const TCandidato &candidato, QString &arquivo) {
    const TAvaliacao &avaliacao = AvaliacaoDo(candidato);
    const std::optional<QString> escolhido = FDialogos.SaveFileName(
        QStringLiteral("Escolha o nome do arquivo"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        avaliacao.NumeroLoteAsString() + QLatin1Char('-') + avaliacao.NumeroFolhaAsString() +
            QStringLiteral(".pdf"),
        QStringLiteral("Arquivo PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!escolhido)
        return false;
    if (QFileInfo::exists(*escolhido) &&
        FMensagens.Exibir(QStringLiteral("Já existe um arquivo com esse nome. Deseja sobrescrevê-lo?"),
                          tmConfirmacao, bmSimNao, bpSegundo) != rmSim)
        return false;
    arquivo = *escolhido;
    return true;
}

// The laudos depend on the evaluated result, so Avaliar must run first. The metadata is set after
// the content and before Save writes the file.
void TfrmRelatorioAvaliacao::GravarRelatorio(TCandidato &candidato, const QString &arquivo) {
    TAvaliacao &avaliacao = AvaliacaoDo(candidato);
    TResultadoAvaliacao &resultado = FAvaliacaoService->Avaliar(avaliacao);
    const std::unique_ptr<TLaudoQuantitativo> laudoQuantitativo =
        FLaudoService->ClassificarEsteResultado(avaliacao, resultado);
    TLaudoQualitativo laudoQualitativo;
    laudoQualitativo.DefinirAvaliacao(avaliacao);

    ReportPages pages;
    MontarRelatorio(pages, candidato, resultado, *laudoQuantitativo, laudoQualitativo);
    pages.SetInfo({Titulo(avaliacao), kAutor, kAssunto, GetProdutoVersao()});
    pages.Save(arquivo);
}

// The margins come first because the header, footer and logo positions read PageMargins. The
// sections continue from where the note left the pages, and the temporary TSecoesDoRelatorio holds
// its references only while Imprimir runs.
void TfrmRelatorioAvaliacao::MontarRelatorio(ReportPages &pages, const TCandidato &candidato,
                                             const TResultadoAvaliacao &resultado,
                                             const TLaudoQuantitativo &laudoQuantitativo,
                                             const TLaudoQualitativo &laudoQualitativo) {
    pages.SetPageMargins(kMargens);
    MontarCabecalhoERodape(pages, candidato);
    ImprimirIdentificacao(pages, candidato);
    ImprimirNota(pages);
    TSecoesDoRelatorio(pages, AvaliacaoDo(candidato), resultado, laudoQuantitativo, laudoQualitativo,
                       *FGraficoRendimento, FLocale)
        .Imprimir();
}

void TfrmRelatorioAvaliacao::MontarCabecalhoERodape(ReportPages &pages, const TCandidato &candidato) const {
    const TAvaliacao &avaliacao = AvaliacaoDo(candidato);
    const ReportFont titulo = FonteDoRelatorio(kTamanhoDoTitulo, true, false, kCorDoRelatorio);
    const ReportFont texto = FonteDoRelatorio(kTamanhoDoTexto);
    // The rows are added in display order: two centred titles, the test date on the right, then
    // the sheet as lot-sheet.
    pages.AddHeaderRow({{.Align = ReportAlign::Center, .Runs = {{QStringLiteral("RESULTADO DA AVALIAÇÃO"), titulo}}}});
    pages.AddHeaderRow({{.Align = ReportAlign::Center, .Runs = {{QStringLiteral("TESTE PALOGRÁFICO"), titulo}}}});
    pages.AddHeaderRow(
        {{.Align = ReportAlign::Right,
          .Runs = {{QStringLiteral("Data: ") +
                        FLocale.toString(avaliacao.DataAplicacaoDoTeste().date(), QLocale::ShortFormat),
                    texto}}}});
    pages.AddHeaderRow({{.Runs = {{QStringLiteral("Folha: %1-%2")
                                       .arg(avaliacao.NumeroLoteAsString(), avaliacao.NumeroFolhaAsString()),
                                   texto}}}});
    pages.AddHeaderRule();

    const ReportFont rodape = FonteDoRelatorio(kTamanhoDoRodape);
    pages.AddFooterRule();
    // The footer has three cells: the version at the left, the generation time in the centre and
    // the page counter at the right.
    pages.AddFooterRow(
        {{.Runs = {{GetVersao(), rodape}}},
         {.Align = ReportAlign::Center,
          .Runs = {{FLocale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat), rodape}}},
         {.Align = ReportAlign::Right, .Runs = {{QStringLiteral("%d/%d"), rodape, true}}}});

    const QMarginsF &margens = pages.PageMargins();
    pages.AddPageImage(FLumbeLogo, QRectF(QPointF(margens.left(), margens.top() + kDescidaLumbeLogo),
                                          kTamanhoLumbeLogo));
    // Right-aligned to the right margin: paper width minus 5 mm minus the logo's 29 mm width.
    pages.AddPageImage(FWumoLogo, QRectF(QPointF(ReportPages::PaperSize().width() - margens.right() -
                                                     kTamanhoWumoLogo.width(),
                                                 margens.top()),
                                         kTamanhoWumoLogo));
}

void TfrmRelatorioAvaliacao::ImprimirIdentificacao(ReportPages &pages, const TCandidato &candidato) const {
    const TAvaliacao &avaliacao = AvaliacaoDo(candidato);
    // Starts at the page's left margin and ends with a new line at text size and a rule, which
    // separates the identification from the note.
    pages.SetLeftMargin(pages.PageMargins().left());
    pages.DrawRow({Item(QStringLiteral("Nome do Avaliado:"), candidato.Nome())});
    pages.DrawRow(Linha({{QStringLiteral("Idade:"), QString::number(candidato.Idade()) + QStringLiteral(" anos")},
                         {QStringLiteral("Sexo:"), Sexo(candidato.Sexo())},
                         {QStringLiteral("CPF:"), candidato.CPF()},
                         {QStringLiteral("Naturalidade:"), candidato.Naturalidade()}},
                        {45, 90, 150}));
    pages.DrawRow({Item(QStringLiteral("Escolaridade:"), candidato.GrauDeInstrucao())});
    pages.DrawRow({Item(QStringLiteral("Motivo da Avaliação:"), avaliacao.MotivoAvaliacao())});
    pages.DrawRow(Linha({{QStringLiteral("Aplicação:"), avaliacao.TipoAplicacao() == taIndividual
                                                            ? QStringLiteral("Individual")
                                                            : QStringLiteral("Coletiva")},
                         {QStringLiteral("Atualmente faz uso de algum medicamento?"),
                          SimNao(candidato.UtilizaAlgumMedicamento())}},
                        {60}));
    pages.DrawRow({Item(QStringLiteral("Finalidade do medicamento:"), candidato.MedicamentosUtilizados())});
    pages.DrawRow({Item(QStringLiteral("Apresentou dificuldades em compreender as instruções do teste?"),
                        SimNao(avaliacao.CompreendeuAsIntrucoesDoTeste()))});
    pages.DrawRow({Item(QStringLiteral("Seu comportamento da sala de teste foi:"),
                        avaliacao.ComportamentoDuranteTeste())});
    pages.DrawRow({Item(QStringLiteral("Avaliador:"), avaliacao.NomeAvaliador())});
    pages.DrawRow(Linha({{QStringLiteral("Psicólogo Responsável:"), avaliacao.PsicologoResponsavel()},
                         {QStringLiteral("CRP:"), avaliacao.CRP()}},
                        {150}));
    pages.SetFont(FonteDoRelatorio(kTamanhoDoTexto));
    pages.NewLine();
    pages.DrawRule();
}

void TfrmRelatorioAvaliacao::ImprimirNota(ReportPages &pages) {
    pages.SetLeftMargin(pages.PageMargins().left());
    // The note is set in italic at size 8. The fixed text, the manual passage and the table note
    // are all justified, and the rule closes the block before the sections.
    pages.SetFont(FonteDoRelatorio(kTamanhoDaNota, false, true));
    pages.DrawText(QStringLiteral("Esse relatório não é um laudo psicológico, mas sim uma síntese dos resultados "
                                  "quantitativos e qualitativos obtidos no teste. As informações serão "
                                  "apresentadas tal como estão descritas no manual."),
                   ReportAlign::Justify);
    pages.DrawText(CitacaoDoManual(), ReportAlign::Justify);
    pages.NewHalfLine();
    pages.DrawText(QStringLiteral("Tabelas: O indicador apresentado na frente de cada característica (TB) faz "
                                  "referência às tabelas normativas presentes no manual do teste Palográfico"),
                   ReportAlign::Justify);
    pages.DrawRule();
}
