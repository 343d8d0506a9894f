#pragma once

#include <functional>

#include <QStringList>

class QDialog;

// Puts a script in place of the modal loop of our forms for the life of the
// object: each form shown is recorded by its object name and handed to the
// action, which acts on it as a user would and answers.
class ModalScript {
public:
    explicit ModalScript(std::function<int(QDialog &form)> acao);
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    const QStringList &Mostrados() const { return FMostrados; }

private:
    QStringList FMostrados;
};
