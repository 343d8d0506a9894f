/*
 * Drives the main window's group tree with simulated clicks, key presses and drag events, and
 * checks the result in both the tree and the Grupo table. The fixture makes A and B under the root
 * (id 1) and A1 under A. Each test calls Abrir only after any extra data is saved, so the window
 * loads it. No finds a node by the id in its UserRole, Arvore and Grupos render the tree and the
 * table as comparable strings, and RoteiroPrincipal objects answer the message boxes the actions
 * raise.
 */
#include <memory>
#include <optional>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFont>
#include <QLineEdit>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AmbientePrincipal.h"
#include "App/ICandidatoService.h"
#include "ArvoreDoCandidato.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "FakeLogger.h"
#include "Infra/TStacktraceExceptionHandler.h"
#include "Infra/TipoMensagem.h"
#include "ProgramaQueNaoTermina.h"
#include "RoteiroPrincipal.h"
#include "SqlWrites.h"
#include "TempDatabase.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Principal/TfrmPrincipal.h"

namespace {

// The tree root "Wumo" with A and B under it and A1 under A.
class TfrmPrincipalGrupos : public testing::Test {
protected:
    // FPrograma is declared before the ids, so the groups are made once the environment exists; FA
    // is declared before FA1, so A1's parent id is already set.
    TfrmPrincipalGrupos()
        : FA(FPrograma.NovoGrupo(QStringLiteral("A"), 1)), FB(FPrograma.NovoGrupo(QStringLiteral("B"), 1)),
          FA1(FPrograma.NovoGrupo(QStringLiteral("A1"), FA)) {}

    void Abrir() {
        FJanela = FPrograma.AbrirJanela();
        FArvore = Filho<QTreeView>(*FJanela, "vstWumoGrupos");
    }

    // Searches the whole tree from the first top-level row for an exact id match and takes the
    // first hit; an id not in the tree gives an invalid index.
    QModelIndex No(int id) const {
        const QModelIndexList achados = FArvore->model()->match(FArvore->model()->index(0, 0), Qt::UserRole, id, 1,
                                                                Qt::MatchExactly | Qt::MatchRecursive);
        return achados.value(0);
    }

    // The names of the tree, depth first, with a bold name marked "*".
    QStringList Arvore() const { return Nos(QModelIndex()); }

    // Each node comes before its children, so the fixture gives Wumo, A, A1, B.
    QStringList Nos(const QModelIndex &pai) const {
        QStringList nomes;
        const QAbstractItemModel *modelo = FArvore->model();
        for (int linha = 0; linha < modelo->rowCount(pai); ++linha) {
            const QModelIndex no = modelo->index(linha, 0, pai);
            const bool negrito = no.data(Qt::FontRole).value<QFont>().bold();
            nomes.append(no.data().toString() + (negrito ? QStringLiteral("*") : QString()));
            nomes += Nos(no);
        }
        return nomes;
    }

    void ClicarNo(int id) {
        // The node must be visible: the visual rect of a hidden node is empty and the click lands
        // elsewhere.
        QTest::mouseClick(FArvore->viewport(), Qt::LeftButton, {}, FArvore->visualRect(No(id)).center());
    }

    // A double click, then the rename it posts; the editor, if one opened.
    QLineEdit *DuploClique(int id) {
        // The single click selects the node first; processEvents runs the rename posted by the
        // double click.
        ClicarNo(id);
        QTest::mouseDClick(FArvore->viewport(), Qt::LeftButton, {}, FArvore->visualRect(No(id)).center());
        QCoreApplication::processEvents();
        return FArvore->findChild<QLineEdit *>(QStringLiteral("edPropriedade"));
    }

    // Each group is written as name<parent id, with 0 for no parent, in id order; the fixture
    // gives Wumo<0 A<1 B<1 A1<2, so A has id 2.
    QString Grupos() const {
        return FPrograma.Sql(QStringLiteral("SELECT group_concat(NomeGrupo || '<' || IFNULL(GrupoPai, 0), ' ') "
                                            "FROM (SELECT * FROM Grupo ORDER BY ID);"));
    }

    AmbientePrincipal FPrograma;
    const int FA;
    const int FB;
    const int FA1;
    std::unique_ptr<TfrmPrincipal> FJanela;
    QTreeView *FArvore = nullptr;
};

TEST_F(TfrmPrincipalGrupos, TheTopLevelGroupIsNeitherRenamedNorDeletedButTakesNewGroups) {
    Abrir();
    auto *novo = Filho<QAction>(*FJanela, "miNovoGrupo");
    auto *excluir = Filho<QAction>(*FJanela, "miExcluirGrupo");
    EXPECT_EQ((QStringList{QStringLiteral("Wumo"), QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("B")}),
              Arvore());
    EXPECT_EQ(geRaiz, FJanela->GrupoEstado());
    EXPECT_TRUE(novo->isEnabled());
    EXPECT_FALSE(excluir->isEnabled());

    // A double click on the root opens no editor and keeps the root state.
    EXPECT_EQ(nullptr, DuploClique(1));
    EXPECT_EQ(geRaiz, FJanela->GrupoEstado());
    excluir->trigger();
    // The double click folded the root up.
    FArvore->expandAll();

    ClicarNo(FA);
    EXPECT_EQ(geFilho, FJanela->GrupoEstado());
    EXPECT_TRUE(excluir->isEnabled());
    novo->trigger();
    // Nothing was deleted by the earlier trigger on the root; the new group has A (id 2) as parent
    // and comes after A1 in the tree.
    EXPECT_EQ(QStringLiteral("Wumo<0 A<1 B<1 A1<2 Novo Grupo<2"), Grupos());
    EXPECT_EQ((QStringList{QStringLiteral("Wumo"), QStringLiteral("A"), QStringLiteral("A1"),
                           QStringLiteral("Novo Grupo"), QStringLiteral("B")}),
              Arvore());
    // The new group's parent is selected again; it is not put into rename.
    EXPECT_EQ(QModelIndexList{No(FA)}, FArvore->selectionModel()->selectedRows());
    EXPECT_EQ(nullptr, FArvore->findChild<QLineEdit *>(QStringLiteral("edPropriedade")));
}

TEST_F(TfrmPrincipalGrupos, RenameUpdatesTheGroupOnceAndMarksOnlyAChangedNameUntilTheNextRebuild) {
    Abrir();
    auto *novo = Filho<QAction>(*FJanela, "miNovoGrupo");
    // Records the statements written to the database from here on.
    SqlWrites escritas(FPrograma.Banco());

    QLineEdit *editor = DuploClique(FA1);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(geEmEdicao, FJanela->GrupoEstado());
    EXPECT_FALSE(novo->isEnabled());
    EXPECT_EQ(QStringLiteral("A1"), editor->text());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Primeiro ano"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Return stores the name with exactly one write.
    EXPECT_EQ(QStringList{QStringLiteral("UPDATE Grupo")}, escritas.Writes());
    EXPECT_EQ(geNenhum, FJanela->GrupoEstado());
    EXPECT_FALSE(novo->isEnabled());

    // The same name still updates the row, but is not marked.
    editor = DuploClique(FB);
    ASSERT_NE(nullptr, editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The unchanged name is written too, bringing the count to 2.
    EXPECT_EQ(2, escritas.Count(QStringLiteral("UPDATE Grupo")));

    // Escape keeps the name, calls nothing and leaves the rename state.
    editor = DuploClique(FA);
    ASSERT_NE(nullptr, editor);
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Escape writes nothing, so the count stays at 2, and the window stays in the rename state.
    EXPECT_EQ(2, escritas.Count(QStringLiteral("UPDATE Grupo")));
    EXPECT_EQ(geEmEdicao, FJanela->GrupoEstado());

    // Only A1, whose name changed, is bold; B was written with the same name and is not.
    EXPECT_EQ((QStringList{QStringLiteral("Wumo"), QStringLiteral("A"), QStringLiteral("Primeiro ano*"),
                           QStringLiteral("B")}),
              Arvore());
    EXPECT_EQ(QStringLiteral("Wumo<0 A<1 B<1 Primeiro ano<2"), Grupos());
    // Rebuilding the tree from the table drops the bold marks, while the stored name stays.
    FJanela->CarregarGrupos();
    EXPECT_EQ((QStringList{QStringLiteral("Wumo"), QStringLiteral("A"), QStringLiteral("Primeiro ano"),
                           QStringLiteral("B")}),
              Arvore());
}

TEST_F(TfrmPrincipalGrupos, AnEmptyOrBlankNameIsRefusedInABoxTheGroupKeepsItsNameAndTheProgramGoesOn) {
    Abrir();
    const auto logger = std::make_shared<FakeLogger>();
    // This test's own exception handler, with real message boxes, logs into its own fake log and
    // records any end of the program instead of ending it.
    ProgramaQueNaoTermina programa;
    const TStacktraceExceptionHandler handler(logger, std::make_shared<TQtMessageBox>(), programa);
    RoteiroPrincipal roteiro;
    SqlWrites escritas(FPrograma.Banco());
    const QStringList arvore{QStringLiteral("Wumo"), QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("B")};

    // An empty name and a name of three spaces are both tried, each on a freshly cleared editor.
    for (const QString &digitado : {QString(), QStringLiteral("   ")}) {
        QLineEdit *editor = DuploClique(FA1);
        ASSERT_NE(nullptr, editor);
        // Ctrl+A then Backspace empties the editor before the text is typed.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, digitado);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Each try shows exactly one box; the box is answered with OK or its first button, since
        // no answer is queued.
        EXPECT_EQ(QStringList{QStringLiteral("Mensagem: O nome do grupo não pode ficar vazio.")}, roteiro.Mostrados())
            << digitado.size();
        EXPECT_EQ(arvore, Arvore()) << digitado.size();
        roteiro.Limpar();
    }
    // Neither try wrote anything to the database.
    EXPECT_EQ(QStringList(), escritas.Writes());
    EXPECT_EQ(QStringLiteral("Wumo<0 A<1 B<1 A1<2"), Grupos());
    // One error is logged per refused try, none is fatal, and Terminate is never called, so Codigo
    // stays empty.
    EXPECT_EQ(2, logger->TextsAt(FakeLogger::lvError).size());
    EXPECT_EQ(QStringList(), logger->TextsAt(FakeLogger::lvFatal));
    EXPECT_EQ(std::nullopt, programa.Codigo);

    // The window goes on: a name given afterwards is stored.
    QLineEdit *editor = DuploClique(FA1);
    ASSERT_NE(nullptr, editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Primeiro ano"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringLiteral("Wumo<0 A<1 B<1 Primeiro ano<2"), Grupos());
    EXPECT_EQ((QStringList{QStringLiteral("Wumo"), QStringLiteral("A"), QStringLiteral("Primeiro ano*"),
                           QStringLiteral("B")}),
              Arvore());
}

// After a group is made under A, and after A's child is deleted, A is both
// highlighted and focused: the list shows A's evaluations and a new
// evaluation is filed in A.
TEST_F(TfrmPrincipalGrupos, AfterANewGroupAndADeletionTheHighlightedParentIsTheFocusedGroup) {
    // The evaluation in A is saved before the window opens, so the list for A shows it.
    FPrograma.Salvar(*NewCandidato(QStringLiteral("Em A")), FA);
    Abrir();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    RoteiroPrincipal roteiro;
    int nova = -1;
    // The wizard's evaluation, with the examinee's data typed, is saved in
    // the group it was given.
    roteiro.AoAbrirAssistente([&](TfrmAdicionarTeste &assistente) {
        nova = FPrograma.Salvar(*NewCandidato(QStringLiteral("Nova")), assistente.Candidato()->Avaliacao()->Grupo_ID());
    });
    const struct {
        const char *acao;
        int clicado;
        bool pergunta;
    } casos[] = {{"miNovoGrupo", FA, false}, {"miExcluirGrupo", FA1, true}};
    for (const auto &caso : casos) {
        ClicarNo(caso.clicado);
        if (caso.pergunta)
            roteiro.Responder(rmSim);
        Filho<QAction>(*FJanela, caso.acao)->trigger();
        // After either action A is both the current index and the only selected row.
        EXPECT_EQ(No(FA), FArvore->currentIndex()) << caso.acao;
        EXPECT_EQ(QModelIndexList{No(FA)}, FArvore->selectionModel()->selectedRows()) << caso.acao;
        EXPECT_EQ(QStringList{QStringLiteral("Em A")}, NomesListados(*FJanela)) << caso.acao;
        EXPECT_EQ(geFilho, FJanela->GrupoEstado()) << caso.acao;
        EXPECT_TRUE(FJanela->grab().save(QStringLiteral(WUMO_SCREENSHOT_DIR "/principal-apos-%1.png")
                                             .arg(QString::fromLatin1(caso.acao))))
            << caso.acao;

        // The click opens the wizard, which runs the hook and is then cancelled.
        Clicar(Filho<QWidget>(*FJanela, "lbAdicionar"));
        // The new evaluation was filed in A, the group the wizard was given.
        EXPECT_EQ(QString::number(FA),
                  FPrograma.Sql(QStringLiteral("SELECT Grupo_ID FROM Avaliacao WHERE Candidato_ID = %1;").arg(nova)))
            << caso.acao;
        EXPECT_EQ((QStringList{QStringLiteral("Em A"), QStringLiteral("Nova")}), NomesListados(*FJanela)) << caso.acao;
        // Deleting the new evaluation and reloading the list lets the next case start with only
        // "Em A".
        FPrograma.Candidatos().DeleteById(nova);
        FJanela->CarregarAvaliacoes();
    }
    // A1 is gone and the group made in the first case stays under A.
    EXPECT_EQ(QStringLiteral("Wumo<0 A<1 B<1 Novo Grupo<2"), Grupos());
}

TEST_F(TfrmPrincipalGrupos, AGroupWithChildrenIsNotDeleted) {
    Abrir();
    RoteiroPrincipal roteiro;
    ClicarNo(FA);
    // A still has A1 under it, so the delete is refused with a box.
    Filho<QAction>(*FJanela, "miExcluirGrupo")->trigger();
    EXPECT_EQ(QStringList{QStringLiteral("Mensagem: Este grupo não pode ser excluído, pois possui grupos filhos!")},
              roteiro.Mostrados());
    EXPECT_EQ(QStringLiteral("Wumo<0 A<1 B<1 A1<2"), Grupos());
}

TEST_F(TfrmPrincipalGrupos, DeletingAGroupAsksByItsEvaluationsAndMovesThemUpWithTheirStatus) {
    // The question depends on how many evaluations B holds: none, exactly one, or more than one.
    const struct {
        int avaliacoes;
        const char *pergunta;
    } casos[] = {
        {0, "Você confirma a exclusão do Grupo B?"},
        {1, "A avaliação do grupo \"B\" será transferida para o grupo superior. Você confirma?"},
        {3, "As avaliações do grupo \"B\" serão transferidas para o grupo superior. Você confirma?"},
    };
    // Lists each evaluation as name:status:group in candidate id order.
    const QString avaliacoes =
        QStringLiteral("SELECT group_concat(c.Nome || ':' || a.Status || ':' || a.Grupo_ID, ' ') FROM "
                       "(SELECT * FROM Candidato ORDER BY ID) c JOIN Avaliacao a ON a.Candidato_ID = c.ID;");
    for (const auto &caso : casos) {
        // Each case gets a fresh environment holding only the root and B, so the cases do not
        // share rows.
        AmbientePrincipal programa;
        const int b = programa.NovoGrupo(QStringLiteral("B"), 1);
        if (caso.avaliacoes > 0)
            programa.Salvar(*CandidatoCompleto(QStringLiteral("Completa")), b);
        for (int i = 1; i < caso.avaliacoes; ++i)
            programa.Salvar(*NewCandidato(QStringLiteral("Pendente %1").arg(i)), b);
        const QString antes = programa.Sql(avaliacoes);
        const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
        auto *arvore = Filho<QTreeView>(*janela, "vstWumoGrupos");
        const QModelIndex raiz = arvore->model()->index(0, 0);
        // B is the first child of the root.
        arvore->setCurrentIndex(arvore->model()->index(0, 0, raiz));

        RoteiroPrincipal roteiro;
        // Answering No leaves the evaluations and both groups untouched.
        roteiro.Responder(rmNao);
        Filho<QAction>(*janela, "miExcluirGrupo")->trigger();
        EXPECT_EQ(QStringList{QStringLiteral("Mensagem: ") + QString::fromUtf8(caso.pergunta)}, roteiro.Mostrados())
            << caso.avaliacoes;
        EXPECT_EQ(antes, programa.Sql(avaliacoes)) << caso.avaliacoes;
        EXPECT_EQ(QStringLiteral("Wumo,B"), programa.Sql(QStringLiteral("SELECT group_concat(NomeGrupo) FROM Grupo;")))
            << caso.avaliacoes;

        roteiro.Responder(rmSim);
        Filho<QAction>(*janela, "miExcluirGrupo")->trigger();
        // After Yes, every evaluation's group id b becomes 1, the root, while names and statuses
        // stay; with b = 2, "Completa:<status>:2" becomes "Completa:<status>:1".
        EXPECT_EQ(QString(antes).replace(QStringLiteral(":%1").arg(b), QStringLiteral(":1")), programa.Sql(avaliacoes))
            << caso.avaliacoes;
        EXPECT_EQ(QStringLiteral("Wumo"), programa.Sql(QStringLiteral("SELECT group_concat(NomeGrupo) FROM Grupo;")))
            << caso.avaliacoes;
        const QModelIndex novaRaiz = arvore->model()->index(0, 0);
        EXPECT_EQ(1, arvore->model()->rowCount()) << caso.avaliacoes;
        EXPECT_EQ(0, arvore->model()->rowCount(novaRaiz)) << caso.avaliacoes;
        // The tree keeps only the root, with no children, and the root is selected.
        EXPECT_EQ(QModelIndexList{novaRaiz}, arvore->selectionModel()->selectedRows()) << caso.avaliacoes;
    }
}

TEST_F(TfrmPrincipalGrupos, ARowDroppedOnAGroupMovesTheEvaluationThere) {
    Abrir();
    auto *lista = Filho<QTableView>(*FJanela, "vstAvaliacoes");
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(lista->model());
    ASSERT_EQ((QStringList{QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2")}), NomesListados(*FJanela));
    // A drag from the list: it enters the tree, moves to the point, drops.
    const auto soltar = [&](const QPoint &ponto) {
        // The dragged data is built from the first row the list shows, mapped through the sort
        // proxy to the source model.
        const std::unique_ptr<QMimeData> dados(proxy->sourceModel()->mimeData({proxy->mapToSource(proxy->index(0, 0))}));
        // Enter and move come before the drop so the tree can accept the drag at that point.
        QDragEnterEvent entrada(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FArvore->viewport(), &entrada);
        QDragMoveEvent movimento(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FArvore->viewport(), &movimento);
        QDropEvent evento(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FArvore->viewport(), &evento);
    };
    const QString grupos = QStringLiteral("SELECT group_concat(Grupo_ID) FROM (SELECT * FROM Avaliacao ORDER BY ID);");

    // Below the last group there is no group to drop on.
    soltar(QPoint(10, FArvore->viewport()->height() - 5));
    // Both evaluations are still in group 1.
    EXPECT_EQ(QStringLiteral("1,1"), FPrograma.Sql(grupos));

    soltar(FArvore->visualRect(No(FA1)).center());
    // The first evaluation by id moves to A1 and the second stays in group 1.
    EXPECT_EQ(QStringLiteral("%1,1").arg(FA1), FPrograma.Sql(grupos));
    // The moved evaluation no longer shows in the list.
    EXPECT_EQ(QStringList{QStringLiteral("Exemplo 2")}, NomesListados(*FJanela));
}

TEST_F(TfrmPrincipalGrupos, AClickOnAGroupLeavesTheSearchForThatGroup) {
    Abrir();
    auto *busca = Filho<QLineEdit>(*FJanela, "edBusca");
    busca->setText(QStringLiteral("Exemplo 2"));
    QTest::keyClick(busca, Qt::Key_Return);
    // Return in the search box runs a search by name.
    ASSERT_EQ(tbNome, FJanela->Busca().Tipo);
    ClicarNo(FA);
    // The click empties the search text and switches the search to the clicked group.
    EXPECT_EQ(QString(), busca->text());
    EXPECT_EQ(tbGrupo, FJanela->Busca().Tipo);
    // A holds no evaluations in this fixture, so the list is empty.
    EXPECT_EQ(QStringList(), NomesListados(*FJanela));
}

} // namespace
