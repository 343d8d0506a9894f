#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AmbientePrincipal.h"
#include "App/TConfiguracao.h"
#include "FakeLogger.h"
#include "Infra/TStacktraceExceptionHandler.h"
#include "PlanoDeEscritas.h"
#include "PlanoDeRenomeacoes.h"
#include "ProgramaQueNaoTermina.h"
#include "RoteiroPrincipal.h"
#include "SaneTestConfig.h"
#include "TestFiles.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Comum/TraducaoDoQt.h"
#include "UI/Principal/TfrmPrincipal.h"

namespace {

// SANE's test scanners test:0 and test:1 with a small bed, for a quick
// capture in step 2.
const QByteArray kMesaPequena = "geometry_min 0.0\n"
                                "geometry_max 60.0\n"
                                "geometry_quant 0.0\n";

// Runs acao with every write into the program folder failing with erro, as
// on a full disk (ENOSPC) or in a folder the user may not write to (EACCES).
void SobFalha(int erro, const AmbientePrincipal &programa, const std::function<void()> &acao) {
    const PlanoDeEscritas escritas(programa.Pasta().Path(), erro, PlanoDeEscritas::Escritas);
    acao();
}

// Keeps the picture of the box over the wizard as arquivo in the screenshots
// folder.
void GuardarSobreOAssistente(QWidget &assistente, QDialog &caixa, const QString &arquivo) {
    caixa.show();
    QCoreApplication::processEvents();
    QPixmap tela = assistente.grab();
    const QPixmap imagem = caixa.grab();
    QPainter pintor(&tela);
    pintor.drawPixmap((tela.width() - imagem.width()) / 2, (tela.height() - imagem.height()) / 2, imagem);
    pintor.end();
    caixa.hide();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    EXPECT_TRUE(tela.save(QStringLiteral(WUMO_SCREENSHOT_DIR "/") + arquivo)) << arquivo.toStdString();
}

// A trash of its own for the data a restore replaces, for the object's life.
class LixeiraPropria {
public:
    LixeiraPropria() : FAnterior(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", FDados.path().toUtf8()); }
    ~LixeiraPropria() {
        if (FAnterior.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FAnterior);
    }
    LixeiraPropria(const LixeiraPropria &) = delete;
    LixeiraPropria &operator=(const LixeiraPropria &) = delete;

private:
    QTemporaryDir FDados;
    QByteArray FAnterior;
};

// Types a valid examinee and test into step 1 of the wizard.
void PreencherPasso1(const TfrmAdicionarTeste &assistente) {
    const auto digitar = [&](const char *nome, const QString &texto) { Filho<QLineEdit>(assistente, nome)->setText(texto); };
    const auto escolher = [&](const char *nome, const QString &texto) {
        auto *lista = Filho<QComboBox>(assistente, nome);
        lista->setCurrentIndex(lista->findText(texto));
    };
    digitar("edPsicologo", QStringLiteral("Dra. Ana Lima"));
    digitar("edAvaliador", QStringLiteral("João Souza"));
    digitar("edCRP", QStringLiteral("06/123456"));
    digitar("edNomeAvaliado", QStringLiteral("Maria da Silva"));
    digitar("edIdade", QStringLiteral("34"));
    digitar("edCPF", QStringLiteral("52998224725"));
    digitar("edNaturalidade", QStringLiteral("Recife"));
    escolher("lsSexo", QStringLiteral("Feminino"));
    escolher("lsEscolaridade", QStringLiteral("Ensino Médio Completo"));
    escolher("lsAplicacao", QStringLiteral("Individual"));
    digitar("edComportamento", QStringLiteral("Calma e atenta"));
    escolher("lsMotivoAvaliacao", QStringLiteral("Clínica"));
    Filho<QPlainTextEdit>(assistente, "edObservacoes")->setPlainText(QStringLiteral("Sem intercorrências"));
}

// What the database holds of the examinee PreencherPasso1 types.
QString ExaminandoGravado(const AmbientePrincipal &programa) {
    return programa.Sql(QStringLiteral(
        "SELECT c.Nome, c.Idade, c.CPF, c.Naturalidade, c.Sexo, a.NomeAvaliador, a.PsicologoResponsavel, a.CRP, "
        "a.TipoAplicacao, a.ComportamentoDuranteTeste, a.MotivoAvaliacao, a.Observacao FROM Candidato c "
        "JOIN Avaliacao a ON a.Candidato_ID = c.ID WHERE c.Nome = 'Maria da Silva';"));
}

const QString kExaminandoGravado = QStringLiteral("Maria da Silva|34|52998224725|Recife|F|João Souza|Dra. Ana Lima|"
                                                  "06/123456|I|Calma e atenta|Clínica|Sem intercorrências");

// Every write of the configuration file that fails, on a full disk or in a
// folder the user may not write to: one box says why (the error box of the
// exception handler, or a sentence added to the closing box of a back-up or
// restore), the file stays as it was, the setting in memory goes back to
// what the file holds, and what the user was doing goes on: the examinee
// typed in step 1 is saved, step 2 keeps the numbers typed and captures with
// the scanner chosen, the CPF notice closes, the back-up and the restore are
// done. The box over step 1 and the back-up's box are kept for review.
TEST(ConfiguracaoNaoGravada, IsToldOnceAndWhatTheUserDoesGoesOn) {
    const SaneTestConfig sane(kMesaPequena);
    // The back-up goes out of the program folder.
    const QTemporaryDir fora;
    // Qt's texts in Portuguese, as the program loads them: the system's
    // reason among them.
    FakeLogger traducoes;
    QTranslator traducao;
    CarregarTraducaoDoQt(traducao, traducoes);

    // What a row works on: a fresh program with its main window open and the
    // roteiro answering. Falhando runs an action with the configuration's
    // save failing.
    struct TContexto {
        const AmbientePrincipal &Programa;
        TfrmPrincipal &Janela;
        RoteiroPrincipal &Roteiro;
        QString Arquivo;
        std::function<void(const std::function<void()> &)> Falhando;
        // Set: the save fails at this rename, counted from the action's
        // start, instead of at its writes. The restore writes its journal
        // into the program folder, so only its last rename can fail alone.
        int Renomeacao = 0;
    };
    const auto passo1 = [](const char *botao, int pagina) {
        return [botao, pagina](TContexto &c) {
            c.Roteiro.AoAbrirAssistente([&](TfrmAdicionarTeste &assistente) {
                assistente.show();
                PreencherPasso1(assistente);
                c.Falhando([&] { Clicar(Filho<QPushButton>(assistente, botao)); });
                EXPECT_EQ(pagina, Filho<QStackedWidget>(assistente, "pgPrincipal")->currentIndex());
            });
            Clicar(Item(c.Janela, "lbAdicionar"));
            EXPECT_EQ(kExaminandoGravado, ExaminandoGravado(c.Programa));
        };
    };
    const auto copiaDeSeguranca = [](TContexto &c) {
        Clicar(Item(c.Janela, "lbConfiguracao"));
        Filho<QTabWidget>(c.Janela, "pcConfiguracao")->setCurrentIndex(1);
        c.Roteiro.EscolherArquivo(c.Arquivo);
        Clicar(Item(c.Janela, "btnExecutarBackup"));
    };
    const struct {
        const char *nome;
        // The settings the action writes, as one text.
        std::function<QString(const TConfiguracao &)> valor;
        std::function<void(TContexto &)> acao;
        // The text of the closing box the failure's sentence is added to;
        // none: the exception handler's box.
        const char *fechamento;
        const char *sentenca;
        // Boxes the action shows before and after the failure's.
        const char *antes;
        const char *depois;
    } casos[] = {
        {"passo 1 PRÓXIMO",
         [](const TConfiguracao &c) { return c.UltimoAvaliador + c.UltimoPsicologoResponsavel + c.UltimoCRP; },
         passo1("btProximo", 1), nullptr, nullptr, nullptr, nullptr},
        {"passo 1 SALVAR",
         [](const TConfiguracao &c) { return c.UltimoAvaliador + c.UltimoPsicologoResponsavel + c.UltimoCRP; },
         passo1("btSalvar", 0), nullptr, nullptr, nullptr, "A correção foi salva com sucesso!"},
        {"passo 2 scanner", [](const TConfiguracao &c) { return c.UltimoScannerUtilizado; },
         [](TContexto &c) {
             c.Roteiro.AoAbrirAssistente([&](TfrmAdicionarTeste &assistente) {
                 assistente.show();
                 PreencherPasso1(assistente);
                 Clicar(Filho<QPushButton>(assistente, "btProximo"));
                 ASSERT_EQ(1, Filho<QStackedWidget>(assistente, "pgPrincipal")->currentIndex());
                 auto *lote = Filho<QLineEdit>(assistente, "edNumLote");
                 auto *folha = Filho<QLineEdit>(assistente, "edNumFolha");
                 auto *scanners = Filho<QComboBox>(assistente, "lsScanners");
                 lote->setText(QStringLiteral("000012"));
                 folha->setText(QStringLiteral("0000345"));
                 ASSERT_EQ(0, scanners->currentIndex());
                 c.Falhando([&] { QTest::keyClick(scanners, Qt::Key_Down); });
                 EXPECT_EQ(QStringLiteral("000012"), lote->text());
                 EXPECT_EQ(QStringLiteral("0000345"), folha->text());
                 EXPECT_EQ(QStringLiteral("Noname frontend-tester (test:1)"), scanners->currentText());
                 Clicar(Filho<QPushButton>(assistente, "btDigitalizarFolha"));
                 EXPECT_EQ(1, Filho<QListWidget>(assistente, "viewGrid")->count());
             });
             Clicar(Item(c.Janela, "lbAdicionar"));
         },
         nullptr, nullptr, nullptr, nullptr},
        {"aviso do CPF", [](const TConfiguracao &c) { return c.ApresentarMensagemCPF; },
         [](TContexto &c) {
             c.Roteiro.MarcarNaoMostrarCPF();
             c.Falhando([&] { Clicar(Item(c.Janela, "lbAdicionar")); });
             EXPECT_EQ(QStringLiteral("frmAdicionarTeste"), c.Roteiro.Mostrados().value(2));
             // The file still says to show it.
             Clicar(Item(c.Janela, "lbAdicionar"));
             EXPECT_EQ((QStringList{QStringLiteral("frmMensagemCPF"), QStringLiteral("frmAdicionarTeste")}),
                       c.Roteiro.Mostrados().mid(3));
         },
         nullptr, nullptr, nullptr, nullptr},
        {"cópia de segurança",
         [](const TConfiguracao &c) { return c.DirUltimoBackup + c.DataUltimoBackup.toString(Qt::ISODate); },
         [copiaDeSeguranca](TContexto &c) {
             c.Falhando([&] { copiaDeSeguranca(c); });
             EXPECT_EQ(true, QFile::exists(c.Arquivo));
             EXPECT_EQ(QStringLiteral("Nenhum backup realizado desta instalação."),
                       Filho<QLabel>(c.Janela, "pnlMensagemBackup")->text());
         },
         "Processo de cópia de segurança finalizado!", "A data desta cópia de segurança não foi registrada. ", nullptr,
         nullptr},
        {"restauração", [](const TConfiguracao &c) { return c.DataUltimoRestore.toString(Qt::ISODate); },
         [copiaDeSeguranca](TContexto &c) {
             copiaDeSeguranca(c);
             ASSERT_EQ(true, QFile::exists(c.Arquivo));
             // A first restore, which the file records, counting its renames:
             // the configuration's is the last. Each restore puts the data
             // it replaces into a trash as empty, so both rename as much.
             {
                 const LixeiraPropria lixeira;
                 const PlanoDeRenomeacoes contagem;
                 c.Roteiro.EscolherArquivo(c.Arquivo);
                 Clicar(Item(c.Janela, "btnExecutarRestore"));
                 c.Renomeacao = contagem.Contadas();
             }
             const QString registrada = Filho<QLabel>(c.Janela, "pnlMensagemRestore")->text();
             ASSERT_TRUE(registrada.startsWith(QStringLiteral("Último restauração feita em: ")));
             const int grupo = c.Programa.NovoGrupo(QStringLiteral("Depois da cópia"), 1);
             const LixeiraPropria lixeira;
             c.Roteiro.EscolherArquivo(c.Arquivo);
             c.Falhando([&] { Clicar(Item(c.Janela, "btnExecutarRestore")); });
             EXPECT_EQ(QString(), c.Programa.Sql(QStringLiteral("SELECT ID FROM Grupo WHERE ID = %1;").arg(grupo)));
             EXPECT_EQ(registrada, Filho<QLabel>(c.Janela, "pnlMensagemRestore")->text());
         },
         "Processo de restauração da cópia de segurança finalizado!", "A data desta restauração não foi registrada. ",
         "Ao restaurar um arquivo de backup, suas correções atuais serão perdidas e sobrepostas pelas salvas nesse "
         "arquivo que você está recuperando.\n\nVocê confirma a restauração desse arquivo?",
         nullptr},
    };
    const struct {
        const char *nome;
        int erro;
        const char *motivo;
    } falhas[] = {
        {"disco cheio", ENOSPC, "Não há mais espaço no dispositivo"},
        {"sem permissão", EACCES, "Permissão negada"},
    };
    for (const auto &falha : falhas)
        for (const auto &caso : casos) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromUtf8(caso.nome), QString::fromUtf8(falha.nome)).toStdString());
            const AmbientePrincipal programa;
            const std::unique_ptr<TfrmPrincipal> janela = programa.AbrirJanela();
            const TratadorDoPrograma tratador;
            RoteiroPrincipal roteiro;
            const QString arquivo = fora.filePath(QStringLiteral("copia.bwumo"));
            QFile::remove(arquivo);
            const QString ini = programa.Pasta().FilePath(QStringLiteral("Wumo.ini"));
            // The title of each box, and the wizard once it shows.
            QStringList titulos;
            QWidget *assistente = nullptr;
            QByteArray antes;
            QString valor;
            bool guardar = false;
            TContexto contexto{programa, *janela, roteiro, arquivo, [&](const std::function<void()> &acao) {
                                   roteiro.Limpar();
                                   titulos.clear();
                                   antes = ReadFileBytes(ini);
                                   valor = caso.valor(programa.Configuracao());
                                   guardar = falha.erro == ENOSPC;
                                   if (contexto.Renomeacao > 0) {
                                       PlanoDeRenomeacoes plano;
                                       plano.Falhar(contexto.Renomeacao, falha.erro);
                                       acao();
                                   } else {
                                       SobFalha(falha.erro, programa, acao);
                                   }
                                   guardar = false;
                               }};
            roteiro.AoMostrar([&](QDialog &form) {
                if (dynamic_cast<TfrmAdicionarTeste *>(&form) != nullptr)
                    assistente = &form;
                if (qobject_cast<QMessageBox *>(&form) == nullptr)
                    return;
                titulos << form.windowTitle();
                if (!guardar || titulos.size() > 1)
                    return;
                if (caso.fechamento != nullptr && caso.antes == nullptr)
                    GuardarCaixa(form, QStringLiteral("mensagem-backup-data-nao-registrada.png"));
                else if (&caso == &casos[0])
                    GuardarSobreOAssistente(*assistente, form, QStringLiteral("passo1-configuracao-nao-gravada.png"));
            });
            caso.acao(contexto);

            const QString naoGravada = QStringLiteral("Não foi possível gravar a configuração. ") + QString::fromUtf8(falha.motivo);
            QStringList esperadas;
            if (caso.antes != nullptr)
                esperadas << QStringLiteral("Mensagem: ") + QString::fromUtf8(caso.antes);
            esperadas << QStringLiteral("Mensagem: ") +
                             (caso.fechamento == nullptr ? naoGravada
                                                         : QString::fromUtf8(caso.fechamento) + QStringLiteral("\n\n") +
                                                               QString::fromUtf8(caso.sentenca) + naoGravada);
            if (caso.depois != nullptr)
                esperadas << QStringLiteral("Mensagem: ") + QString::fromUtf8(caso.depois);
            EXPECT_EQ(esperadas, roteiro.Mostrados().filter(QRegularExpression(QStringLiteral("^Mensagem: "))));
            if (caso.fechamento == nullptr) {
                EXPECT_EQ(QStringLiteral("Erro"), titulos.value(0));
                EXPECT_EQ(1, tratador.Logger->TextsAt(FakeLogger::lvError).size());
            }
            EXPECT_EQ(QStringList(), tratador.Logger->TextsAt(FakeLogger::lvFatal));
            EXPECT_EQ(std::nullopt, tratador.Host.Codigo);
            EXPECT_EQ(true, janela->isVisible());
            EXPECT_FALSE(antes.isEmpty());
            EXPECT_EQ(antes, ReadFileBytes(ini));
            EXPECT_EQ(valor, caso.valor(programa.Configuracao()));
        }
}

} // namespace
