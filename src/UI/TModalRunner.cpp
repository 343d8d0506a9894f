#include "UI/TModalRunner.h"

#include <utility>

#include <QDialog>

namespace {

TModalRunner::TScript &Script() {
    static TModalRunner::TScript script;
    return script;
}

} // namespace

int TModalRunner::Exec(QDialog &form) {
    // A copy: the script may set another one while it runs.
    if (const TScript script = Script())
        return script(form);
    return form.exec();
}

void TModalRunner::SetScript(TScript script) {
    Script() = std::move(script);
}
