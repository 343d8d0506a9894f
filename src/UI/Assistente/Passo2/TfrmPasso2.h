#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>

#include "Domain/Service/WorkingImage.h"
#include "UI/Assistente/TFormWizard.h"

class IFolhaDeTesteService;
class IScanner;
class IScannerService;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QTimer;
class QToolButton;
class TAbstractObject;
class TAvaliacao;
class TFolhaDeTeste;
class TFolhasDeTeste;
class TGradeDeMiniaturas;

// Step 2 of the correction wizard, "Captura das Folhas": the lot and sheet
// numbers printed on the test sheet, the scanner, the capture of each sheet
// at 200 dpi in 8-bit grey and the thumbnails of the evaluation's sheets.
//
// A capture becomes a new sheet of the evaluation at once; its image stays
// in memory, tied to the sheet, until the wizard's next save inserts the
// sheet's row: then the sheet's OnInsert writes the image file, inside the
// save's transaction, so a save that fails leaves neither row nor file.
// While a capture runs the whole wizard is disabled and cannot be closed;
// only paint events are handled. The numbers are frozen while the
// evaluation has sheets; a locked evaluation allows neither capture nor
// deletion.
//
// The scanners come from "lsScanners" (their device names in
// ScannerDriverNameList); with the configuration's alternative way of
// capturing, "CAPTURAR via WIA" asks for the scanner in a dialog
// (TfrmSelecionarScanner, shown through TModalRunner) at each capture.
class TfrmPasso2 final : public TFormWizard {
public:
    // Makes the scanner layer the step captures through, logging to logger.
    using TCriadorDeScanner =
        std::function<std::shared_ptr<IScanner>(std::shared_ptr<ILoggerService> logger)>;

    TfrmPasso2(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory,
               const TCriadorDeScanner &criadorDeScanner = ScannerSane);
    ~TfrmPasso2() override;

    // The scanners of the SANE library.
    static std::shared_ptr<IScanner> ScannerSane(std::shared_ptr<ILoggerService> logger);

    // OK when the grid holds at least one sheet; no message otherwise.
    void PodeAvancar(bool &ok) override;
    // BACK also stores the captured sheets.
    void AoVoltar() override;
    void GetLegendasBotoes(QString &voltar, QString &avancar) override;
    void Activate() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriarComponentes();
    void DefinirCores();
    // Each showing of the page: the scanners, the numbers, the thumbnails.
    void Mostrar();
    void PopulaListaDeScanners();
    // Enables and shows the controls as the capture mode, the lock, the
    // numbers, the scanners and the thumbnails now require.
    void AtualizarControles();
    void HabilitarCaptura();
    // Stores the number typed in the edit (when not blank) in the
    // evaluation and shows it with its leading zeros.
    void GuardarNumero(QLineEdit &edit);
    void ExibirMensagemLoteFolha();
    bool ValidarLoteEFolha();
    void VerificarNumeroFolha();
    void MarcarCampoInvalido(QLabel &rotulo, QLineEdit &edit);

    void lsScannersActivated(int indice);
    void btDigitalizarFolhaClick();
    void btSelecionarScannerWIAClick();
    void btExcluirClick();
    // The scanner chosen in the dialog; empty when none was.
    QByteArray EscolherScanner();
    void Capturar(const QByteArray &dispositivo);
    void Progresso(int percentual);
    void RegistrarFolha(WorkingImage imagem);
    void GravarImagemDaFolha(TAbstractObject *sender);
    // Shows the thumbnail of every sheet; a sheet whose image cannot be read
    // shows a placeholder, and the first such failure is raised once all are
    // shown.
    void CarregarFolhas(TFolhasDeTeste &folhasDeTeste);

    std::shared_ptr<IFolhaDeTesteService> FFolhaDeTesteService;
    std::shared_ptr<IScannerService> FScannerService;
    std::shared_ptr<IScanner> FScanner;

    QLabel *lblNumLote;
    QLineEdit *edNumLote;
    QToolButton *imNumeroLote;
    QLabel *lblNumFolha;
    QLineEdit *edNumFolha;
    QToolButton *imNumeroFolha;
    QLabel *lblScanners;
    QComboBox *lsScanners;
    QPushButton *btSelecionarScannerWIA;
    QPushButton *btDigitalizarFolha;
    QPushButton *btExcluir;
    QLabel *lblScanning;
    QLabel *lblProgress;
    QProgressBar *pbView;
    TGradeDeMiniaturas *viewGrid;
    QTimer *tmrValidacao;

    // The device names of the scanners of lsScanners, item by item.
    QList<QByteArray> ScannerDriverNameList;
    bool FDigitalizacaoViaWIA = false;
    // The captured images of the new sheets, by sheet: each is written when
    // its sheet's row is inserted, again after a save that rolled back.
    std::map<const TFolhaDeTeste *, WorkingImage> FImagens;
};
