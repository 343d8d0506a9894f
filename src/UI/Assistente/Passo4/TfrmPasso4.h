#pragma once

#include <array>
#include <memory>

#include <QString>

#include "Domain/Model/QualitativoTabelas.h"
#include "UI/Assistente/TFormWizard.h"

class QChart;
class QChartView;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SheetView;
class TAvaliacao;
class TLaudoQualitativo;
class TSeletorDeItem;

// Step 4 of the correction wizard ("Análise Qualitativa"): the fifteen items
// of the qualitative checklist, one page each, chosen in a column of
// selectors. Every option marked is written at once into the evaluation's
// answers through the qualitative report model, whose report text shows
// under the options; an answered item's selector caption is green. NEXT is
// enabled only when every item that counts is answered (the hooks item
// counts, and shows, only when hooks are assessed qualitatively).
//
// The first item's page shows the strokes counted per interval, the
// second's the productivity chart; the tab "Folhas" shows the evaluation's
// sheets, one at a time, fitted to the width of a zoomable view.
class TfrmPasso4 final : public TFormWizard {
public:
    TfrmPasso4(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory);
    ~TfrmPasso4() override;

    // ok: every item that counts is answered; no message.
    void PodeAvancar(bool &ok) override;
    void GetLegendasBotoes(QString &voltar, QString &avancar) override;
    // Binds the checklist to the evaluation and redraws the page from it.
    void Activate() override;

private:
    void CriarItens();
    QWidget *CriarPaginaDoItem(TGrupoQualitativo grupo);
    QWidget *CriarProdutividade();
    QWidget *CriarGrafico();
    QWidget *CriarFolhas();
    void DefinirCores();

    void AtualizarAvancar();
    // The item's marks, caption and report text as the model holds them.
    void MostrarItem(TGrupoQualitativo grupo);
    // The item's caption and report text as the model holds them.
    void MostrarLaudo(TGrupoQualitativo grupo);
    // The item's caption and report text after a change, then NEXT.
    void AtualizarItem(TGrupoQualitativo grupo);
    void MostrarProdutividade();
    void CarregarArvoreDeFolhas();

    void marcarPadrao(TGrupoQualitativo grupo);
    void marcarMultiplaEscolhaComNDA(TGrupoQualitativo grupo, QListWidgetItem &opcao);
    void marcarMultiplaEscolhaSemNDA(TGrupoQualitativo grupo, QListWidgetItem &opcao);
    void tratarSeletorItens(int indice);
    void tvFolhasClick(QTreeWidgetItem *no);

    std::unique_ptr<TLaudoQualitativo> FLaudoQualitativo;
    std::array<QListWidget *, kGrupoQualitativoCount> ListBoxQualitativos{};
    std::array<QPlainTextEdit *, kGrupoQualitativoCount> MemoQualitativos{};
    std::array<TSeletorDeItem *, kGrupoQualitativoCount> FSeletores{};
    TSeletorDeItem *ItemSelecionado = nullptr;
    // The absolute index of the tree node whose sheet is shown; -1: none.
    int NodeIndex = -1;

    QTabWidget *pcQualitativo;
    QStackedWidget *pcAnaliseQualitativa;
    std::array<QLabel *, 5> FLabelsTempos{};
    QLabel *lblTotal;
    QLabel *lblNOR;
    QChartView *chtGrafico;
    QChart *FGrafico;
    QTreeWidget *tvFolhas;
    SheetView *svFolha;
};
