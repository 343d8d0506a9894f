#pragma once

#include <memory>

#include <QPersistentModelIndex>
#include <QString>

#include "App/Repository/TCandidatosOrderBy.h"
#include "UI/Comum/TFormWithServiceFactory.h"
#include "UI/Principal/EstadosPrincipal.h"
#include "UI/Principal/TBusca.h"
#include "UI/Principal/TfrmPrincipalUi.h"

class ICandidatoService;
class IConfiguracaoService;
class IExportarAvaliacoesService;
class IGrupoService;
class QKeyEvent;
class QShowEvent;
class TAvaliacoesModel;
class TAvaliacoesProxy;
class TCandidato;
class TCandidatos;
class TGruposModel;
class TPropertyEditLink;

// The main window ("Diruvereraz Edevozedozadu"): the side menu on the left;
// on the right the top bar with the section title, the search bar and the
// cards: the group tree with the evaluation list, the tutorial videos, the
// configuration, the about card and the authors card. Start-up makes it
// without services and gives it the factory afterwards: it takes its
// services when it is first shown.
class TfrmPrincipal final : public TFormWithServiceFactory {
public:
    TfrmPrincipal();
    ~TfrmPrincipal() override;

    // Reloads the evaluation list by the current search, status switches and
    // focused group; nothing while no group is focused.
    void CarregarAvaliacoes();
    // Rebuilds the group tree and focuses its first top-level group, which
    // reloads the list.
    void CarregarGrupos();
    // The CPF notice, then the correction wizard over the candidate, then a
    // reload of the list whatever the wizard did.
    void AbrirCorrecao(TCandidato &candidato);

    // The dispatcher of every entry of the side menu.
    void SelecionarMenu(TMenuItemOpcao opcao);
    void DefinirMenuEstado(TMenuEstado estado);
    // The lines of the last back-up and restore.
    void AtualizarMensagensBackup();
    // Stores the group tree's state and enables its menu entries to suit.
    void DefinirGrupoEstado(TGrupoEstado estado);

    TMenuItemOpcao MenuItem() const { return FMenuItem; }
    TMenuEstado MenuEstado() const { return FMenuEstado; }
    TGrupoEstado GrupoEstado() const { return FGrupoEstado; }
    const TBusca &Busca() const { return FBusca; }
    // The folder that back-up archives hold their entries relative to: the
    // executable's folder unless set.
    void SetPastaPrograma(const QString &pasta) { FPastaPrograma = pasta; }

protected:
    void showEvent(QShowEvent *event) override;
    // Escape does not close the main window.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Conectar();
    void DefinirCores();
    // The first showing: services, group tree, list, and the update check
    // once the window is on the screen.
    void FormShow();
    void WMAfterShow();

    // Evaluation list.
    void Buscar();
    void LimparFiltro();
    TCandidatosAvaliacaoFilter FiltroDasChaves();
    void ConsultarAvaliacoes(int grupo);
    void AtualizarStatus();
    void AjustarColunas();
    void LimitarColuna(int coluna, int largura);
    void AbrirAvaliacaoFocada();
    void PrepararMenuAvaliacoes();
    void ImprimirRelatorio();
    void ExcluirTeste();

    // Group tree.
    QModelIndex GrupoFocado() const;
    void GrupoFocadoMudou(const QModelIndex &atual);
    void GrupoClicado();
    void GrupoDuploClique();
    void GrupoSelecaoMudou();
    void PostarEdicao(const QModelIndex &node);
    void WMStartEditing(const QPersistentModelIndex &node);
    bool PodeEditar(const QModelIndex &node) const;
    void EdicaoConcluida(const QModelIndex &node, const QString &nome);
    void NovoGrupo();
    void ExcluirGrupo();
    void SelecionarGrupo(int id);
    void SoltarAvaliacao(int idCandidato, const QModelIndex &grupo);

    // Side menu.
    void NovaCorrecao();
    void ExibirCard(QWidget *card, const QString &titulo, bool busca);
    void PreencherSobre();
    void LogoPressionado(Qt::MouseButton botao, Qt::KeyboardModifiers teclas);
    void TutorialClick(const QObject *sender);
    // Whether the configuration names the help server; when it does not,
    // the user is told so.
    bool ServidorAjudaConfigurado();
    // Opens the page at caminho on the help server.
    void AbrirEnderecoAjuda(const QString &caminho);
    // The configuration switches as the configuration holds them.
    void MostrarChaves();
    // Writes the flipped switch into the configuration and saves the file;
    // a file that cannot be written raises a business error, with the switch
    // and the value back as the file holds them.
    void SalvarChave(TToggleSwitch *chave, bool ligada);
    // Back-up or restore with its progress form, under its own title.
    void ExecutarProcesso(const QString &titulo, bool restauracao);
    void ExportarEstatistica();

    TfrmPrincipalUi FUi;
    TAvaliacoesModel *FModeloAvaliacoes;
    TAvaliacoesProxy *FProxyAvaliacoes;
    TGruposModel *FModeloGrupos;
    TPropertyEditLink *FEditor;

    std::shared_ptr<ICandidatoService> FCandidatoService;
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IGrupoService> FGrupoService;
    std::shared_ptr<IExportarAvaliacoesService> FExportarAvaliacoesService;

    std::unique_ptr<TCandidatos> FCandidatos;
    TBusca FBusca;
    TCandidatosAvaliacaoFilter FFiltroAvaliacoes = TCandidatosAvaliacaoFilter::cfTodos;
    TListaAvaliacoes FMostraAvaliacoesPor = laGrupo;
    // Every query is asked in name order; the list sorts itself once the
    // user chooses a column.
    const TCandidatosOrderBy FOrdenarPor = TCandidatosOrderBy::cobOrderByNome;
    QPersistentModelIndex FAvaliacaoSelecionada;
    TMenuItemOpcao FMenuItem = mioInicio;
    TMenuEstado FMenuEstado = meExpandido;
    TGrupoEstado FGrupoEstado = geNenhum;
    QString FPastaPrograma;
    bool FMostrada = false;
};
