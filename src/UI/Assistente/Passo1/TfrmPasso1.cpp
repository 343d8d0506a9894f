/*
 * First page of the add-test wizard: it builds the form for the candidate's personal data and the
 * evaluation's details, fills it from the current candidate and writes it back. When the program
 * shows the page, LerCandidato loads the fields and ValoresDosCampos takes a snapshot, which
 * PossuiAlteracoesNaoSalvas compares against and AoSalvar renews. On advancing, PodeAvancar copies
 * the fields into the model, remembers the evaluator, psychologist and CRP in the configuration,
 * and ValidarCampos asks the candidate service for messages. A message keyed to a field turns that
 * field's label red until tmrValidacao restores black; the rest go into one message box.
 */
#include "UI/Assistente/Passo1/TfrmPasso1.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "App/ICandidatoService.h"
#include "App/IConfiguracaoService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/RecordEnums.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/Trim.h"
#include "UI/Assistente/Passo1/TValidadorCPF.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/AlterarConfiguracaoOuAvisar.h"
#include "UI/Comum/Guarded.h"
#include "UI/Comum/TMemoComLimite.h"
#include "UI/Comum/TToggleSwitch.h"

namespace {

const QColor kVermelho(0xFF, 0x00, 0x00);
const QColor kMolduraDoToggle(0xC5, 0xC6, 0xC5);
constexpr int kMargemDoTexto = 3;
// Time the error labels stay red: 3000 ms, used as the timer's interval.
constexpr int kMillisegundosDoErro = 3000;

// Items of the motive list, in order. LerCandidato finds the stored motive by exact text, so
// changing an item's text leaves evaluations stored with the old text showing no motive.
const char *const kMotivos[] = {
    "Avaliação para Porte de Arma",
    "Candidato a CNH",
    "Clínica",
    "Concurso Público",
    "Orientação Profissional",
    "Pericia",
    "Pesquisa",
    "Re-teste",
    "Seleção",
    "Outros",
};

// Every edit made here starts its text 3 pixels in from the left and holds at most limite
// characters.
QLineEdit *Edit(const QString &nome, int limite) {
    auto *edit = new QLineEdit;
    edit->setObjectName(nome);
    edit->setMaxLength(limite);
    edit->setTextMargins(kMargemDoTexto, 0, 0, 0);
    return edit;
}

// An edit that takes up to `digitos` decimal digits and nothing else.
QLineEdit *EditNumerico(const QString &nome, int digitos) {
    QLineEdit *edit = Edit(nome, digitos);
    // QRegularExpressionValidator needs the whole text to match. With digitos 3 the field takes an
    // empty text, 7 or 120, but not 1a.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), edit));
    return edit;
}

// A drop-down list of fixed items with nothing chosen.
QComboBox *Lista(const QString &nome, const QStringList &itens) {
    auto *lista = new QComboBox;
    lista->setObjectName(nome);
    lista->addItems(itens);
    // The list opens with index -1, shown empty. GravarCandidato and ValidarCampos each decide
    // what -1 means for their list.
    lista->setCurrentIndex(-1);
    return lista;
}

TToggleSwitch *Toggle(const QString &nome, const QString &dica) {
    auto *toggle = new TToggleSwitch;
    toggle->setObjectName(nome);
    toggle->setToolTip(dica);
    return toggle;
}

// The date format of the user's short dates, always with four year digits.
QString FormatoDaData() {
    QString formato = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A two-digit year is widened: the format dd/MM/yy becomes dd/MM/yyyy, while a format that
    // already has yyyy is kept.
    if (!formato.contains(QStringLiteral("yyyy")))
        formato.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return formato;
}

} // namespace

TfrmPasso1::TfrmPasso1(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory)
    : TFormWizard(host, std::move(serviceFactory)) {
    setObjectName(QStringLiteral("frmPasso1"));
    setWindowTitle(QStringLiteral("Informações do Teste"));
    // The fields must exist before DefinirCores paints them, so these two calls keep this order.
    CriarCampos();
    DefinirCores();

    tmrValidacao = new QTimer(this);
    tmrValidacao->setObjectName(QStringLiteral("tmrValidacao"));
    // The timer repeats at this interval until tmrValidacaoTimer stops it on its first timeout.
    tmrValidacao->setInterval(kMillisegundosDoErro);
    connect(tmrValidacao, &QTimer::timeout, this,
            Guarded([this](auto &&...) { tmrValidacaoTimer(); }));
}

TfrmPasso1::~TfrmPasso1() = default;

QLabel *TfrmPasso1::Rotulo(const QString &nome, const QString &texto) {
    auto *rotulo = new QLabel(texto);
    rotulo->setObjectName(nome);
    // Every label made here is kept in FRotulos in creation order. The reset to black walks that
    // list, and CampoComErro searches it in that order.
    FRotulos.push_back(rotulo);
    return rotulo;
}

void TfrmPasso1::CriarCampos() {
    // One field: its label above its control.
    const auto campo = [](QLabel *rotulo, QWidget *controle) {
        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(3);
        // The buddy is the control that CampoComErro hands back when this label is red.
        rotulo->setBuddy(controle);
        coluna->addWidget(rotulo);
        coluna->addWidget(controle);
        return coluna;
    };
    // A row of fields, each given its share of the width (0: its own width).
    const auto linha = [](std::initializer_list<std::pair<QLayout *, int>> campos) {
        auto *fila = new QHBoxLayout;
        fila->setSpacing(14);
        for (const auto &[item, fator] : campos)
            fila->addLayout(item, fator);
        return fila;
    };

    edAplicadoEm = new QDateEdit;
    edAplicadoEm->setObjectName(QStringLiteral("edAplicadoEm"));
    edAplicadoEm->setCalendarPopup(true);
    edAplicadoEm->setDisplayFormat(FormatoDaData());
    edAplicadoEm->setMinimumWidth(140);
    edPsicologo = Edit(QStringLiteral("edPsicologo"), 100);
    edAvaliador = Edit(QStringLiteral("edAvaliador"), 100);
    edCRP = Edit(QStringLiteral("edCRP"), 10);
    edCRP->setFixedWidth(130);
    edNomeAvaliado = Edit(QStringLiteral("edNomeAvaliado"), 100);
    edIdade = EditNumerico(QStringLiteral("edIdade"), 3);
    edIdade->setFixedWidth(130);
    // The validator keeps the field to 11 digits and turns a CPF pasted with
    // its punctuation into its digits.
    edCPF = Edit(QStringLiteral("edCPF"), TValidadorCPF::kLimiteDoCampo);
    edCPF->setValidator(new TValidadorCPF(edCPF));
    edCPF->setFixedWidth(160);
    edNaturalidade = Edit(QStringLiteral("edNaturalidade"), 50);
    lsSexo =
        Lista(QStringLiteral("lsSexo"), {QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    lsSexo->setFixedWidth(160);
    QStringList escolaridades;
    // The enumeration's last value is left out, so list index i shows the text of value i, which
    // LerCandidato relies on when it sets the index from the stored code.
    for (int i = 0; i < kGrauDeInstrucaoCount - 1; ++i)
        escolaridades << GrauDeInstrucaoToText(static_cast<TGrauDeInstrucao>(i));
    lsEscolaridade = Lista(QStringLiteral("lsEscolaridade"), escolaridades);
    lsEscolaridade->setFixedWidth(280);
    lsAplicacao = Lista(QStringLiteral("lsAplicacao"),
                        {QStringLiteral("Individual"), QStringLiteral("Coletiva")});
    lsAplicacao->setFixedWidth(160);
    tsMedicamento = Toggle(QStringLiteral("tsMedicamento"),
                           QStringLiteral("Atualmente faz uso de algum medicamento? "));
    edFinalidade = Edit(QStringLiteral("edFinalidade"), 1024);
    tsCompreendeu =
        Toggle(QStringLiteral("tsCompreendeu"),
               QStringLiteral("Apresentou dificuldades em compreender as instruções do teste?"));
    edComportamento = Edit(QStringLiteral("edComportamento"), 1024);
    // The switches stand as high as the edits beside them.
    for (TToggleSwitch *toggle : {tsMedicamento, tsCompreendeu})
        toggle->setFixedHeight(edComportamento->sizeHint().height());
    QStringList motivos;
    for (const char *motivo : kMotivos)
        motivos << QString::fromUtf8(motivo);
    lsMotivoAvaliacao = Lista(QStringLiteral("lsMotivoAvaliacao"), motivos);
    lsMotivoAvaliacao->setFixedWidth(280);
    edOutroMotivo = new TMemoComLimite(1024);
    edOutroMotivo->setObjectName(QStringLiteral("edOutroMotivo"));
    edObservacoes = new TMemoComLimite(1024);
    edObservacoes->setObjectName(QStringLiteral("edObservacoes"));

    QLabel *lblAplicadoEm = Rotulo(QStringLiteral("lblAplicadoEm"), QStringLiteral("Aplicado em"));
    QLabel *lblPsicologo =
        Rotulo(QStringLiteral("lblPsicologo"), QStringLiteral("Psicólogo Responsável"));
    QLabel *lblAvaliador = Rotulo(QStringLiteral("lblAvaliador"), QStringLiteral("Avaliador"));
    QLabel *lblCRP = Rotulo(QStringLiteral("lblCRP"), QStringLiteral("CRP"));
    QLabel *lblNomeAvaliado =
        Rotulo(QStringLiteral("lblNomeAvaliado"), QStringLiteral("Nome do Avaliado"));
    QLabel *lblIdade = Rotulo(QStringLiteral("lblIdade"), QStringLiteral("Idade (em anos)"));
    QLabel *lblCPF = Rotulo(QStringLiteral("lblCPF"), QStringLiteral("CPF"));
    QLabel *lblNaturalidade =
        Rotulo(QStringLiteral("lblNaturalidade"), QStringLiteral("Naturalidade"));
    QLabel *lblSexo = Rotulo(QStringLiteral("lblSexo"), QStringLiteral("Sexo"));
    QLabel *lblEscolaridade =
        Rotulo(QStringLiteral("lblEscolaridade"), QStringLiteral("Escolaridade:"));
    lblAplicacao = Rotulo(QStringLiteral("lblAplicacao"), QStringLiteral("Aplicação"));
    QLabel *lblMedicamento =
        Rotulo(QStringLiteral("lblMedicamento"), QStringLiteral("Utiliza medicamentos? "));
    QLabel *lblFinalidade = Rotulo(QStringLiteral("lblFinalidade"), QStringLiteral("Finalidade"));
    QLabel *lblCompreendeu =
        Rotulo(QStringLiteral("lblCompreendeu"), QStringLiteral("Apresentou dificuldades?"));
    QLabel *lblComportamento = Rotulo(QStringLiteral("lblComportamento"),
                                      QStringLiteral("Seu comportamento na sala de teste foi:"));
    QLabel *lblMotivoAvaliacao =
        Rotulo(QStringLiteral("lblMotivoAvaliacao"), QStringLiteral("Motivo da Avaliação:"));
    QLabel *lblOutroMotivo = Rotulo(QStringLiteral("lblOutroMotivo"), QStringLiteral("Descreva:"));
    // Not a field of the validation: it never turns red.
    auto *lblObservacoes = new QLabel(QStringLiteral("Observações:"));
    lblObservacoes->setObjectName(QStringLiteral("lblObservacoes"));

    // Maps each validation message key, the text before the first '=', to the label to turn red.
    // The medicines key points to lblFinalidade, the label over edFinalidade, which holds the
    // medicines. lblAplicacao, lblMedicamento and lblCompreendeu have no key, and only
    // lblAplicacao is ever marked, by the page's own check.
    FRotuloDaChave = {
        {QStringLiteral("Nome"), lblNomeAvaliado},
        {QStringLiteral("Idade"), lblIdade},
        {QStringLiteral("Naturalidade"), lblNaturalidade},
        {QStringLiteral("DataAplicacaoDoTeste"), lblAplicadoEm},
        {QStringLiteral("Sexo"), lblSexo},
        {QStringLiteral("GrauDeInstrucao"), lblEscolaridade},
        {QStringLiteral("MotivoAvaliacao"), lblMotivoAvaliacao},
        {QStringLiteral("MedicamentosUtilizados"), lblFinalidade},
        {QStringLiteral("ComportamentoDuranteTeste"), lblComportamento},
        {QStringLiteral("NomeAvaliador"), lblAvaliador},
        {QStringLiteral("CPF"), lblCPF},
        {QStringLiteral("PsicologoResponsavel"), lblPsicologo},
        {QStringLiteral("CRP"), lblCRP},
        {QStringLiteral("OutroMotivo"), lblOutroMotivo},
    };

    // Factor 1 gives a field a share of the row's spare width. The motive row and the notes field
    // also take spare height, so the two memos grow with the page.
    auto *pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(20, 14, 20, 14);
    pagina->setSpacing(10);
    pagina->addLayout(linha({{campo(lblAplicadoEm, edAplicadoEm), 0},
                             {campo(lblPsicologo, edPsicologo), 1},
                             {campo(lblAvaliador, edAvaliador), 1},
                             {campo(lblCRP, edCRP), 0}}));
    pagina->addLayout(linha({{campo(lblNomeAvaliado, edNomeAvaliado), 1},
                             {campo(lblIdade, edIdade), 0},
                             {campo(lblCPF, edCPF), 0}}));
    pagina->addLayout(linha({{campo(lblNaturalidade, edNaturalidade), 1},
                             {campo(lblSexo, lsSexo), 0},
                             {campo(lblEscolaridade, lsEscolaridade), 0}}));
    pagina->addLayout(linha({{campo(lblAplicacao, lsAplicacao), 0},
                             {campo(lblMedicamento, tsMedicamento), 0},
                             {campo(lblFinalidade, edFinalidade), 1}}));
    pagina->addLayout(linha({{campo(lblCompreendeu, tsCompreendeu), 0},
                             {campo(lblComportamento, edComportamento), 1}}));
    QVBoxLayout *motivo = campo(lblMotivoAvaliacao, lsMotivoAvaliacao);
    // The stretch keeps the list at the top of its column while the memo beside it grows.
    motivo->addStretch();
    pagina->addLayout(linha({{motivo, 0}, {campo(lblOutroMotivo, edOutroMotivo), 1}}), 1);
    pagina->addLayout(campo(lblObservacoes, edObservacoes), 1);
}

void TfrmPasso1::DefinirCores() {
    PintarFundo(*this, Qt::white);
    // Black whatever the text colour of the wizard's frame around the page.
    PintarTexto(*this, Qt::black);
    for (TToggleSwitch *toggle : {tsMedicamento, tsCompreendeu})
        toggle->DefinirCores(kCorAzulClaro, Qt::white, kMolduraDoToggle);
    // Labels are painted black explicitly, the same colour tmrValidacaoTimer restores after an
    // error.
    for (QLabel *rotulo : FRotulos)
        PintarTexto(*rotulo, Qt::black);
}

void TfrmPasso1::GetLegendasBotoes(QString &voltar, QString &avancar) {
    voltar.clear();
    avancar = QStringLiteral("PRÓXIMO");
}

void TfrmPasso1::Activate() {
    edPsicologo->setFocus();
}

void TfrmPasso1::showEvent(QShowEvent *event) {
    TFormWizard::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show by the program reloads the fields, so restoring the window keeps what
    // was typed.
    if (!event->spontaneous()) {
        LerCandidato();
        // The snapshot follows the load, so freshly loaded values do not count as changes.
        FValoresGravados = ValoresDosCampos();
    }
}

QWidget *TfrmPasso1::CampoComErro() const {
    // The first red label in creation order wins, not the first message. FRotulosComErro is
    // emptied only by the next validation, so this answer outlives the three seconds of red.
    for (QLabel *rotulo : FRotulos)
        if (std::find(FRotulosComErro.begin(), FRotulosComErro.end(), rotulo) !=
            FRotulosComErro.end())
            return rotulo->buddy();
    return nullptr;
}

bool TfrmPasso1::PossuiAlteracoesNaoSalvas() const {
    // Before the first show there is no snapshot, and the page reports no changes. A snapshot once
    // taken is never empty, since it always holds the date.
    return !FValoresGravados.isEmpty() && ValoresDosCampos() != FValoresGravados;
}

void TfrmPasso1::AoSalvar() {
    FValoresGravados = ValoresDosCampos();
}

QStringList TfrmPasso1::ValoresDosCampos() const {
    // Both sides of the comparison come from here, so the fixed order of values keeps them
    // comparable: the date in ISO form, the edits' texts, the list indices, the toggles as 0 or 1,
    // then the memos.
    QStringList valores{edAplicadoEm->date().toString(Qt::ISODate)};
    for (const QLineEdit *edit : {edPsicologo, edAvaliador, edCRP, edNomeAvaliado, edIdade, edCPF,
                                  edNaturalidade, edFinalidade, edComportamento})
        valores << edit->text();
    for (const QComboBox *lista : {lsSexo, lsEscolaridade, lsAplicacao, lsMotivoAvaliacao})
        valores << QString::number(lista->currentIndex());
    for (const TToggleSwitch *toggle : {tsMedicamento, tsCompreendeu})
        valores << QString::number(toggle->isChecked());
    for (const TMemoComLimite *memo : {edOutroMotivo, edObservacoes})
        valores << memo->toPlainText();
    return valores;
}

void TfrmPasso1::LerCandidato() {
    const TCandidato &candidato = Candidato();
    const TAvaliacao *avaliacao = candidato.Avaliacao();
    WUMO_ASSERT(avaliacao != nullptr, QStringLiteral("O candidato não tem avaliação."));

    edNomeAvaliado->setText(candidato.Nome());
    // A new candidate shows age 0 instead of its stored value.
    edIdade->setText(candidato.IsNew() ? QStringLiteral("0") : QString::number(candidato.Idade()));
    edCPF->setText(candidato.CPF());
    edNaturalidade->setText(candidato.Naturalidade());
    // Any other sex leaves lsSexo as it is, with nothing chosen on the first load.
    if (candidato.Sexo() == sMasculino)
        lsSexo->setCurrentIndex(0);
    else if (candidato.Sexo() == sFeminino)
        lsSexo->setCurrentIndex(1);
    // Not informed is the one value past the list's items: nothing chosen.
    lsEscolaridade->setCurrentIndex(candidato.CodigoGrauDeInstrucao() == giNaoInformado
                                        ? -1
                                        : candidato.CodigoGrauDeInstrucao());
    const int motivo = lsMotivoAvaliacao->findText(avaliacao->MotivoAvaliacao(), Qt::MatchExactly);
    // A motive that matches no item leaves the list as it was.
    if (motivo >= 0)
        lsMotivoAvaliacao->setCurrentIndex(motivo);
    tsMedicamento->setChecked(candidato.UtilizaAlgumMedicamento());
    edFinalidade->setText(candidato.MedicamentosUtilizados());

    edAplicadoEm->setDate(avaliacao->DataAplicacaoDoTeste().date());
    // Every type but taIndividual shows as Coletiva.
    lsAplicacao->setCurrentIndex(avaliacao->TipoAplicacao() == taIndividual ? 0 : 1);
    tsCompreendeu->setChecked(avaliacao->CompreendeuAsIntrucoesDoTeste());
    edComportamento->setText(avaliacao->ComportamentoDuranteTeste());
    edOutroMotivo->setPlainText(avaliacao->OutroMotivo());
    edObservacoes->setPlainText(avaliacao->Observacao());

    const TConfiguracao &configuracao = FConfiguracao->Value();
    edAvaliador->setText(configuracao.AvaliadorPadrao(avaliacao->NomeAvaliador()));
    edPsicologo->setText(configuracao.PsicologoResposavelPadrao(avaliacao->PsicologoResponsavel()));
    edCRP->setText(configuracao.CRPPadrao(avaliacao->CRP()));
}

void TfrmPasso1::GravarCandidato() {
    TCandidato &candidato = Candidato();
    TAvaliacao *avaliacao = candidato.Avaliacao();
    WUMO_ASSERT(avaliacao != nullptr, QStringLiteral("O candidato não tem avaliação."));

    // Mirrors LerCandidato field for field, turning list indices and the age text back into model
    // values.
    candidato.SetNome(edNomeAvaliado->text());
    candidato.SetCPF(edCPF->text());
    // An age that is not a whole number counts as no age at all, which the
    // validation reports on its field.
    bool idadeValida = false;
    // For example, a field holding 35 gives 35, and an empty field gives 0.
    const int idade = Trim(edIdade->text()).toInt(&idadeValida);
    candidato.SetIdade(idadeValida ? idade : 0);
    candidato.SetNaturalidade(edNaturalidade->text());
    // Index -1, nothing chosen, is stored as sNaoInformado.
    candidato.SetSexo(lsSexo->currentIndex() == 0   ? sMasculino
                      : lsSexo->currentIndex() == 1 ? sFeminino
                                                    : sNaoInformado);
    // With nothing chosen, currentText is empty, and the candidate receives that empty text.
    candidato.SetGrauDeInstrucao(lsEscolaridade->currentText());
    candidato.SetUtilizaAlgumMedicamento(tsMedicamento->isChecked());
    candidato.SetMedicamentosUtilizados(edFinalidade->text());

    // Only the date is kept; the time is set to midnight.
    avaliacao->SetDataAplicacaoDoTeste(QDateTime(edAplicadoEm->date(), QTime(0, 0)));
    // Index -1 would be stored as taColetiva, which is why ValidarCampos refuses it on the page
    // itself.
    avaliacao->SetTipoAplicacao(lsAplicacao->currentIndex() == 0 ? taIndividual : taColetiva);
    avaliacao->SetCompreendeuAsIntrucoesDoTeste(tsCompreendeu->isChecked());
    avaliacao->SetComportamentoDuranteTeste(edComportamento->text());
    avaliacao->SetNomeAvaliador(edAvaliador->text());
    // With nothing chosen, the stored motive is empty text.
    avaliacao->SetMotivoAvaliacao(lsMotivoAvaliacao->currentText());
    avaliacao->SetOutroMotivo(edOutroMotivo->toPlainText());
    avaliacao->SetObservacao(edObservacoes->toPlainText());
    avaliacao->SetPsicologoResponsavel(edPsicologo->text());
    avaliacao->SetCRP(edCRP->text());
}

void TfrmPasso1::PodeAvancar(bool &ok) {
    // The fields are written first, so both the remembered names and the validation see what was
    // just typed.
    GravarCandidato();
    // The names just typed are remembered whatever the validation says.
    const TAvaliacao &avaliacao = *Candidato().Avaliacao();
    // Remembering the names is a convenience: when it fails the user is
    // told why, and the evaluation is saved all the same.
    AlterarConfiguracaoOuAvisar(*FConfiguracao, [&avaliacao](TConfiguracao &configuracao) {
        configuracao.UltimoAvaliador = avaliacao.NomeAvaliador();
        configuracao.UltimoPsicologoResponsavel = avaliacao.PsicologoResponsavel();
        configuracao.UltimoCRP = avaliacao.CRP();
    });
    // Only the validation decides whether the wizard advances.
    ok = ValidarCampos();
}

bool TfrmPasso1::ValidarCampos() {
    FRotulosComErro.clear();
    QStringList mensagens;
    FCandidatoService->Validar(Candidato(), mensagens);
    // A message of no field of this page (the object as a whole, key "*")
    // goes into the box; the others turn their field's label red.
    QStringList naCaixa;
    for (const QString &mensagem : std::as_const(mensagens)) {
        // Messages have the form key=text, and the key is everything before the first '='.
        const QString chave = mensagem.section(QLatin1Char('='), 0, 0);
        const auto rotulo = FRotuloDaChave.find(chave);
        if (rotulo != FRotuloDaChave.end())
            MarcarErro(rotulo->second);
        else
            naCaixa << mensagem.section(QLatin1Char('='), 1);
    }
    // Any message counts as a failure, whether it marked a label or went into the box.
    bool ok = mensagens.isEmpty();
    // The application type is checked here because GravarCandidato stores an empty list as
    // taColetiva, so the service cannot tell the two apart.
    if (lsAplicacao->currentIndex() < 0) {
        MarcarErro(lblAplicacao);
        ok = false;
    }
    // All messages without a field share one alert box, one per line, with only an OK button.
    if (!naCaixa.isEmpty())
        ExibirMensagem(naCaixa.join(QLatin1Char('\n')), tmAlerta, bmOK, bpPrimeiro);
    // Starting the timer again while it runs restarts its three seconds.
    if (!ok)
        tmrValidacao->start();
    return ok;
}

void TfrmPasso1::MarcarErro(QLabel *rotulo) {
    PintarTexto(*rotulo, kVermelho);
    FRotulosComErro.push_back(rotulo);
}

void TfrmPasso1::tmrValidacaoTimer() {
    // Every label goes back to black, not only the marked ones.
    for (QLabel *rotulo : FRotulos)
        PintarTexto(*rotulo, Qt::black);
    tmrValidacao->stop();
}

void TfrmPasso1::AoAvancar() {
    FCandidatoService->ValidarERaise(Candidato());
}
