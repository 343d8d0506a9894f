#pragma once

#include <memory>

#include <QImage>
#include <QLocale>
#include <QString>

class IAvaliacaoService;
class IFileDialogs;
class ILaudoService;
class ILoggerService;
class IMessageBox;
class IServiceFactory;
class QChart;
class ReportPages;
class TCandidato;
class TLaudoQualitativo;
class TLaudoQuantitativo;
class TResultadoAvaliacao;

// The PDF report of one evaluation: A4 pages with the header (titles, date,
// sheet number, the two logos) and footer (version, generation time, page
// number over page count) on every page, the examinee's identification, a
// note on reading the report and the eighteen result sections. It computes
// the result and its norm classification when it runs and never writes the
// database. No window is shown: the file choice and the questions go
// through the dialogs and message box it is given.
class TfrmRelatorioAvaliacao {
public:
    // Raises EAssertionFailed "ServiceFactory não associano ao formulário."
    // without a factory.
    TfrmRelatorioAvaliacao(const std::shared_ptr<IServiceFactory> &serviceFactory, IFileDialogs &dialogos,
                           IMessageBox &mensagens);
    ~TfrmRelatorioAvaliacao();
    TfrmRelatorioAvaliacao(const TfrmRelatorioAvaliacao &) = delete;
    TfrmRelatorioAvaliacao &operator=(const TfrmRelatorioAvaliacao &) = delete;

    // Asks for the file, writes the report of the candidate's evaluation and
    // offers to open it. False when the user cancels the file choice or
    // refuses to overwrite a file, and when the file cannot be written (the
    // error is shown and logged, a file that was there is left as it was).
    bool GerarPDF(TCandidato &candidato);

    // Writes the report under `arquivo` without asking anything. Raises
    // EFalhaAoGravarRelatorio when the file cannot be written.
    void GravarRelatorio(TCandidato &candidato, const QString &arquivo);

private:
    bool EscolherArquivo(const TCandidato &candidato, QString &arquivo);
    void MontarRelatorio(ReportPages &pages, const TCandidato &candidato, const TResultadoAvaliacao &resultado,
                         const TLaudoQuantitativo &laudoQuantitativo, const TLaudoQualitativo &laudoQualitativo);
    void MontarCabecalhoERodape(ReportPages &pages, const TCandidato &candidato) const;
    void ImprimirIdentificacao(ReportPages &pages, const TCandidato &candidato) const;
    static void ImprimirNota(ReportPages &pages);

    std::shared_ptr<IAvaliacaoService> FAvaliacaoService;
    std::shared_ptr<ILaudoService> FLaudoService;
    std::shared_ptr<ILoggerService> FLoggerService;
    IFileDialogs &FDialogos;
    IMessageBox &FMensagens;
    // Numbers and dates in the user's format.
    QLocale FLocale;
    std::unique_ptr<QChart> FGraficoRendimento;
    QImage FLumbeLogo;
    QImage FWumoLogo;
};
