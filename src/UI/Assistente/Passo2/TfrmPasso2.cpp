/*
 * Runs the capture step of the wizard: the lot and sheet numbers, the scanner to use, the capture
 * itself and the thumbnails of the sheets taken. Every showing of the page (Mostrar) lists the
 * approved scanners, puts the evaluation's numbers in the edits and rebuilds the grid from the
 * evaluation's sheets. Tentar lets each of these steps run even when an earlier one fails; the
 * first failure is raised at the end. A capture creates a new sheet and keeps its image in
 * FImagens, keyed by the sheet. The JPEG is written only when the sheet's row is inserted, through
 * the insert callback GravarImagemDaFolha. A configuration flag replaces the scanner list and its
 * button with the WIA button, which picks the device in a dialog. Once any sheet exists the
 * numbers are frozen.
 */
#include "UI/Assistente/Passo2/TfrmPasso2.h"

#include <exception>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "App/IAvaliacaoService.h"
#include "App/ICandidatoService.h"
#include "App/IConfiguracaoService.h"
#include "App/IFolhaDeTesteService.h"
#include "App/IScannerService.h"
#include "App/IServiceFactory.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Service/ImageFile.h"
#include "Infra/EScannerError.h"
#include "Infra/IScanner.h"
#include "Infra/SaneDriver.h"
#include "Infra/ScannerCapture.h"
#include "UI/Assistente/Passo2/TGradeDeMiniaturas.h"
#include "UI/Assistente/Passo2/TfrmSelecionarScanner.h"
#include "UI/Avisos/TfrmMensagemLoteFolha.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/AlterarConfiguracaoOuAvisar.h"
#include "UI/Comum/Guarded.h"
#include "UI/Comum/TCursorOcupado.h"
#include "UI/Comum/TModalRunner.h"

namespace {

// The capture button is enabled only when the edits hold exactly this many digits; see
// HabilitarCaptura.
constexpr int kDigitosLote = 6;
constexpr int kDigitosFolha = 7;
// Wide enough for a scanner listed as "vendor model (device name)".
constexpr int kLarguraComandos = 280;
constexpr int kAlturaBotao = 40;
constexpr int kMargemTexto = 3;
constexpr int kTempoValidacaoMs = 3000;
constexpr int kQualidadeJpeg = 90;
// From this percentage on the bar starts again at 0.
constexpr int kFimDoProgresso = 98;
const QColor kRotuloInvalido(0xFF, 0x00, 0x00);

// While a capture runs: the whole wizard window disabled, its closing
// refused and the busy cursor shown; all as before once the object goes.
class TCapturaEmAndamento final : public QObject {
public:
    // The prior enabled state is kept so that the destructor restores it instead of enabling a
    // window that was already disabled. FCursor is declared first, so the busy cursor appears
    // before the window is disabled and goes only after it is restored.
    explicit TCapturaEmAndamento(QWidget &janela)
        : FJanela(janela), FHabilitada(janela.isEnabled()) {
        FJanela.installEventFilter(this);
        FJanela.setEnabled(false);
    }
    ~TCapturaEmAndamento() override {
        FJanela.setEnabled(FHabilitada);
        FJanela.removeEventFilter(this);
    }
    TCapturaEmAndamento(const TCapturaEmAndamento &) = delete;
    TCapturaEmAndamento &operator=(const TCapturaEmAndamento &) = delete;

protected:
    // Ignoring the event and returning true stops its delivery, so the window's close button does
    // nothing while the scanner works.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (objeto == &FJanela && evento->type() == QEvent::Close) {
            evento->ignore();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    const TCursorOcupado FCursor;
    QWidget &FJanela;
    bool FHabilitada;
};

// Repaints while the scanner works; user input waits until it ends.
void Pintar() {
    // Used both before the capture starts and as the scanner's repaint callback during it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Runs passo and hands back what it raised, so that the steps after it run
// too.
template <typename F> std::exception_ptr Tentar(F &&passo) {
    // catch (...) also keeps non-std exceptions, so the caller can rethrow whatever passo raised,
    // unchanged.
    try {
        passo();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The number in the edit; a blank text counts as 0.
int Numero(const QLineEdit &edit) {
    bool ok = false;
    // A blank text fails toInt and yields 0; "000123" yields 123. The validator keeps anything but
    // digits out.
    const int numero = edit.text().trimmed().toInt(&ok);
    return ok ? numero : 0;
}

QLineEdit *EditNumerico(QWidget *parent, const QString &nome, int digitos, const QString &dica) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(nome);
    edit->setMaxLength(digitos);
    // Only digits, typed or pasted: the number always fits.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), edit));
    edit->setToolTip(dica);
    return edit;
}

// The round question mark of the hint buttons.
QIcon IconeDeAjuda() {
    constexpr int lado = 22;
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter pintor(&pixmap);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0x24, 0x22, 0x58));
    pintor.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    // The icon is painted at run time, so it follows the fonts installed on the machine.
    QFont fonte(QStringLiteral("Montserrat"));
    fonte.setBold(true);
    fonte.setPixelSize(14);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

QToolButton *BotaoDeAjuda(QWidget *parent, const QString &nome) {
    auto *botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setIcon(IconeDeAjuda());
    botao->setIconSize(QSize(22, 22));
    botao->setAutoRaise(true);
    botao->setCursor(Qt::PointingHandCursor);
    botao->setToolTip(QStringLiteral("Onde encontrar este número na folha"));
    // A picture to click, not a stop of Tab between the numbers.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

QPushButton *Botao(QWidget *parent, const QString &nome, const QString &texto) {
    auto *botao = new QPushButton(texto, parent);
    botao->setObjectName(nome);
    botao->setMinimumHeight(kAlturaBotao);
    return botao;
}

QLabel *Rotulo(QWidget *parent, const QString &nome, const QString &texto) {
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setObjectName(nome);
    return rotulo;
}

} // namespace

// The scanner comes from the injected creator, which receives the logger; ScannerSane is one such
// creator, and it builds a capture over the SANE driver.
TfrmPasso2::TfrmPasso2(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory,
                       const TCriadorDeScanner &criadorDeScanner)
    : TFormWizard(host, std::move(serviceFactory)) {
    IServiceFactory &factory = RequireServiceFactory();
    FFolhaDeTesteService = factory.FolhaDeTesteService();
    FScannerService = factory.ScannerService();
    FScanner = criadorDeScanner(FLogger);
    setObjectName(QStringLiteral("frmPasso2"));
    setWindowTitle(QStringLiteral("Captura das Folhas"));
    CriarComponentes();
    DefinirCores();
}

TfrmPasso2::~TfrmPasso2() = default;

std::shared_ptr<IScanner> TfrmPasso2::ScannerSane(std::shared_ptr<ILoggerService> logger) {
    return std::make_shared<ScannerCapture>(std::make_shared<SaneDriver>(), std::move(logger));
}

void TfrmPasso2::CriarComponentes() {
    auto *pnlComandos = new QFrame(this);
    pnlComandos->setObjectName(QStringLiteral("pnlComandos"));
    pnlComandos->setFixedWidth(kLarguraComandos);

    lblNumLote =
        Rotulo(pnlComandos, QStringLiteral("lblNumLote"), QStringLiteral("Número do Lote"));
    edNumLote = EditNumerico(
        pnlComandos, QStringLiteral("edNumLote"), kDigitosLote,
        QStringLiteral("Digitar o número localizado no canto inferior esquerdo da folha"));
    imNumeroLote = BotaoDeAjuda(pnlComandos, QStringLiteral("imNumeroLote"));
    lblNumFolha =
        Rotulo(pnlComandos, QStringLiteral("lblNumFolha"), QStringLiteral("Número da Folha"));
    edNumFolha = EditNumerico(
        pnlComandos, QStringLiteral("edNumFolha"), kDigitosFolha,
        QStringLiteral("Digitar o número localizado no canto inferior direito da folha"));
    imNumeroFolha = BotaoDeAjuda(pnlComandos, QStringLiteral("imNumeroFolha"));
    lblScanners = Rotulo(pnlComandos, QStringLiteral("lblScanners"),
                         QStringLiteral("Lista de Scanners Disponíveis"));
    lsScanners = new QComboBox(pnlComandos);
    lsScanners->setObjectName(QStringLiteral("lsScanners"));
    lsScanners->setMinimumHeight(30);
    btSelecionarScannerWIA = Botao(pnlComandos, QStringLiteral("btSelecionarScannerWIA"),
                                   QStringLiteral("CAPTURAR via WIA"));
    btDigitalizarFolha =
        Botao(pnlComandos, QStringLiteral("btDigitalizarFolha"), QStringLiteral("CAPTURAR FOLHA"));
    btExcluir = Botao(pnlComandos, QStringLiteral("btExcluir"), QStringLiteral("EXCLUIR FOLHA"));
    lblScanning = Rotulo(pnlComandos, QStringLiteral("lblScanning"), QString());
    lblProgress = Rotulo(pnlComandos, QStringLiteral("lblProgress"), QString());
    pbView = new QProgressBar(pnlComandos);
    pbView->setObjectName(QStringLiteral("pbView"));
    pbView->setRange(0, 100);
    pbView->setValue(0);
    pbView->setTextVisible(false);

    viewGrid = new TGradeDeMiniaturas(this);
    viewGrid->setObjectName(QStringLiteral("viewGrid"));
    viewGrid->setEnabled(false);

    tmrValidacao = new QTimer(this);
    tmrValidacao->setObjectName(QStringLiteral("tmrValidacao"));
    tmrValidacao->setInterval(kTempoValidacaoMs);
    tmrValidacao->setSingleShot(true);

    // The edit takes all the spare width and the help button keeps its natural size.
    const auto linha = [](QWidget *edit, QWidget *ajuda) {
        auto *layout = new QHBoxLayout;
        layout->setSpacing(6);
        layout->addWidget(edit, 1);
        layout->addWidget(ajuda);
        return layout;
    };
    auto *comandos = new QVBoxLayout(pnlComandos);
    comandos->setContentsMargins(12, 12, 12, 12);
    comandos->setSpacing(6);
    comandos->addWidget(lblNumLote);
    comandos->addLayout(linha(edNumLote, imNumeroLote));
    comandos->addSpacing(8);
    comandos->addWidget(lblNumFolha);
    comandos->addLayout(linha(edNumFolha, imNumeroFolha));
    comandos->addSpacing(8);
    comandos->addWidget(lblScanners);
    comandos->addWidget(lsScanners);
    comandos->addSpacing(8);
    comandos->addWidget(btSelecionarScannerWIA);
    comandos->addWidget(btDigitalizarFolha);
    // The delete button keeps to the bottom, above the capture's progress.
    comandos->addStretch(1);
    comandos->addWidget(btExcluir);
    comandos->addSpacing(8);
    comandos->addWidget(lblScanning);
    comandos->addWidget(lblProgress);
    comandos->addWidget(pbView);

    auto *pagina = new QHBoxLayout(this);
    pagina->setContentsMargins(0, 0, 8, 8);
    pagina->setSpacing(0);
    pagina->addWidget(pnlComandos);
    pagina->addWidget(viewGrid, 1);

    // Entering a number edit selects its number, so that typing replaces it.
    for (QLineEdit *edit : {edNumLote, edNumFolha})
        edit->installEventFilter(this);

    // Each keystroke rechecks the digit counts, so the capture button turns on at the sixth or
    // seventh digit.
    connect(edNumLote, &QLineEdit::textChanged, this,
            Guarded([this](const QString &) { HabilitarCaptura(); }));
    connect(edNumFolha, &QLineEdit::textChanged, this,
            Guarded([this](const QString &) { HabilitarCaptura(); }));
    // The focus also leaves an edit when the wizard is closing, even while
    // it is being destroyed: that is no leaving of the edit.
    for (QLineEdit *edit : {edNumLote, edNumFolha})
        connect(edit, &QLineEdit::editingFinished, this, Guarded([this, edit] {
                    // A hidden window means the wizard is closing, so the number is not written
                    // into the evaluation.
                    if (!window()->isHidden())
                        GuardarNumero(*edit);
                }));
    connect(imNumeroLote, &QToolButton::clicked, this,
            Guarded([this](bool) { ExibirMensagemLoteFolha(); }));
    connect(imNumeroFolha, &QToolButton::clicked, this,
            Guarded([this](bool) { ExibirMensagemLoteFolha(); }));
    connect(lsScanners, &QComboBox::activated, this,
            Guarded([this](int indice) { lsScannersActivated(indice); }));
    connect(btDigitalizarFolha, &QPushButton::clicked, this,
            Guarded([this](bool) { btDigitalizarFolhaClick(); }));
    connect(btSelecionarScannerWIA, &QPushButton::clicked, this,
            Guarded([this](bool) { btSelecionarScannerWIAClick(); }));
    connect(btExcluir, &QPushButton::clicked, this, Guarded([this](bool) { btExcluirClick(); }));
    // Single shot: three seconds after the last invalid mark, both labels go back to the inherited
    // palette, whichever label was marked.
    connect(tmrValidacao, &QTimer::timeout, this, [this] {
        // Back to the page's colours.
        lblNumLote->setPalette(QPalette());
        lblNumFolha->setPalette(QPalette());
    });
}

bool TfrmPasso2::eventFilter(QObject *objeto, QEvent *evento) {
    auto *edit = qobject_cast<QLineEdit *>(objeto);
    // The filter is installed only on the two number edits; other objects go straight to the base
    // filter.
    if (evento->type() == QEvent::FocusIn && (edit == edNumLote || edit == edNumFolha)) {
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        // Coming back from another window or a menu leaves the text as it was.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            // After the event: a mouse press that gave the focus places the
            // cursor once the focus is in.
            QTimer::singleShot(0, edit, [edit] {
                if (edit->hasFocus())
                    edit->selectAll();
            });
    }
    return TFormWizard::eventFilter(objeto, evento);
}

void TfrmPasso2::DefinirCores() {
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    // Black, not the grey the wizard gives its page frame, which stays the
    // colour of disabled texts.
    paleta.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    paleta.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    setPalette(paleta);
    // The capture's progress stays readable while the wizard is disabled.
    for (QLabel *rotulo : {lblScanning, lblProgress})
        PintarTexto(*rotulo, Qt::black);
}

// The next step needs at least one sheet, captured now or loaded from the evaluation.
void TfrmPasso2::PodeAvancar(bool &ok) {
    ok = viewGrid->count() > 0;
}

void TfrmPasso2::AoVoltar() {
    SalvarCandidato();
}

void TfrmPasso2::GetLegendasBotoes(QString &voltar, QString &avancar) {
    voltar = QStringLiteral("VOLTAR");
    avancar = QStringLiteral("PRÓXIMO");
}

void TfrmPasso2::showEvent(QShowEvent *event) {
    TFormWizard::showEvent(event);
    // A window coming back from the task bar is no new showing of the page.
    if (!event->spontaneous())
        Guarded([this] { Mostrar(); })();
}

// The flag is read again on each activation, so a changed configuration takes effect without
// rebuilding the page. The lot edit takes the focus only when it is enabled, which means no sheets
// yet.
void TfrmPasso2::Activate() {
    edNumLote->setTextMargins(kMargemTexto, 0, 0, 0);
    edNumFolha->setTextMargins(kMargemTexto, 0, 0, 0);
    viewGrid->AjustarTamanhoDasMiniaturas();
    FDigitalizacaoViaWIA = FConfiguracao->Value().HabilitarDigitalizacaoAlternativa_WIA;
    AtualizarControles();
    if (edNumLote->isEnabled())
        edNumLote->setFocus();
}

// Order matters here. The scanners are listed first, and only when not in WIA mode. The controls
// are refreshed even after a failure. When both the scanners and the sheets fail, the scanner
// failure is the one raised.
void TfrmPasso2::Mostrar() {
    const TCursorOcupado cursor;
    TAvaliacao &avaliacao = Avaliacao();
    FDigitalizacaoViaWIA = FConfiguracao->Value().HabilitarDigitalizacaoAlternativa_WIA;
    std::exception_ptr falha;
    if (!FDigitalizacaoViaWIA)
        falha = Tentar([this] { PopulaListaDeScanners(); });
    edNumLote->setText(avaliacao.NumeroLoteAsString());
    edNumFolha->setText(avaliacao.NumeroFolhaAsString());
    const std::exception_ptr falhaDasFolhas =
        Tentar([&] { CarregarFolhas(avaliacao.FolhasDeTeste()); });
    AtualizarControles();
    if (!falha)
        falha = falhaDasFolhas;
    if (falha)
        std::rethrow_exception(falha);
}

// ScannerDriverNameList runs parallel to the combo: entry i of the combo is the device name at i.
// Devices that EHomologado rejects appear in neither.
void TfrmPasso2::PopulaListaDeScanners() {
    lsScanners->clear();
    ScannerDriverNameList.clear();
    const TConfiguracao &configuracao = FConfiguracao->Value();
    const QByteArray ultimo = configuracao.UltimoScannerUtilizado.toUtf8();
    const bool usarUltimo = configuracao.ApresentarUltimoScanner;

    const std::vector<ScannerDeviceInfo> dispositivos = FScanner->ListDevices();
    FLogger->InfoFmt(
        QStringLiteral("Inicio do método TfrmPasso2.PopulaListaDeScanners. Detectado %d scanners."),
        {static_cast<int>(dispositivos.size())});
    // Here the option is only logged; the filtering itself is left to EHomologado.
    if (configuracao.ApresentarTodosOsScanners)
        FLogger->Warn(
            QStringLiteral("Utilizando opção avançada para apresentar todos os scanners."));

    // The last scanner used is preselected only when ApresentarUltimoScanner is set and that
    // device is still listed; otherwise the first approved one is.
    int selecionado = -1;
    for (std::size_t i = 0; i < dispositivos.size(); ++i) {
        const ScannerDeviceInfo &dispositivo = dispositivos[i];
        FLogger->InfoFmt(QStringLiteral("Nome Driver do scanner %d: [%s]"),
                         {static_cast<int>(i), QString::fromUtf8(dispositivo.Name)});
        QString nomeExibido;
        if (!FScannerService->EHomologado(dispositivo.DisplayName(), nomeExibido))
            continue;
        ScannerDriverNameList.append(dispositivo.Name);
        lsScanners->addItem(nomeExibido);
        FLogger->InfoFmt(QStringLiteral("Scanner [%s] homologado."), {nomeExibido});
        if (usarUltimo && dispositivo.Name == ultimo)
            selecionado = lsScanners->count() - 1;
    }
    if (lsScanners->count() == 0) {
        FLogger->Warn(QStringLiteral("Nenhum scanner homologado foi detectado."));
        return;
    }
    lsScanners->setCurrentIndex(selecionado >= 0 ? selecionado : 0);
    FLogger->InfoFmt(QStringLiteral("[%d] scanners homologados."), {lsScanners->count()});
}

// Activation can report an index the name list lacks, for example after the list was cleared, so
// the index is checked before it is used.
void TfrmPasso2::lsScannersActivated(int indice) {
    if (indice < 0 || indice >= ScannerDriverNameList.size())
        return;
    const QString scanner = QString::fromUtf8(ScannerDriverNameList.at(indice));
    // Only the choice for the next time can be lost: the list keeps the
    // scanner for this capture.
    AlterarConfiguracaoOuAvisar(*FConfiguracao, [&scanner](TConfiguracao &configuracao) {
        configuracao.UltimoScannerUtilizado = scanner;
    });
}

void TfrmPasso2::AtualizarControles() {
    // A locked evaluation keeps the scanner list, the WIA button and the delete button disabled;
    // the grid is still enabled for viewing whenever it has sheets.
    const bool bloqueada = Avaliacao().Bloqueada();
    const bool comFolhas = viewGrid->count() > 0;
    lblScanners->setVisible(!FDigitalizacaoViaWIA);
    lsScanners->setVisible(!FDigitalizacaoViaWIA);
    btDigitalizarFolha->setVisible(!FDigitalizacaoViaWIA);
    btSelecionarScannerWIA->setVisible(FDigitalizacaoViaWIA);
    lsScanners->setEnabled(!bloqueada && lsScanners->count() > 0);
    btSelecionarScannerWIA->setEnabled(!bloqueada);
    btExcluir->setEnabled(!bloqueada);
    viewGrid->setEnabled(comFolhas);
    // The numbers name the sheets' files: frozen while there are sheets.
    for (QWidget *numero :
         {static_cast<QWidget *>(lblNumLote), static_cast<QWidget *>(edNumLote),
          static_cast<QWidget *>(lblNumFolha), static_cast<QWidget *>(edNumFolha)})
        numero->setEnabled(!comFolhas);
    // This runs last because it depends on the enabled state of lsScanners, which is set above.
    HabilitarCaptura();
}

void TfrmPasso2::HabilitarCaptura() {
    // isEnabledTo(this) looks only up to this page, so disabling the whole window during a capture
    // does not count. For example, lot "12345" has five digits and keeps the button off.
    btDigitalizarFolha->setEnabled(lsScanners->isEnabledTo(this) &&
                                   edNumLote->text().size() == kDigitosLote &&
                                   edNumFolha->text().size() == kDigitosFolha);
}

void TfrmPasso2::GuardarNumero(QLineEdit &edit) {
    // A blank edit leaves the evaluation's number as it is instead of storing 0.
    if (edit.text().trimmed().isEmpty())
        return;
    TAvaliacao &avaliacao = Avaliacao();
    if (&edit == edNumLote) {
        avaliacao.SetNumeroLote(Numero(edit));
        // The edit is rewritten with the evaluation's own text of the number, so the edit always
        // shows what was stored.
        edit.setText(avaliacao.NumeroLoteAsString());
    } else {
        avaliacao.SetNumeroFolha(Numero(edit));
        edit.setText(avaliacao.NumeroFolhaAsString());
    }
}

void TfrmPasso2::ExibirMensagemLoteFolha() {
    TfrmMensagemLoteFolha mensagem(this);
    TModalRunner::Exec(mensagem);
}

// Only the first zero field is marked. VerificarNumeroFolha can still throw after both numbers
// pass.
bool TfrmPasso2::ValidarLoteEFolha() {
    if (Numero(*edNumLote) == 0) {
        MarcarCampoInvalido(*lblNumLote, *edNumLote);
        return false;
    }
    if (Numero(*edNumFolha) == 0) {
        MarcarCampoInvalido(*lblNumFolha, *edNumFolha);
        return false;
    }
    VerificarNumeroFolha();
    return true;
}

void TfrmPasso2::VerificarNumeroFolha() {
    // The focus goes to the sheet number so the user can correct it, and then the original
    // exception continues unchanged.
    try {
        FAvaliacaoService->VerificaSeNumeroFolhaExiste(Avaliacao());
    } catch (...) {
        edNumFolha->setFocus();
        throw;
    }
}

void TfrmPasso2::MarcarCampoInvalido(QLabel &rotulo, QLineEdit &edit) {
    // Restarting the timer gives each mark its full three seconds.
    tmrValidacao->start();
    PintarTexto(rotulo, kRotuloInvalido);
    edit.setFocus();
}

void TfrmPasso2::btDigitalizarFolhaClick() {
    // As leaving the edits would: the numbers typed belong to the evaluation.
    GuardarNumero(*edNumLote);
    GuardarNumero(*edNumFolha);
    // The list can be disabled when the evaluation is locked or has no approved scanner; the index
    // check below covers an empty selection.
    if (!lsScanners->isEnabledTo(this) || !ValidarLoteEFolha())
        return;
    const int indice = lsScanners->currentIndex();
    if (indice < 0 || indice >= ScannerDriverNameList.size())
        return;
    Capturar(ScannerDriverNameList.at(indice));
}

void TfrmPasso2::btSelecionarScannerWIAClick() {
    GuardarNumero(*edNumLote);
    GuardarNumero(*edNumFolha);
    // Unlike the scanner-list path, no list state is checked here; the device comes from the
    // dialog.
    if (!ValidarLoteEFolha())
        return;
    const QByteArray dispositivo = EscolherScanner();
    // An empty name means the dialog was cancelled.
    if (!dispositivo.isEmpty())
        Capturar(dispositivo);
}

void TfrmPasso2::btExcluirClick() {
    // Without a selection, the message depends on whether there is any sheet to select.
    TFolhaDeTeste *folha = viewGrid->FolhaSelecionada();
    if (folha == nullptr)
        throw EFolhasDeTesteError(
            viewGrid->count() > 0
                ? QStringLiteral("Primeiro, clique na folha que deseja excluir. Depois clique no "
                                 "botão Excluir Folha")
                : QStringLiteral("Nenhuma folha foi incluída para correção!"));
    if (ExibirMensagem(QStringLiteral("Você confirma a exclusão dessa folha de teste?"),
                       tmConfirmacao, bmSimNao, bpSegundo) != rmSim)
        return;
    // A stored sheet waits in the deleted list: its row and file go with the
    // next save.
    viewGrid->Remover(*folha);
    // The grid and the image map drop the sheet while its address is still valid; only then does
    // the collection remove it.
    FImagens.erase(folha);
    Avaliacao().FolhasDeTeste().Remove(folha);
    AtualizarControles();
}

QByteArray TfrmPasso2::EscolherScanner() {
    const std::vector<ScannerDeviceInfo> dispositivos = FScanner->ListDevices();
    // An empty list is raised as a scanner error instead of opening an empty dialog.
    if (dispositivos.empty())
        throw EScannerError(QStringLiteral("Nenhum scanner foi encontrado."));
    TfrmSelecionarScanner escolha(this, dispositivos);
    if (TModalRunner::Exec(escolha) != QDialog::Accepted)
        return {};
    return escolha.Escolhido();
}

void TfrmPasso2::Capturar(const QByteArray &dispositivo) {
    lblScanning->setText(QStringLiteral("Aguarde ..."));
    // The guard runs even when the capture throws. The buttons come back, the progress is cleared,
    // and Next is enabled only if some sheet exists.
    const auto aoTerminar = qScopeGuard([this] {
        if (viewGrid->count() > 0)
            HabilitarAvancar(true);
        HabilitarVoltar(true);
        lblScanning->clear();
        lblProgress->clear();
        pbView->setValue(0);
        AtualizarControles();
    });
    WorkingImage imagem;
    {
        // The busy state lasts only for Capture, so the window is usable again before the sheet is
        // registered and any error from that is shown.
        const TCapturaEmAndamento captura(*window());
        Pintar();
        imagem = FScanner->Capture(
            dispositivo, [this](int percentual) { Progresso(percentual); }, Pintar);
    }
    RegistrarFolha(std::move(imagem));
}

void TfrmPasso2::Progresso(int percentual) {
    lblProgress->setText(QStringLiteral("%1 %").arg(percentual));
    pbView->setValue(percentual);
    // At 98 % or more the bar and the label go back to 0, ready for the driver's next pass.
    if (percentual >= kFimDoProgresso) {
        pbView->setValue(0);
        lblProgress->setText(QStringLiteral("0 %"));
    }
    // Repaints the grid while the event loop takes no user input.
    viewGrid->viewport()->update();
}

void TfrmPasso2::RegistrarFolha(WorkingImage imagem) {
    // If any later step fails, the new sheet is removed again, so the evaluation never holds a
    // sheet without a thumbnail.
    TFolhaDeTeste &folha = FFolhaDeTesteService->CreateFolhaDeTeste(Candidato());
    try {
        folha.SetDPI(imagem.DpiX());
        folha.SetOnInsert([this](TAbstractObject *sender) { GravarImagemDaFolha(sender); });
        // Only the insert callback writes the image; an update of the row writes nothing.
        folha.SetOnUpdate({});
        FFolhaDeTesteService->DefinirNomeDoArquivo(folha);
        viewGrid->Adicionar(folha, imagem);
    } catch (...) {
        Avaliacao().FolhasDeTeste().Remove(&folha);
        throw;
    }
    // The image is stored last, after every step that can fail, and moved so the pixels are not
    // copied.
    FImagens.insert_or_assign(&folha, std::move(imagem));
}

void TfrmPasso2::GravarImagemDaFolha(TAbstractObject *sender) {
    const auto *folha = dynamic_cast<const TFolhaDeTeste *>(sender);
    WUMO_ASSERT(folha != nullptr,
                QStringLiteral("A gravação da imagem recebeu um objeto que não é uma folha."));
    // The callback needs the image captured for this sheet. A sheet loaded from a file has none,
    // which is why only new sheets get their images kept.
    const auto imagem = FImagens.find(folha);
    WUMO_ASSERT(imagem != FImagens.end(),
                QStringLiteral("A folha [%1] não tem imagem capturada.").arg(folha->NomeArquivo()));
    QByteArray jpeg;
    try {
        jpeg = ImageFile::EncodeJpeg(imagem->second, kQualidadeJpeg);
    } catch (const std::exception &erro) {
        FLogger->Error(QStringLiteral("Erro ao salvar a imagem"), erro);
        // The encoding error is logged and raised again as a file error that names the full path,
        // with the original error nested inside it.
        throw EFolhaDeTesteFileError(
            QStringLiteral("Falha ao copiar o arquivo [%1]. Verifique a "
                           "permissão de acesso a esta pasta.")
                .arg(FConfiguracao->NomeArquivoCompleto(folha->NomeArquivo())),
            std::current_exception());
    }
    FCandidatoService->GravarImagemDaFolha(*folha, jpeg);
}

void TfrmPasso2::CarregarFolhas(TFolhasDeTeste &folhasDeTeste) {
    // Updates stay off while the grid is rebuilt, and the guard turns them back on even when a
    // sheet fails.
    viewGrid->setUpdatesEnabled(false);
    const auto aoTerminar = qScopeGuard([this] { viewGrid->setUpdatesEnabled(true); });
    viewGrid->clear();
    // Only a new sheet still needs its image kept: it is written when its row
    // is inserted.
    std::erase_if(FImagens, [&folhasDeTeste](const auto &par) {
        // Images of sheets that left the collection, or whose rows already exist, are dropped.
        // Only a new sheet keeps its image until it is inserted.
        return folhasDeTeste.IndexOf(par.first) < 0 || !par.first->IsNew();
    });
    std::exception_ptr falha;
    for (TFolhaDeTeste &folha : folhasDeTeste) {
        // The callbacks are set again on every sheet, including sheets loaded from storage, so an
        // insert from this page always writes its image.
        folha.SetOnInsert([this](TAbstractObject *sender) { GravarImagemDaFolha(sender); });
        folha.SetOnUpdate({});
        if (const auto imagem = FImagens.find(&folha); imagem != FImagens.end()) {
            viewGrid->Adicionar(folha, imagem->second);
            continue;
        }
        const QString caminho = FConfiguracao->NomeArquivoCompleto(folha.NomeArquivo());
        const std::exception_ptr erro = Tentar([&] {
            if (!QFileInfo::exists(caminho))
                throw EFolhaDeTesteFileError(
                    QStringLiteral("Erro ao ler as imagens. O arquivo [%1] não existe.")
                        .arg(caminho));
            viewGrid->Adicionar(folha, ImageFile(caminho).Read());
        });
        // A sheet whose file is missing or unreadable still gets a thumbnail, the placeholder.
        // Only the first error is kept, and the remaining sheets are still loaded.
        if (erro) {
            viewGrid->AdicionarAusente(folha);
            if (!falha)
                falha = erro;
        }
    }
    if (falha)
        std::rethrow_exception(falha);
}
