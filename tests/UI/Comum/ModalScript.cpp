/*
 * Swaps the forms' modal loop for a scripted action while the object lives, recording each shown
 * form's object name before the action answers.
 */
#include "ModalScript.h"

#include <utility>

#include <QDialog>

#include "UI/Comum/TModalRunner.h"

ModalScript::ModalScript(std::function<int(QDialog &form)> acao) {
    TModalRunner::SetScript([this, acao = std::move(acao)](QDialog &form) {
        FMostrados.append(form.objectName());
        return acao(form);
    });
}

ModalScript::~ModalScript() {
    TModalRunner::SetScript({});
}
