/*
 * Builds the correction wizard's sheet step over the real services and drives it as a user would,
 * by clicks, drags and keys. Sheets get a generated image copied into the evaluations folder.
 * AbrirPasso3Com creates the wizard, finds the step and its view and advances to the step. FPasso
 * and FVista are set there and read by nearly every other helper, so a test opens the step before
 * it clicks, reads the tree or checks objects. The mouse helpers turn image pixels into viewport
 * points through NaTela, scrolling the view first when a point is off screen.
 */
#include "Passo3Fixture.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "App/IFolhaDeTesteService.h"
#include "AssistenteDeTeste.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "SheetMarking.h"
#include "UI/Assistente/Passo3/RetasDaFolha.h"
#include "UI/Assistente/Passo3/TfrmPasso3.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Folha/SheetView.h"

namespace {

// Each generated image is drawn once per run and copied where a test needs it.
QString ImagemGerada(const SheetGenerator::Options &opcoes) {
    // Static, so the folder and the files cached in the map live until the program ends and every
    // test of the run reuses them; the key holds only Seed and PlantOutliers, so other option
    // fields do not tell cached images apart.
    static QTemporaryDir pasta;
    static std::map<std::pair<std::uint64_t, bool>, QString> arquivos;
    const auto chave = std::make_pair(opcoes.Seed, opcoes.PlantOutliers);
    const auto achado = arquivos.find(chave);
    if (achado != arquivos.end())
        return achado->second;
    const QString arquivo = pasta.filePath(
        QStringLiteral("folha-%1-%2.jpg").arg(opcoes.Seed).arg(opcoes.PlantOutliers ? 1 : 0));
    // Reached only on a cache miss, so each key is drawn once.
    SheetGenerator(opcoes).Save(arquivo);
    // emplace returns the iterator of the new entry, so the path returned is the one now stored in
    // the map.
    return arquivos.emplace(chave, arquivo).first->second;
}

} // namespace

// FAvaliacao is declared after FCandidato, so the candidate already exists when the reference is
// bound to its evaluation.
Passo3Fixture::Passo3Fixture()
    : FCandidato(NewCandidato(QStringLiteral("Ana"))), FAvaliacao(*FCandidato->Avaliacao()) {
    FBanco.Logger->SetDebugActive(false);
    FBanco.Logger->SetTraceActive(false);
}

// Dropping the wizard in the body destroys it while the candidates and services it uses are still
// alive.
Passo3Fixture::~Passo3Fixture() {
    FAssistente.reset();
}

// The copy target comes from the name the service just set. A failed copy is recorded but the
// sheet is still returned, and QFile::copy fails when the target already exists.
TFolhaDeTeste &Passo3Fixture::NovaFolha(const SheetGenerator::Options &opcoes, int dpi) {
    IFolhaDeTesteService &folhas = *FBanco.Factory->FolhasDeTeste;
    TFolhaDeTeste &folha = folhas.CreateFolhaDeTeste(*FCandidato);
    folhas.DefinirNomeDoArquivo(folha);
    folha.SetDPI(dpi);
    const QString destino = FBanco.Imagem(folha.NomeArquivo());
    EXPECT_TRUE(QFile::copy(ImagemGerada(opcoes), destino)) << destino.toStdString();
    return folha;
}

TFolhaDeTeste &Passo3Fixture::FolhaMarcada(const SheetGenerator::Options &opcoes) {
    TFolhaDeTeste &folha = NovaFolha(opcoes);
    // The truth comes from a new generator built with the same options that chose the cached
    // image.
    MarkSheet(SheetGenerator(opcoes).Truth(), folha, false);
    return folha;
}

void Passo3Fixture::AbrirPasso3() {
    AbrirPasso3Com(*FCandidato);
}

// The old wizard goes first, and FRelido replaces any earlier reload. The evaluation returned
// belongs to FRelido; FAvaliacao still refers to the original candidate's.
TAvaliacao &Passo3Fixture::Reabrir() {
    FAssistente.reset();
    FRelido = FBanco.Relido(*FCandidato);
    AbrirPasso3Com(*FRelido);
    return *FRelido->Avaliacao();
}

void Passo3Fixture::AbrirPasso3Com(TCandidato &candidato) {
    // The wizard has no parent and is owned by FAssistente. It must be exposed on screen before
    // child lookups and mouse events are of any use.
    FAssistente = std::make_unique<TfrmAdicionarTeste>(nullptr, FBanco.Factory, PassosCom<TfrmPasso3>(2));
    FAssistente->SetCandidato(&candidato);
    FAssistente->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FAssistente.get()));
    FPasso = FAssistente->findChild<TfrmPasso3 *>();
    ASSERT_NE(nullptr, FPasso);
    FVista = FPasso->findChild<SheetView *>(QStringLiteral("svFolha"));
    ASSERT_NE(nullptr, FVista);
    // Two presses of NEXT lead from the first page to the sheet step; the final check confirms the
    // step is showing.
    Avancar();
    Avancar();
    ASSERT_TRUE(FPasso->isVisible());
}

void Passo3Fixture::Avancar() {
    FAssistente->findChild<QPushButton *>(QStringLiteral("btProximo"))->click();
}

void Passo3Fixture::Voltar() {
    FAssistente->findChild<QPushButton *>(QStringLiteral("btAnterior"))->click();
}

void Passo3Fixture::EscolherFolha(int indice) {
    auto *arvore = FPasso->findChild<QTreeWidget *>(QStringLiteral("tvFolhas"));
    QTreeWidgetItem *raiz = arvore->topLevelItem(0);
    ASSERT_NE(nullptr, raiz);
    // Index -1 selects the top-level node itself, any other value that node's child; an index out
    // of range gives null and fails the assertion.
    QTreeWidgetItem *no = indice < 0 ? raiz : raiz->child(indice);
    ASSERT_NE(nullptr, no);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the centre
    // of the node's row.
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(no).center());
}

void Passo3Fixture::ClicarPainel(const QString &nome) {
    QTest::mouseClick(&Controle(nome), Qt::LeftButton);
}

void Passo3Fixture::Clicar(const QString &botao) {
    Botao(botao).click();
}

void Passo3Fixture::Arrastar(QPoint de, QPoint ate) {
    const QRect area = FVista->viewport()->rect();
    // When either end is off screen the view centres on their midpoint. For example, (100,100) to
    // (300,100) centres on (200,100). Ends farther apart than the viewport still fail the
    // assertions below.
    if (!area.contains(NaTela(de)) || !area.contains(NaTela(ate)))
        FVista->centerOn((QPointF(de) + QPointF(ate)) / 2.0);
    ASSERT_TRUE(area.contains(NaTela(de))) << de.x() << "," << de.y();
    ASSERT_TRUE(area.contains(NaTela(ate))) << ate.x() << "," << ate.y();
    QWidget *viewport = FVista->viewport();
    // Press, a move to the midpoint, a move to the end and then the release give the view at least
    // one move before the final position, as a real drag would.
    QTest::mousePress(viewport, Qt::LeftButton, {}, NaTela(de));
    QTest::mouseMove(viewport, NaTela((de + ate) / 2));
    QTest::mouseMove(viewport, NaTela(ate));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, NaTela(ate));
}

void Passo3Fixture::ClicarNaImagem(QPoint pixel) {
    if (!FVista->viewport()->rect().contains(NaTela(pixel)))
        FVista->centerOn(QPointF(pixel));
    QTest::mouseClick(FVista->viewport(), Qt::LeftButton, {}, NaTela(pixel));
}

QPoint Passo3Fixture::NaTela(QPoint pixel) const {
    // The half-pixel offset aims at the pixel's centre: pixel (10,20) becomes scene point
    // (10.5,20.5) before mapping.
    return FVista->mapFromScene(QPointF(pixel) + QPointF(0.5, 0.5));
}

QPoint Passo3Fixture::Pixel(const TruthPoint &ponto) {
    // lround rounds halves away from zero, so a truth X of 12.5 gives pixel 13.
    return QPoint(static_cast<int>(std::lround(ponto.X)), static_cast<int>(std::lround(ponto.Y)));
}

void Passo3Fixture::Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    QTest::keyClick(FVista, tecla, modificadores);
}

QToolButton &Passo3Fixture::Botao(const QString &nome) const {
    // Looked up by object name among all of the step's descendants; a miss is recorded with the
    // name.
    auto *botao = FPasso->findChild<QToolButton *>(nome);
    EXPECT_NE(nullptr, botao) << nome.toStdString();
    return *botao;
}

QWidget &Passo3Fixture::Controle(const QString &nome) const {
    auto *controle = FPasso->findChild<QWidget *>(nome);
    EXPECT_NE(nullptr, controle) << nome.toStdString();
    return *controle;
}

QStringList Passo3Fixture::Arvore() const {
    QStringList textos;
    // A lambda cannot name itself, so it takes itself as self to recurse. Each node's text comes
    // before its children's, giving a pre-order listing across all top-level nodes.
    const auto percorrer = [&textos](const auto &self, const QTreeWidgetItem *no) -> void {
        textos << no->text(0);
        for (int i = 0; i < no->childCount(); ++i)
            self(self, no->child(i));
    };
    auto *arvore = FPasso->findChild<QTreeWidget *>(QStringLiteral("tvFolhas"));
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        percorrer(percorrer, arvore->topLevelItem(i));
    return textos;
}

QString Passo3Fixture::Mensagem() const {
    return FPasso->findChild<QLabel *>(QStringLiteral("lblMessage"))->text();
}

void Passo3Fixture::ExpectDadosVivos() const {
    // Collects the addresses of every stroke and time mark of every set, plus each sheet's top,
    // left and right margins. Each view object's user data must be null or one of these, so an
    // object that still points at a deleted model item fails.
    std::set<const TMyObject *> vivos;
    for (TFolhaDeTeste &folha : FAvaliacao.FolhasDeTeste()) {
        for (TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
            for (TPalo &palo : conjunto.Palos())
                vivos.insert(&palo);
            for (THifen &hifen : conjunto.HifenLista())
                vivos.insert(&hifen);
        }
        vivos.insert(&folha.MargemSuperior());
        vivos.insert(&folha.MargemEsquerda());
        vivos.insert(&folha.MargemDireita());
    }
    for (const int handle : FVista->Handles()) {
        const TMyObject *dado = FVista->UserData(handle);
        EXPECT_TRUE(dado == nullptr || vivos.contains(dado)) << "object " << handle;
    }
}

int Passo3Fixture::HandlesValidos(TFolhaDeTeste &folha) {
    int validos = 0;
    // Visits each line of the sheet through ParaCadaRetaDaFolha and counts those for which
    // IsValidHandleObject holds.
    ParaCadaRetaDaFolha(folha, [&validos](TReta &reta) {
        if (reta.IsValidHandleObject())
            ++validos;
    });
    return validos;
}
