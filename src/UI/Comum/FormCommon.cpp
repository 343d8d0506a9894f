/*
 * Builds the application's message boxes from small tables indexed by message type, button set and
 * default index, and maps the pressed button back to a TRespostaMensagem code. Answers queued by
 * tests are consumed first-in first-out, before any box is built. AbrirDocumento chooses between a
 * local file URL and an address the user typed.
 */
#include "UI/Comum/FormCommon.h"

#include <array>
#include <deque>
#include <vector>

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "UI/Comum/TModalRunner.h"

namespace {

// As a function-local static, the queue exists from its first use regardless of the order in which
// globals initialise, and it lives for the whole run.
std::deque<int> &RespostasPendentes() {
    static std::deque<int> respostas;
    return respostas;
}

struct TBotao {
    QMessageBox::StandardButton Botao;
    const char *Texto;
    TRespostaMensagem Resposta;
};

const TBotao kOK{QMessageBox::Ok, "OK", rmOK};
const TBotao kCancelar{QMessageBox::Cancel, "Cancelar", rmCancelar};
const TBotao kAbortar{QMessageBox::Abort, "Anular", rmAbortar};
const TBotao kRepetir{QMessageBox::Retry, "Repetir", rmRepetir};
const TBotao kIgnorar{QMessageBox::Ignore, "Ignorar", rmIgnorar};
const TBotao kSim{QMessageBox::Yes, "Sim", rmSim};
const TBotao kNao{QMessageBox::No, "Não", rmNao};

// Indexed by TBotoesMensagem. Each set lists its buttons in the order that padrao counts them, so
// padrao 1 with set 1 makes Cancelar the default.
const std::array<std::vector<TBotao>, 6> kConjuntos{{
    {kOK},
    {kOK, kCancelar},
    {kRepetir, kCancelar},
    {kSim, kNao},
    {kSim, kNao, kCancelar},
    {kAbortar, kRepetir, kIgnorar},
}};

// Both tables are indexed by TTipoMensagem, from 0 (Warning, "Alerta") to 3 (Question,
// "Confirmação"); at() raises on any larger value.
const std::array<QMessageBox::Icon, 4> kIcones{QMessageBox::Warning, QMessageBox::Critical,
                                               QMessageBox::Information, QMessageBox::Question};

const std::array<const char *, 4> kTitulos{"Alerta", "Erro", "Informação", "Confirmação"};

} // namespace

int ExibirMensagem(const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes, TBotaoPadrao padrao) {
    // A queued answer is returned before any box is built, so no window appears.
    if (!RespostasPendentes().empty()) {
        const int resposta = RespostasPendentes().front();
        RespostasPendentes().pop_front();
        return resposta;
    }
    QMessageBox box(kIcones.at(tipo), QString::fromUtf8(kTitulos.at(tipo)), texto, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::vector<TBotao> &conjunto = kConjuntos.at(botoes);
    for (const TBotao &botao : conjunto)
        box.addButton(botao.Botao)->setText(QString::fromUtf8(botao.Texto));
    // A default beyond the set falls back to its first button.
    const std::size_t indice = padrao < conjunto.size() ? padrao : 0;
    box.setDefaultButton(conjunto[indice].Botao);
    // Through the modal seam, so that tests can read and answer the box.
    TModalRunner::Exec(box);
    // clickedButton is null when the box closes without a button. standardButton then gives
    // NoButton, which matches no entry in the set.
    const QMessageBox::StandardButton pressionado = box.standardButton(box.clickedButton());
    for (const TBotao &botao : conjunto)
        if (botao.Botao == pressionado)
            return botao.Resposta;
    // A box closed without one of its buttons answers Cancelar, even for sets that have no
    // Cancelar button.
    return rmCancelar;
}

void QueueMessageBoxAnswer(int resposta) { RespostasPendentes().push_back(resposta); }

void AbrirDocumento(const QString &caminho) {
    // An existing path becomes a file URL, so a name containing spaces or '#' is not read as a web
    // address. Anything else goes through fromUserInput, which adds a scheme such as http to a
    // bare host name.
    const QUrl url = QFileInfo::exists(caminho) ? QUrl::fromLocalFile(caminho) : QUrl::fromUserInput(caminho);
    QDesktopServices::openUrl(url);
}
