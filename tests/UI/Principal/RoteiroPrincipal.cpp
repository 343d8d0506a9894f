/*
 * Implements the scripted user of the main window's modal forms, plus small helpers for finding
 * widgets, clicking, taking screenshots and reading the evaluation list. The ModalScript member is
 * given a callback that passes each form it receives to Atender. Atender then uses the queued
 * answers and files front first, and records each form it sees.
 */
#include "RoteiroPrincipal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Infra/TipoMensagem.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Principal/TfrmPrincipal.h"

namespace {

// Turns a queued answer code into the message box button it stands for; any other code means Ok,
// so rmSim gives Yes and an unknown code gives Ok.
QMessageBox::StandardButton Botao(int resposta) {
    switch (resposta) {
    case rmCancelar:
        return QMessageBox::Cancel;
    case rmAbortar:
        return QMessageBox::Abort;
    case rmRepetir:
        return QMessageBox::Retry;
    case rmIgnorar:
        return QMessageBox::Ignore;
    case rmSim:
        return QMessageBox::Yes;
    case rmNao:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

} // namespace

// FScript is the last member, so the queues and hooks that Atender reads are built before it and
// destroyed after it.
RoteiroPrincipal::RoteiroPrincipal() : FScript([this](QDialog &form) { return Atender(form); }) {}

// The hook runs first, then the form is handled by kind in this order: message box, file dialog,
// wizard, any other form.
int RoteiroPrincipal::Atender(QDialog &form) {
    if (FAoMostrar)
        FAoMostrar(form);
    if (auto *caixa = qobject_cast<QMessageBox *>(&form)) {
        FMostrados.append(QStringLiteral("Mensagem: ") + caixa->text());
        QAbstractButton *botao = nullptr;
        // An answer is used up even when the box lacks that button; button() then gives null and
        // the first button is clicked instead.
        if (!FRespostas.empty()) {
            botao = caixa->button(Botao(FRespostas.front()));
            FRespostas.pop_front();
        }
        if (botao == nullptr)
            botao = caixa->buttons().value(0);
        botao->click();
        // Returns the result that the click left on the box.
        return caixa->result();
    }
    FMostrados.append(form.objectName());
    if (auto *dialogo = qobject_cast<QFileDialog *>(&form)) {
        // With no file queued, the dialog counts as cancelled.
        if (FArquivos.empty())
            return QDialog::Rejected;
        dialogo->selectFile(FArquivos.front());
        FArquivos.pop_front();
        return QDialog::Accepted;
    }
    if (auto *assistente = dynamic_cast<TfrmAdicionarTeste *>(&form)) {
        if (FAssistente)
            FAssistente(*assistente);
        return QDialog::Rejected;
    }
    // Clearing the flag means only the next showing is ticked; later showings are unticked.
    if (auto *naoMostrar = form.findChild<QCheckBox *>(QStringLiteral("chkNaoMostrar"))) {
        naoMostrar->setChecked(FMarcarCPF);
        FMarcarCPF = false;
    }
    // A form with neither control returns whatever result it already holds.
    if (auto *entendi = form.findChild<QPushButton *>(QStringLiteral("btnEntendi")))
        entendi->click();
    return form.result();
}

QWidget *Item(const QWidget &janela, const char *nome) {
    QWidget *widget = Filho<QWidget>(janela, nome);
    // EXPECT is non-fatal, so the test goes on with the null.
    EXPECT_NE(nullptr, widget) << nome;
    return widget;
}

void GuardarCaixa(QDialog &form, const QString &arquivo) {
    // On failure, ASSERT returns from this void function before anything is shown.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(WUMO_SCREENSHOT_DIR)));
    form.show();
    // Lets the shown form lay out and paint before it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().save(QStringLiteral(WUMO_SCREENSHOT_DIR "/") + arquivo))
        << arquivo.toStdString();
    form.hide();
}

void Clicar(QWidget *widget) {
    // The point is in the widget's own coordinates.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QStringList NomesListados(const TfrmPrincipal &janela) {
    // Column 0 of each row holds the listed name.
    const QAbstractItemModel *lista = janela.findChild<QTableView *>(QStringLiteral("vstAvaliacoes"))->model();
    QStringList nomes;
    for (int linha = 0; linha < lista->rowCount(); ++linha)
        nomes.append(lista->index(linha, 0).data().toString());
    return nomes;
}
