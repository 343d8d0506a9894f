/*
 * Tests the main window and its evaluations model by driving the real widgets through their object
 * names with simulated keys and mouse clicks. Each test builds an AmbientePrincipal environment.
 * It adds groups and candidates or edits the database directly with SQL, opens the window, and
 * checks the listed names, the status label, the search state, the switches and the menu entries.
 * Widget finds a child by name, and Buscar and ClicarColuna build on it to act like a user.
 * LocaleDasJanelas pins the default locale so that dates are parsed and printed predictably. Boxes
 * and forms the window would show go through RoteiroPrincipal, whose Mostrados list the tests
 * compare.
 */
#include <memory>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AmbientePrincipal.h"
#include "App/ICandidatoService.h"
#include "ArvoreDoCandidato.h"
#include "AvaliacaoDeExemplo.h"
#include "CaughtExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TCandidatos.h"
#include "Infra/TipoMensagem.h"
#include "PopplerTools.h"
#include "RoteiroPrincipal.h"
#include "TempDatabase.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/TToggleSwitch.h"
#include "UI/Principal/TAvaliacoesModel.h"
#include "UI/Principal/TfrmPrincipal.h"

namespace {

// Looks the child up by type and object name. EXPECT rather than ASSERT records the failure with
// the name streamed in and lets the test go on.
template <typename T> T *Widget(const QWidget &janela, const char *nome) {
    T *widget = Filho<T>(janela, nome);
    EXPECT_NE(nullptr, widget) << nome;
    return widget;
}

QStringList Nomes(const TfrmPrincipal &janela) {
    return NomesListados(janela);
}

// setText alone does not change the active search, as the reload test shows, so pressing Return is
// what submits the text.
void Buscar(const TfrmPrincipal &janela, const QString &texto) {
    auto *busca = Widget<QLineEdit>(janela, "edBusca");
    busca->setText(texto);
    QTest::keyClick(busca, Qt::Key_Return);
}

// Clicks the middle of the column's header section in viewport coordinates, so scrolled or moved
// sections are still hit. For example, a section starting at 0 and 200 wide in a 30 high header is
// clicked at (100, 15). The right button is used to check that only a left click sorts.
void ClicarColuna(const TfrmPrincipal &janela, int coluna, Qt::MouseButton botao = Qt::LeftButton) {
    QHeaderView *cabecalho = Widget<QTableView>(janela, "vstAvaliacoes")->horizontalHeader();
    const QPoint ponto(cabecalho->sectionViewportPosition(coluna) + cabecalho->sectionSize(coluna) / 2,
                       cabecalho->height() / 2);
    QTest::mouseClick(cabecalho->viewport(), botao, {}, ponto);
}

// Sets the default locale of the forms for the life of the object.
class LocaleDasJanelas {
public:
    // The current default is captured before it is replaced, so the destructor puts it back.
    // Copying is deleted so that the restore happens exactly once.
    explicit LocaleDasJanelas(const QLocale &locale) : FAnterior(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleDasJanelas() { QLocale::setDefault(FAnterior); }
    LocaleDasJanelas(const LocaleDasJanelas &) = delete;
    LocaleDasJanelas &operator=(const LocaleDasJanelas &) = delete;

private:
    QLocale FAnterior;
};

// The evaluation's date-time is midnight of the given day, so date searches and date sorting
// compare whole days.
std::unique_ptr<TCandidato> Avaliado(const QString &nome, const QString &cpf, int numeroFolha, const QDate &dia) {
    return NewCandidato(nome, cpf, numeroFolha, QDateTime(dia, QTime(0, 0)));
}

// The numbers cover zero, a negative value, the largest 32-bit value and widths around seven
// digits. Both the display role and the row structure must give the same text as the evaluation's
// own formatting. The loop assumes that the model keeps the rows in the order the collection was
// loaded.
TEST(TAvaliacoesModel, ShowsTheSheetNumberAsTheEvaluationWritesIt) {
    TCandidatos candidatos;
    for (const int numero : {0, 42, 9999999, 12345678, 2147483647, -42}) {
        auto candidato = std::make_unique<TCandidato>();
        TAvaliacao::Create(*candidato).SetNumeroFolha(numero);
        candidatos.Add(std::move(candidato));
    }
    TAvaliacoesModel modelo({});
    modelo.Carregar(candidatos);
    for (int linha = 0; linha < candidatos.Count(); ++linha) {
        const QString esperado = candidatos[linha].Avaliacao()->NumeroFolhaAsString();
        EXPECT_EQ(esperado,
                  modelo.data(modelo.index(linha, TAvaliacoesModel::coNumeroFolha)).toString());
        EXPECT_EQ(esperado, modelo.Linha(linha).NumeroFolha);
    }
}

// With only the migrated database, the root group is selected and its two demonstration
// evaluations are listed. The count in the status label starts with a space.
TEST(TfrmPrincipal, ListsTheDemonstrationEvaluationsOfTheRootGroupAtItsFirstShowing) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();

    EXPECT_EQ((QStringList{QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2")}), Nomes(*janela));
    EXPECT_EQ(QStringLiteral(" 2 avaliações"), Widget<QLabel>(*janela, "labelStatus")->text());
    EXPECT_EQ(tbGrupo, janela->Busca().Tipo);
    EXPECT_EQ(geRaiz, janela->GrupoEstado());
    // Rows never replace the window's caption.
    EXPECT_EQ(QStringLiteral("Diruvereraz Edevozedozadu"), janela->windowTitle());
    // QFontInfo reports the font actually resolved, so this fails when the family cannot be used,
    // not only when it is not set.
    EXPECT_EQ(QStringLiteral("Montserrat"), QFontInfo(janela->font()).family());
    EXPECT_EQ(QStringLiteral("Montserrat"), QFontInfo(Widget<QTableView>(*janela, "vstAvaliacoes")->font()).family());
}

TEST(TfrmPrincipal, SearchesByNumberCpfDateOrNameAsTheTextReads) {
    // The Brazilian locale makes day/month order apply. "12/05/2023" is 12 May and "1/2/23" is 1
    // February 2023.
    const LocaleDasJanelas ptBR{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    const AmbientePrincipal programa;
    // A and its subgroup A1 hold the three named candidates. With no search, every group is
    // listed, which gives all five names in name order.
    const int a = programa.NovoGrupo(QStringLiteral("A"), 1);
    const int a1 = programa.NovoGrupo(QStringLiteral("A1"), a);
    programa.Salvar(*Avaliado(QStringLiteral("Ana Souza"), QStringLiteral("12345678901"), 123, QDate(2023, 5, 12)), a);
    programa.Salvar(*Avaliado(QStringLiteral("Bruno Lima"), QStringLiteral("123"), 2147483647, QDate(2023, 2, 1)), a);
    programa.Salvar(*Avaliado(QStringLiteral("Maria Silva"), QStringLiteral("98765432100"), 7, QDate(2024, 3, 5)), a1);
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();

    const QStringList todos{QStringLiteral("Ana Souza"), QStringLiteral("Bruno Lima"), QStringLiteral("Exemplo 1"),
                            QStringLiteral("Exemplo 2"), QStringLiteral("Maria Silva")};
    // In each case, the text typed, the search kind it must be read as, the sheet number and date
    // taken from it, and the names listed afterwards.
    const struct {
        const char *texto;
        TTipoBusca tipo;
        int numeroFolha;
        QDate data;
        QStringList nomes;
    } casos[] = {
        {"", tbNenhum, 0, {}, todos},
        {" 123", tbNumero, 123, {}, {QStringLiteral("Ana Souza"), QStringLiteral("Bruno Lima")}},
        {"123 ", tbNumero, 123, {}, {QStringLiteral("Ana Souza"), QStringLiteral("Bruno Lima")}},
        {"2147483647", tbNumero, 2147483647, {}, {QStringLiteral("Bruno Lima")}},
        // Beyond a 32-bit integer: the CPF alone.
        {"2147483648", tbNumero, -1, {}, {}},
        {"12345678901", tbNumero, -1, {}, {QStringLiteral("Ana Souza")}},
        // A CPF typed with its punctuation is its digits; a near miss is a name.
        {" 123.456.789-01 ", tbNumero, -1, {}, {QStringLiteral("Ana Souza")}},
        {"123.456.78901", tbNome, 0, {}, {}},
        {"123.456.789-1", tbNome, 0, {}, {}},
        {"12/05/2023", tbData, 0, QDate(2023, 5, 12), {QStringLiteral("Ana Souza")}},
        {"1/2/23", tbData, 0, QDate(2023, 2, 1), {QStringLiteral("Bruno Lima")}},
        {"Ma%ria", tbNome, 0, {}, {QStringLiteral("Maria Silva")}},
    };
    // Each search replaces the previous one on the same window, so the cases do not depend on each
    // other's results. Data is checked for every kind and stays an invalid QDate unless a date was
    // read.
    for (const auto &caso : casos) {
        Buscar(*janela, QString::fromUtf8(caso.texto));
        EXPECT_EQ(caso.tipo, janela->Busca().Tipo) << caso.texto;
        // Sheet number and CPF are only filled in for numeric searches. Values too large for an
        // int give -1. The expected CPF is the trimmed text without dots and dashes, so "
        // 123.456.789-01 " becomes "12345678901".
        if (caso.tipo == tbNumero) {
            EXPECT_EQ(caso.numeroFolha, janela->Busca().NumeroFolha) << caso.texto;
            EXPECT_EQ(QString::fromUtf8(caso.texto).trimmed().remove(QLatin1Char('.')).remove(QLatin1Char('-')),
                      janela->Busca().CPF)
                << caso.texto;
        }
        EXPECT_EQ(caso.data, janela->Busca().Data) << caso.texto;
        // In the last case the % stands for any run of characters, here an empty one, so "Ma%ria"
        // finds Maria Silva.
        EXPECT_EQ(caso.nomes, Nomes(*janela)) << caso.texto;
    }
}

TEST(TfrmPrincipal, AReloadSearchesWhatWasSearchedWhateverTheBoxHoldsByThen) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    // 136417 is the sheet number of Exemplo 1 (0136417 in the listing test below).
    Buscar(*janela, QStringLiteral("136417"));
    ASSERT_EQ(QStringList{QStringLiteral("Exemplo 1")}, Nomes(*janela));

    // The edited text is not submitted. Toggling the group switch reloads the list, and the reload
    // must still use the numeric search.
    Widget<QLineEdit>(*janela, "edBusca")->setText(QStringLiteral("136417x"));
    Clicar(Widget<TToggleSwitch>(*janela, "chaveGrupo"));
    EXPECT_EQ(tbNumero, janela->Busca().Tipo);
    EXPECT_EQ(QStringList{QStringLiteral("Exemplo 1")}, Nomes(*janela));

    // The clear image lists every evaluation of every group.
    const int outro = programa.NovoGrupo(QStringLiteral("Outro"), 1);
    // Zélia is saved after the window opened, so finding her proves that clearing the filter
    // reloads from the database.
    programa.Salvar(*NewCandidato(QStringLiteral("Zélia")), outro);
    Clicar(Widget<QLabel>(*janela, "imLimpaFiltro"));
    EXPECT_EQ(QString(), Widget<QLineEdit>(*janela, "edBusca")->text());
    EXPECT_EQ(tbNenhum, janela->Busca().Tipo);
    EXPECT_EQ((QStringList{QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2"), QStringLiteral("Zélia")}),
              Nomes(*janela));
}

// Covers the plural, singular and empty forms of the status text, each with its leading space.
TEST(TfrmPrincipal, StatusLineCountsTheRows) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    const struct {
        const char *busca;
        const char *status;
    } casos[] = {
        {"Exemplo", " 2 avaliações"},
        {"Exemplo 2", " 1 avaliação"},
        {"Ninguém", " Nenhuma avaliação encontrada!"},
    };
    for (const auto &caso : casos) {
        Buscar(*janela, QString::fromUtf8(caso.busca));
        EXPECT_EQ(QString::fromUtf8(caso.status), Widget<QLabel>(*janela, "labelStatus")->text()) << caso.busca;
    }
}

TEST(TfrmPrincipal, SortsByTheClickedColumnOnlyOnceOneIsClickedAndKeepsItOnReload) {
    const AmbientePrincipal programa;
    const int a = programa.NovoGrupo(QStringLiteral("A"), 1);
    // carla is filed in the root group (key 1), and Ana and bruno in its subgroup A.
    programa.Salvar(*Avaliado(QStringLiteral("carla"), QStringLiteral("3"), 3, QDate(2024, 3, 5)), 1);
    programa.Salvar(*Avaliado(QStringLiteral("Ana"), QStringLiteral("1"), 1, QDate(2023, 5, 12)), a);
    programa.Salvar(*Avaliado(QStringLiteral("bruno"), QStringLiteral("2"), 2, QDate(2023, 2, 1)), a);
    // Dates evaluation 2 back to 2022, so Exemplo 2 sorts as the oldest, as the date order below
    // shows.
    programa.Sql(QStringLiteral("UPDATE Avaliacao SET DataAplicacaoDoTeste = '2022-01-01' WHERE ID = 2;"));
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *lista = Widget<QTableView>(*janela, "vstAvaliacoes");

    // The group's own evaluations first, then the subgroup's, each in name order.
    Clicar(Widget<TToggleSwitch>(*janela, "chaveGrupo"));
    const QStringList consulta{QStringLiteral("carla"), QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2"),
                               QStringLiteral("Ana"), QStringLiteral("bruno")};
    EXPECT_EQ(consulta, Nomes(*janela));
    // A right click on the header must leave the grouped order as it is.
    ClicarColuna(*janela, 0, Qt::RightButton);
    EXPECT_EQ(consulta, Nomes(*janela));

    // The first left click sorts by name ascending without regard to case: Ana, bruno, carla, then
    // the examples.
    ClicarColuna(*janela, 0);
    EXPECT_EQ((QStringList{QStringLiteral("Ana"), QStringLiteral("bruno"), QStringLiteral("carla"),
                           QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2")}),
              Nomes(*janela));
    // A second click on the same column reverses the order, and the header's indicator shows
    // descending.
    ClicarColuna(*janela, 0);
    EXPECT_EQ((QStringList{QStringLiteral("Exemplo 2"), QStringLiteral("Exemplo 1"), QStringLiteral("carla"),
                           QStringLiteral("bruno"), QStringLiteral("Ana")}),
              Nomes(*janela));
    EXPECT_EQ(Qt::DescendingOrder, lista->horizontalHeader()->sortIndicatorOrder());

    // Another column sorts ascending; for the date that is the newest first.
    ClicarColuna(*janela, 3);
    const QStringList recentes{QStringLiteral("Exemplo 1"), QStringLiteral("carla"), QStringLiteral("Ana"),
                               QStringLiteral("bruno"), QStringLiteral("Exemplo 2")};
    // Exemplo 1 comes first because the demonstration evaluations are dated on the day the
    // database is made. Exemplo 2 comes last because of the 2022 update.
    EXPECT_EQ(recentes, Nomes(*janela));
    EXPECT_EQ(Qt::AscendingOrder, lista->horizontalHeader()->sortIndicatorOrder());

    // Neither a direct reload nor an empty search may drop the chosen column and order.
    janela->CarregarAvaliacoes();
    EXPECT_EQ(recentes, Nomes(*janela));
    Buscar(*janela, QString());
    EXPECT_EQ(recentes, Nomes(*janela));
}

TEST(TfrmPrincipal, StatusSwitchesFilterAndTheOneThatMustStayOnIsLocked) {
    const AmbientePrincipal programa;
    // One complete evaluation next to the two incomplete demonstration ones, so each switch hides
    // a different part.
    programa.Salvar(*CandidatoCompleto(QStringLiteral("Completa")), 1);
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *finalizadas = Widget<TToggleSwitch>(*janela, "chaveFinalizadas");
    auto *pendentes = Widget<TToggleSwitch>(*janela, "chavePendentes");
    const QStringList todas{QStringLiteral("Completa"), QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2")};
    const QStringList incompletas{QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2")};
    ASSERT_EQ(todas, Nomes(*janela));

    // Each step clicks one switch and then checks the list and both switches' checked and enabled
    // states. Turning one switch off disables the other, so that at least one kind always stays
    // visible.
    const struct {
        QWidget *clicada;
        QStringList nomes;
        bool finalizadasLigada, pendentesLigada, finalizadasHabilitada, pendentesHabilitada;
    } passos[] = {
        {pendentes, {QStringLiteral("Completa")}, true, false, false, true},
        {pendentes, todas, true, true, true, true},
        {finalizadas, incompletas, false, true, true, false},
        // Locked: the pending evaluations cannot be hidden too.
        {pendentes, incompletas, false, true, true, false},
        {finalizadas, todas, true, true, true, true},
    };
    // The step index is streamed into each failure to identify the row of the table.
    int passo = 0;
    for (const auto &p : passos) {
        Clicar(p.clicada);
        EXPECT_EQ(p.nomes, Nomes(*janela)) << passo;
        EXPECT_EQ(p.finalizadasLigada, finalizadas->isChecked()) << passo;
        EXPECT_EQ(p.pendentesLigada, pendentes->isChecked()) << passo;
        EXPECT_EQ(p.finalizadasHabilitada, finalizadas->isEnabled()) << passo;
        EXPECT_EQ(p.pendentesHabilitada, pendentes->isEnabled()) << passo;
        ++passo;
    }
}

TEST(TfrmPrincipal, BothModelsStaySoundThroughReloadsSortsAndRebuilds) {
    const AmbientePrincipal programa;
    const int a = programa.NovoGrupo(QStringLiteral("A"), 1);
    programa.NovoGrupo(QStringLiteral("A1"), a);
    programa.Salvar(*NewCandidato(QStringLiteral("Ana")), a);
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *lista = Widget<QTableView>(*janela, "vstAvaliacoes");
    auto *arvore = Widget<QTreeView>(*janela, "vstWumoGrupos");
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(lista->model());
    ASSERT_NE(nullptr, proxy);

    // Fatal mode aborts on the first inconsistency. The testers are created before the actions so
    // that they watch every signal the source model, the proxy and the tree model send while the
    // list is regrouped, sorted, searched and the tree is rebuilt.
    const QAbstractItemModelTester listaTester(proxy->sourceModel(),
                                               QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModelTester proxyTester(lista->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModelTester arvoreTester(arvore->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Clicar(Widget<TToggleSwitch>(*janela, "chaveGrupo"));
    ClicarColuna(*janela, 3);
    Buscar(*janela, QStringLiteral("Ana"));
    janela->CarregarGrupos();
    // The tree's single top row is the root group; A sits under it, and A1 under A.
    const QModelIndex raiz = arvore->model()->index(0, 0);
    EXPECT_EQ(QStringLiteral("A1"), arvore->model()->index(0, 0, arvore->model()->index(0, 0, raiz)).data().toString());
}

TEST(TfrmPrincipal, DoubleClickOpensTheWizardOverTheLoadedCandidateAfterTheCpfNotice) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *lista = Widget<QTableView>(*janela, "vstAvaliacoes");
    QString candidatoDoAssistente;
    RoteiroPrincipal roteiro;
    // Records the name and sheet number of the candidate the wizard opens with.
    roteiro.AoAbrirAssistente([&](TfrmAdicionarTeste &assistente) {
        candidatoDoAssistente = assistente.Candidato()->Nome() + QLatin1Char('/') +
                                QString::number(assistente.Candidato()->Avaliacao()->NumeroFolha());
    });
    // Renames the candidate after the list was loaded. The wizard showing the new name proves that
    // it works on a candidate read again from the database, not on the listed row.
    programa.Sql(QStringLiteral("UPDATE Candidato SET Nome = 'Exemplo 2 renomeado' WHERE ID = 2;"));

    // Row 1 in the default name order is Exemplo 2.
    const QRect linha = lista->visualRect(lista->model()->index(1, 0));
    // The single click makes the row current before the double click.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, linha.center());

    // The CPF notice is shown before the wizard opens.
    EXPECT_EQ((QStringList{QStringLiteral("frmMensagemCPF"), QStringLiteral("frmAdicionarTeste")}),
              roteiro.Mostrados());
    EXPECT_EQ(QStringLiteral("Exemplo 2 renomeado/11452"), candidatoDoAssistente);
    // The list is reloaded after the wizard, whatever it did.
    EXPECT_EQ((QStringList{QStringLiteral("Exemplo 1"), QStringLiteral("Exemplo 2 renomeado")}), Nomes(*janela));
}

// Rows whose stored values the program does not know (a schooling text, a
// code of sex) are listed among the others with all their columns and a
// warning icon; a double click on one tells why it cannot be opened and
// opens nothing; nothing stored changes. A picture of the list goes to the
// screenshots for review.
TEST(TfrmPrincipal, ListsARowWithAnUnknownStoredValueWithAWarningIconAndRefusesToOpenIt) {
    const LocaleDasJanelas ptBR{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    const AmbientePrincipal programa;
    // Both rows are filed in the root group (key 1), so they are listed from the first showing.
    const int bia = programa.Salvar(
        *Avaliado(QStringLiteral("Bia Escolaridade"), QStringLiteral("11144477735"), 77, QDate(2024, 5, 6)), 1);
    const int caio =
        programa.Salvar(*Avaliado(QStringLiteral("Caio Sexo"), QStringLiteral("52998224725"), 78, QDate(2024, 5, 7)), 1);
    programa.Sql(QStringLiteral("PRAGMA ignore_check_constraints = ON; "
                                "UPDATE Candidato SET GrauDeInstrucao = 'Mestrado' WHERE ID = %1; "
                                "UPDATE Candidato SET Sexo = 'X' WHERE ID = %2;")
                     .arg(bia)
                     .arg(caio));
    const QString tudo = QStringLiteral("SELECT * FROM Candidato JOIN Avaliacao ON Candidato.ID = Candidato_ID;");
    // A full text dump of candidates joined with their evaluations, compared at the end to prove
    // that the refused opening wrote nothing.
    const QString antes = programa.Sql(tudo);

    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *lista = Widget<QTableView>(*janela, "vstAvaliacoes");
    // The columns of each row, and its icon.
    QStringList linhas;
    // Each row becomes its column texts joined with '|', followed by the image index of column 0.
    for (int linha = 0; linha < lista->model()->rowCount(); ++linha) {
        QStringList colunas;
        for (int coluna = 0; coluna < TAvaliacoesModel::coCount; ++coluna)
            colunas << lista->model()->index(linha, coluna).data().toString();
        colunas << lista->model()->index(linha, 0).data(TAvaliacoesModel::rlImageIndex).toString();
        linhas << colunas.join(QLatin1Char('|'));
    }
    // The demonstration evaluations carry the date the database was made. That date is printed
    // with the same default locale the model uses.
    const QString hoje = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Sheet numbers are padded to seven digits, so 77 becomes 0000077. The rows with an invalid
    // value have image index 3 and the valid ones 2.
    EXPECT_EQ((QStringList{QStringLiteral("Bia Escolaridade|11144477735|0000077|06/05/2024|3"),
                           QStringLiteral("Caio Sexo|52998224725|0000078|07/05/2024|3"),
                           QStringLiteral("Exemplo 1|52998224725|0136417|%1|2").arg(hoje),
                           QStringLiteral("Exemplo 2|11144477735|0011452|%1|2").arg(hoje)}),
              linhas);
    EXPECT_EQ(QStringLiteral(" 4 avaliações"), Widget<QLabel>(*janela, "labelStatus")->text());
    // The directory is created first, because saving the picture fails if it does not exist.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    EXPECT_TRUE(janela->grab().save(QStringLiteral(WUMO_SCREENSHOT_DIR "/TfrmPrincipalValorInvalido.png")));

    // Collects the messages of exceptions caught while the row is opened.
    const CaughtExceptions erros;
    RoteiroPrincipal roteiro;
    const QRect linha = lista->visualRect(lista->model()->index(0, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
    // Bia's row is first in name order. Only her unknown schooling value is reported, and no box
    // or form is recorded.
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, linha.center());

    EXPECT_EQ(QStringList{QStringLiteral("A avaliação de Bia Escolaridade tem um valor inválido em GrauDeInstrucao: "
                                         "[Mestrado]. Ela não pode ser aberta.")},
              erros.Messages());
    EXPECT_EQ(QStringList(), roteiro.Mostrados());
    EXPECT_EQ(4, lista->model()->rowCount());
    EXPECT_EQ(antes, programa.Sql(tudo));
}

TEST(TfrmPrincipal, ContextMenuDeletesTheFocusedEvaluationOnlyOnYes) {
    const AmbientePrincipal programa;
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *lista = Widget<QTableView>(*janela, "vstAvaliacoes");
    auto *menu = Widget<QMenu>(*janela, "pupAvaliacoes");
    auto *excluir = Widget<QAction>(*janela, "miExcluirTeste");
    auto *imprimir = Widget<QAction>(*janela, "miImprimirRelatorio");

    // The signal is emitted directly, so the entries are updated without the menu being shown.
    // With no current row, both entries start disabled.
    emit menu->aboutToShow();
    EXPECT_FALSE(excluir->isEnabled());
    EXPECT_FALSE(imprimir->isEnabled());

    lista->setCurrentIndex(lista->model()->index(0, 0));
    emit menu->aboutToShow();
    EXPECT_TRUE(excluir->isEnabled());
    // The demonstration evaluations are not complete and locked, so the report entry stays off
    // even with a row selected.
    EXPECT_FALSE(imprimir->isEnabled());

    RoteiroPrincipal roteiro;
    // The No answer leaves both candidates in place. Only the Yes that follows deletes Exemplo 1,
    // which is the current row.
    roteiro.Responder(rmNao);
    excluir->trigger();
    EXPECT_EQ(QStringLiteral("2"), programa.Sql(QStringLiteral("SELECT count(*) FROM Candidato;")));
    roteiro.Responder(rmSim);
    excluir->trigger();
    // Both triggers asked the same question about the focused evaluation.
    EXPECT_EQ(QStringList(2, QStringLiteral("Mensagem: Você confirma a exclusão do teste de Exemplo 1?")),
              roteiro.Mostrados());
    EXPECT_EQ(QStringLiteral("Exemplo 2"), programa.Sql(QStringLiteral("SELECT Nome FROM Candidato;")));
    EXPECT_EQ(QStringList{QStringLiteral("Exemplo 2")}, Nomes(*janela));
}

TEST(TfrmPrincipal, TheReportEntryIsOfferedOnlyForACompleteLockedEvaluationAndWritesItsReport) {
    const AmbientePrincipal programa;
    // A complete evaluation with sheet number 345, filed in the root group so it is listed.
    const std::unique_ptr<TCandidato> candidato = NovaAvaliacaoCompleta(QStringLiteral("Maria Relatada"), 345, 0);
    const int id = programa.Salvar(*candidato, 1);
    const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
    auto *lista = Widget<QTableView>(*janela, "vstAvaliacoes");
    auto *menu = Widget<QMenu>(*janela, "pupAvaliacoes");
    auto *imprimir = Widget<QAction>(*janela, "miImprimirRelatorio");
    const struct {
        const char *Status;
        const char *Bloqueada;
        bool Oferecido;
    } casos[] = {{"C", "N", false}, {"I", "Y", false}, {"C", "Y", true}};
    for (const auto &caso : casos) {
        // The two flag letters fill %1 and %2 in one call, and the key is bound afterwards.
        programa.Sql(QStringLiteral("UPDATE Avaliacao SET Status = '%1', Bloqueada = '%2' WHERE Candidato_ID = %3;")
                         .arg(QLatin1String(caso.Status), QLatin1String(caso.Bloqueada))
                         .arg(id));
        // Searching reloads the row from the database, so the menu sees the flags just written.
        Buscar(*janela, QStringLiteral("Maria Relatada"));
        ASSERT_EQ(QStringList{QStringLiteral("Maria Relatada")}, Nomes(*janela));
        lista->setCurrentIndex(lista->model()->index(0, 0));
        emit menu->aboutToShow();
        EXPECT_EQ(caso.Oferecido, imprimir->isEnabled()) << caso.Status << caso.Bloqueada;
    }

    const QString arquivo = programa.Pasta().FilePath(QStringLiteral("Relatorio.pdf"));
    RoteiroPrincipal roteiro;
    // The report goes to a file in the program folder. The No answer declines viewing it, so
    // nothing is opened after it is written.
    roteiro.EscolherArquivo(arquivo);
    roteiro.Responder(rmNao);
    imprimir->trigger();
    // The size is asserted before index 1 is read. The list is joined into the message so that a
    // failure shows what was recorded.
    ASSERT_EQ(2, roteiro.Mostrados().size()) << roteiro.Mostrados().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QStringLiteral("Mensagem: Deseja visualizar o relatório %1 ?").arg(arquivo), roteiro.Mostrados()[1]);
    // Reads the text of the report's first page to check the padded sheet number and the
    // candidate's name.
    const QString texto = PdfPageText(arquivo, 1);
    EXPECT_EQ(true, texto.contains(QStringLiteral("Folha: 000000-0000345"))) << texto.toStdString();
    EXPECT_EQ(true, texto.contains(QStringLiteral("Maria Relatada"))) << texto.toStdString();
}

} // namespace
