#pragma once

#include <array>
#include <vector>

#include "UI/Principal/EstadosPrincipal.h"

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class QTreeView;
class QWidget;
class TLabelClicavel;
class TToggleSwitch;

// The widgets of the main window, made and laid out by setupUi, each named
// as the window's code and its tests know it. The window connects them.
struct TfrmPrincipalUi {
    // One tutorial panel: its picture and title open the tutorial's page.
    struct TTutorial {
        int Pagina;
        TLabelClicavel *Imagem;
        TLabelClicavel *Titulo;
    };
    // One row of the side menu: its icon and label both choose the entry.
    struct TLinhaMenu {
        TMenuItemOpcao Opcao;
        QFrame *Painel;
        TLabelClicavel *Icone;
        TLabelClicavel *Rotulo;
    };

    void setupUi(QDialog &janela);

    // Side menu.
    QFrame *pnLateral = nullptr;
    TLabelClicavel *imLogoWumo = nullptr;
    TLabelClicavel *imLogoLumbe = nullptr;
    std::vector<TLinhaMenu> LinhasMenu;
    QFrame *pnSobreOsAutores = nullptr;

    // Main panel, top bar and search bar.
    QFrame *pnPrincipal = nullptr;
    QFrame *pnSuperior = nullptr;
    TLabelClicavel *imMenuLateral = nullptr;
    QLabel *labelNavegacao = nullptr;
    QFrame *pnBusca = nullptr;
    TLabelClicavel *imLimpaFiltro = nullptr;
    QLineEdit *edBusca = nullptr;
    QAction *acBuscar = nullptr;
    TToggleSwitch *chaveFinalizadas = nullptr;
    TToggleSwitch *chavePendentes = nullptr;
    TToggleSwitch *chaveGrupo = nullptr;
    QStackedWidget *cardsTela = nullptr;

    // Evaluations card.
    QWidget *cardAvaliacoes = nullptr;
    QSplitter *spGrupos = nullptr;
    QTreeView *vstWumoGrupos = nullptr;
    QTableView *vstAvaliacoes = nullptr;
    QLabel *labelStatus = nullptr;
    QMenu *pupAvaliacoes = nullptr;
    QAction *miImprimirRelatorio = nullptr;
    QAction *miExcluirTeste = nullptr;
    QMenu *pupGrupos = nullptr;
    QAction *miNovoGrupo = nullptr;
    QAction *miExcluirGrupo = nullptr;
    QAction *miExportarEstatistica = nullptr;

    // Tutorial videos card.
    QWidget *cardVideos = nullptr;
    QWidget *panelVideolDir = nullptr;
    std::vector<TTutorial> Tutoriais;

    // Configuration card.
    QWidget *cardConfiguracoes = nullptr;
    QTabWidget *pcConfiguracao = nullptr;
    QWidget *tabGeral = nullptr;
    QWidget *tabSeguranca = nullptr;
    TToggleSwitch *chaveCPF = nullptr;
    TToggleSwitch *chaveAvaliador = nullptr;
    TToggleSwitch *chaveScanner = nullptr;
    QLabel *pnlMensagemBackup = nullptr;
    QLabel *pnlMensagemRestore = nullptr;
    QPushButton *btnExecutarBackup = nullptr;
    QPushButton *btnExecutarRestore = nullptr;

    // About and authors cards.
    QWidget *cardSobre = nullptr;
    QLabel *logoWumoSobre = nullptr;
    QLabel *lbVersaoWumo = nullptr;
    QPlainTextEdit *meSobre = nullptr;
    QWidget *cardSobreOsAutores = nullptr;
    QLabel *imAutores = nullptr;
    QTextEdit *meAutores = nullptr;

private:
    void MontarMenuLateral(QDialog &janela);
    void MontarBarras();
    void MontarCardAvaliacoes();
    void MontarCardVideos();
    void MontarCardConfiguracoes();
    void MontarCardSobre();
    void MontarCardSobreOsAutores();
};
