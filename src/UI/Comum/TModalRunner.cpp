#include "UI/Comum/TModalRunner.h"

#include <utility>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QScopeGuard>

namespace {

TModalRunner::TScript &Script() {
    static TModalRunner::TScript script;
    return script;
}

// Takes every application cursor off the stack (the busy cursor of work
// that asks the user something), to be put back in the same order.
std::vector<QCursor> TirarCursores() {
    std::vector<QCursor> cursores;
    while (const QCursor *cursor = QApplication::overrideCursor()) {
        cursores.push_back(*cursor);
        QApplication::restoreOverrideCursor();
    }
    return cursores;
}

void DevolverCursores(const std::vector<QCursor> &cursores) {
    for (auto cursor = cursores.rbegin(); cursor != cursores.rend(); ++cursor)
        QApplication::setOverrideCursor(*cursor);
}

} // namespace

int TModalRunner::Exec(QDialog &form) {
    // The user answers under the normal cursor, whatever the caller shows.
    const auto devolver = qScopeGuard([cursores = TirarCursores()] { DevolverCursores(cursores); });
    // A copy: the script may set another one while it runs.
    if (const TScript script = Script())
        return script(form);
    return form.exec();
}

void TModalRunner::SetScript(TScript script) {
    Script() = std::move(script);
}
