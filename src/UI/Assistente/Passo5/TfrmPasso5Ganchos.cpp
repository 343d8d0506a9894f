// Step 5's hook card: the mode, the counts typed by hand, their running
// sums and interpretation, and the check before SAVE REPORT.
#include "UI/Assistente/Passo5/TfrmPasso5.h"

#include <memory>
#include <vector>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "App/IAvaliacaoService.h"
#include "App/ILaudoService.h"
#include "Domain/Model/HookCountText.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TLaudoQuantitativo.h"
#include "UI/Comum/FormCommon.h"

namespace {

// One block of the hook interpretation: its title line (none for the
// total) and its subgroup.
struct TBlocoDeGanchos {
    // Null only for the total block, so AtualizarLaudoGanchos writes no title line above that
    // block's interpretation.
    const char *Titulo;
    TSubGrupoClassificacao SubGrupo;
};

// Lists the blocks in the order their interpretation is shown. Not-informed and qualitative modes
// give an empty list, so AtualizarLaudoGanchos writes no lines for them.
std::vector<TBlocoDeGanchos> BlocosDoModo(TTipoAnaliseGancho modo) {
    switch (modo) {
    case tagQuantitativoTotal:
        return {{nullptr, sgcGanchoTotal}};
    case tagQuantitativoPorTipo:
        return {{"Superior Esquerdo", sgcGanchoSuperiorEsquerdo},
                {"Superior Direito", sgcGanchoSuperiorDireito},
                {"Inferior Esquerdo", sgcGanchoInferirEsquerdo},
                {"Inferior Direito", sgcGanchoInferirDireito}};
    case tagQuantitativoPorTempo:
        return {{"Tempo 1", sgcGanchoT1},
                {"Tempo 2", sgcGanchoT2},
                {"Tempo 3", sgcGanchoT3},
                {"Tempo 4", sgcGanchoT4},
                {"Tempo 5", sgcGanchoT5}};
    case tagNaoInformado:
    case tagQualitativo:
        break;
    }
    return {};
}

// True when every edit has some text, and also for an empty list. Only emptiness is checked, not
// whether the text parses as a number.
bool Preenchidos(std::initializer_list<const QLineEdit *> edits) {
    for (const QLineEdit *edit : edits)
        if (edit->text().isEmpty())
            return false;
    return true;
}

// The sum of the edits, an empty one counting as 0.
int Somar(std::initializer_list<const QLineEdit *> edits) {
    // std::max clamps any negative conversion result to 0. For example, SE "3", SD empty, IE "5"
    // and ID "2" sum to 10.
    int soma = 0;
    for (const QLineEdit *edit : edits)
        soma += std::max(0, TextoParaInteiro(edit->text()));
    return soma;
}

} // namespace

// Shows only the count group of the stored mode, and hides GroupBox1 while no mode is informed.
// The matching radio is checked with its signals blocked, so setting it from code does not run the
// click handler again. Radios of other modes are not unchecked here, and none is checked for the
// qualitative mode.
void TfrmPasso5::AjustarPainelGanchos() {
    const TTipoAnaliseGancho modo = Avaliacao().TipoAnaliseGancho();
    grpAnaliseGanchoSeletor->show();
    grpGanchoTotalGeral->setVisible(modo == tagQuantitativoTotal);
    grpGanchoTotalPorTipo->setVisible(modo == tagQuantitativoPorTipo);
    grpGanchoTotalPorTempo->setVisible(modo == tagQuantitativoPorTempo);
    GroupBox1->setVisible(modo != tagNaoInformado);
    const std::pair<QRadioButton *, TTipoAnaliseGancho> radios[] = {
        {AnalisarGanchoPorTotal, tagQuantitativoTotal},
        {AnalisarGanchoPorTipo, tagQuantitativoPorTipo},
        {AnalisarGanchoPorTempo, tagQuantitativoPorTempo},
    };
    for (const auto &[radio, modoDoRadio] : radios) {
        if (modoDoRadio == modo) {
            const QSignalBlocker bloqueio(radio);
            radio->setChecked(true);
        }
    }
}

// Fills only the edits of the stored mode. Edits of the other modes keep whatever text they had.
void TfrmPasso5::CarregarGanchos() {
    const TAvaliacao &a = Avaliacao();
    switch (a.TipoAnaliseGancho()) {
    case tagQuantitativoTotal:
        GanchoTotalGeral->setText(InteiroParaTexto(a.GanchosTotal()));
        break;
    case tagQuantitativoPorTipo:
        GanchoSE->setText(InteiroParaTexto(a.GanchosSuperiorEsquerdo()));
        GanchoSD->setText(InteiroParaTexto(a.GanchosSuperiorDireito()));
        GanchoIE->setText(InteiroParaTexto(a.GanchosInferiorEsquerdo()));
        GanchoID->setText(InteiroParaTexto(a.GanchosInferiorDireito()));
        break;
    case tagQuantitativoPorTempo: {
        const int porTempo[] = {a.GanchosT1(), a.GanchosT2(), a.GanchosT3(), a.GanchosT4(),
                                a.GanchosT5()};
        // porTempo holds five values, so GanchoT must not have more than five edits.
        for (std::size_t t = 0; t < GanchoT.size(); ++t)
            GanchoT[t]->setText(InteiroParaTexto(porTempo[t]));
        break;
    }
    case tagNaoInformado:
    case tagQualitativo:
        break;
    }
}

// Reads the mode from the radios, not from the stored mode, and returns without any change when no
// radio is checked. Every count that does not belong to the chosen mode is stored as -1. For
// example, with by-type chosen, the total and T1 to T5 all become -1.
void TfrmPasso5::GravarGanchos() {
    TAvaliacao &a = Avaliacao();
    const bool total = AnalisarGanchoPorTotal->isChecked();
    const bool porTipo = AnalisarGanchoPorTipo->isChecked();
    const bool porTempo = AnalisarGanchoPorTempo->isChecked();
    if (!total && !porTipo && !porTempo)
        return;
    // Only the chosen mode's counts carry values.
    const auto tipo = [porTipo](const QLineEdit *edit) {
        return porTipo ? TextoParaInteiro(edit->text()) : -1;
    };
    const auto tempo = [this, porTempo](std::size_t t) {
        return porTempo ? TextoParaInteiro(GanchoT[t]->text()) : -1;
    };
    // If several radios report checked, total wins over by-type, and by-type wins over by-time.
    a.SetTipoAnaliseGancho(total     ? tagQuantitativoTotal
                           : porTipo ? tagQuantitativoPorTipo
                                     : tagQuantitativoPorTempo);
    a.SetGanchosTotal(total ? TextoParaInteiro(GanchoTotalGeral->text()) : -1);
    a.SetGanchosSuperiorEsquerdo(tipo(GanchoSE));
    a.SetGanchosSuperiorDireito(tipo(GanchoSD));
    a.SetGanchosInferiorEsquerdo(tipo(GanchoIE));
    a.SetGanchosInferiorDireito(tipo(GanchoID));
    a.SetGanchosT1(tempo(0));
    a.SetGanchosT2(tempo(1));
    a.SetGanchosT3(tempo(2));
    a.SetGanchosT4(tempo(3));
    a.SetGanchosT5(tempo(4));
}

bool TfrmPasso5::GanchosPorTipoPreenchidos() const {
    return Preenchidos({GanchoSE, GanchoSD, GanchoIE, GanchoID});
}

bool TfrmPasso5::GanchosPorTempoPreenchidos() const {
    return Preenchidos({GanchoT[0], GanchoT[1], GanchoT[2], GanchoT[3], GanchoT[4]});
}

// Not-informed and qualitative modes have no counts to type, so they count as filled.
bool TfrmPasso5::GanchosDoModoPreenchidos(TTipoAnaliseGancho modo) const {
    switch (modo) {
    case tagQuantitativoTotal:
        return !GanchoTotalGeral->text().isEmpty();
    case tagQuantitativoPorTipo:
        return GanchosPorTipoPreenchidos();
    case tagQuantitativoPorTempo:
        return GanchosPorTempoPreenchidos();
    case tagNaoInformado:
    case tagQualitativo:
        break;
    }
    return true;
}

// r and l are optional. When either is null, it is computed from the current evaluation. proprio
// owns a report built here and keeps l valid until the method returns. Incomplete counts only
// clear the memo, so no partial interpretation is shown.
void TfrmPasso5::AtualizarLaudoGanchos(TResultadoAvaliacao *r, const TLaudoQuantitativo *l) {
    TAvaliacao &avaliacao = Avaliacao();
    if (!GanchosDoModoPreenchidos(avaliacao.TipoAnaliseGancho())) {
        memGanchos->clear();
        return;
    }
    if (r == nullptr)
        r = &FAvaliacaoService->Avaliar(avaliacao);
    // Holds a report only when one is built here. A report passed in by the caller stays the
    // caller's.
    std::unique_ptr<TLaudoQuantitativo> proprio;
    if (l == nullptr) {
        proprio = FLaudoService->ClassificarEsteResultado(avaliacao, *r);
        l = proprio.get();
    }
    memGanchos->clear();
    QStringList linhas;
    for (const TBlocoDeGanchos &bloco : BlocosDoModo(avaliacao.TipoAnaliseGancho())) {
        // A subgroup whose count is not informed has no classification.
        if (l->GetClassificacoesGanchos(bloco.SubGrupo) == nullptr)
            continue;
        // Puts a blank line between blocks, but not before the first one.
        if (!linhas.isEmpty())
            linhas << QString();
        if (bloco.Titulo != nullptr)
            linhas << QString::fromUtf8(bloco.Titulo);
        l->ObterGancho(bloco.SubGrupo, linhas);
    }
    memGanchos->setPlainText(linhas.join(QLatin1Char('\n')));
}

// Advancing stays disabled unless the stored mode's counts are all present. Only then are the
// counts saved from the radios and edits. The qualitative mode passes without any check.
void TfrmPasso5::VerificarGanchos() {
    HabilitarAvancar(false);
    QString mensagem;
    switch (Avaliacao().TipoAnaliseGancho()) {
    case tagNaoInformado:
        mensagem = QStringLiteral(
            "Informe a quantidade de ganchos!\n\nA partir do menu lateral, clique em Ganchos e "
            "informe se a correção será feita por Total de Ganchos, Tipo de Ganchos ou por "
            "Intervalo de Tempo. Em seguida, preencha as informações solicitadas.");
        break;
    case tagQuantitativoTotal:
        if (GanchoTotalGeral->text().isEmpty())
            mensagem = QStringLiteral(
                "Você definiu que a análise dos ganchos será feita por Total de Ganchos, mas não "
                "informou a quantidade.\nA partir do menu lateral, clique em Ganchos e informe o "
                "Total de Ganchos!\n");
        break;
    case tagQuantitativoPorTipo:
        if (!GanchosPorTipoPreenchidos())
            mensagem = QStringLiteral(
                "Você definiu que a análise dos ganchos será feita por Tipo, mas não informou as "
                "todas as quantidades.\nA partir do menu lateral, clique em Ganchos e verifique o "
                "total de ganchos para cada um dos tipos.");
        break;
    case tagQuantitativoPorTempo:
        if (!GanchosPorTempoPreenchidos())
            mensagem = QStringLiteral(
                "Você definiu que a análise dos ganchos será feita por Intervalo de Tempo, mas não "
                "informou as todas as quantidades.\nA partir do menu lateral, clique em Ganchos e "
                "verifique o total de ganchos para cada intervalo de tempo.");
        break;
    case tagQualitativo:
        break;
    }
    // On a missing count, the message is shown and cGanchos goes to tratarSeletorItens. Advancing
    // stays disabled and nothing is saved.
    if (!mensagem.isEmpty()) {
        ExibirMensagem(mensagem, tmInformacao, bmOK, bpPrimeiro);
        tratarSeletorItens(cGanchos);
        return;
    }
    HabilitarAvancar(true);
    GravarGanchos();
}

// Returns the first empty edit of the stored mode, in on-screen order. Returns nullptr when all of
// them are filled or when the mode has no counts.
QWidget *TfrmPasso5::CampoComErro() const {
    std::vector<QLineEdit *> edits;
    switch (Avaliacao().TipoAnaliseGancho()) {
    case tagQuantitativoTotal:
        edits = {GanchoTotalGeral};
        break;
    case tagQuantitativoPorTipo:
        edits = {GanchoSE, GanchoSD, GanchoIE, GanchoID};
        break;
    case tagQuantitativoPorTempo:
        edits.assign(GanchoT.begin(), GanchoT.end());
        break;
    case tagNaoInformado:
    case tagQualitativo:
        break;
    }
    for (QLineEdit *edit : edits)
        if (edit->text().isEmpty())
            return edit;
    return nullptr;
}

// Saving first stores the newly clicked mode. Only then can the panel and the report, which both
// read the stored mode, follow the click.
void TfrmPasso5::AnalisarGanchoClick(TTipoAnaliseGancho modo) {
    GravarGanchos();
    AjustarPainelGanchos();
    AtualizarLaudoGanchos(nullptr, nullptr);
    switch (modo) {
    case tagQuantitativoTotal:
        GanchoTotalGeral->setFocus();
        break;
    case tagQuantitativoPorTipo:
        GanchoSE->setFocus();
        break;
    // Covers the by-time mode, whose first edit is GanchoT[0].
    default:
        GanchoT[0]->setFocus();
        break;
    }
}

// contagem is a pointer to the TAvaliacao getter of the count that this edit shows.
void TfrmPasso5::GanchoExit(const QLineEdit &edit, TContagemDeGanchos contagem,
                            TTipoAnaliseGancho modo) {
    // The focus also leaves an edit when the wizard closes, even while it is
    // being destroyed: that is no leaving of the edit.
    if (window()->isHidden())
        return;
    // Skips saving and reclassifying while the mode's counts are incomplete, or when the typed
    // value equals the stored one. For example, a stored 4 and an edit reading "4" return here, so
    // leaving an unchanged edit costs nothing.
    if (!GanchosDoModoPreenchidos(modo) ||
        TextoParaInteiro(edit.text()) == (Avaliacao().*contagem)())
        return;
    GravarGanchos();
    AtualizarLaudoGanchos(nullptr, nullptr);
}

// Only the displayed running sum changes. Nothing is saved and the report is not recomputed.
void TfrmPasso5::TotalizarGanchosPorTipo() {
    GanchoTotalTipo->setText(QString::number(Somar({GanchoSE, GanchoSD, GanchoIE, GanchoID})));
}

// Sums the five time edits with the same rule: an empty or negative value adds 0.
void TfrmPasso5::TotalizarGanchosPorTempo() {
    GanchoTotalTempo->setText(
        QString::number(Somar({GanchoT[0], GanchoT[1], GanchoT[2], GanchoT[3], GanchoT[4]})));
}
