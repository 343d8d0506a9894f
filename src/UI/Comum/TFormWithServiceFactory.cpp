/*
 * Holds the service factory for dialogs. It disables a widget tree depth first, recording each
 * control and its own enabled state in two parallel stacks, and restores them by popping both
 * stacks in reverse order.
 */
#include "UI/Comum/TFormWithServiceFactory.h"

#include <utility>

#include <QFileInfo>

#include "App/IServiceFactory.h"
#include "Domain/Model/PlatformExceptions.h"

TFormWithServiceFactory::TFormWithServiceFactory(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory)
    : QDialog(parent), FServiceFactory(std::move(serviceFactory)) {}

TFormWithServiceFactory::TFormWithServiceFactory(QWidget *parent) : QDialog(parent) {}

TFormWithServiceFactory::~TFormWithServiceFactory() = default;

// The assertion message carries the caller's file name, without its folder, and the caller's line,
// both taken from the default argument, so it points at the code that asked.
IServiceFactory &TFormWithServiceFactory::RequireServiceFactory(std::source_location where) const {
    WUMO_ASSERT(FServiceFactory, QStringLiteral("ServiceFactory não associano ao formulário. (%1, line %2)")
                                     .arg(QFileInfo(QString::fromUtf8(where.file_name())).fileName())
                                     .arg(where.line()));
    return *FServiceFactory;
}

void TFormWithServiceFactory::DisableControls(QWidget *parent) {
    // Clearing first means only the latest DisableControls can be undone; an earlier call's record
    // is lost.
    FControlsStack.clear();
    FControlsStateStack.clear();
    Disable(parent);
}

void TFormWithServiceFactory::Disable(QWidget *parent) {
    for (QObject *child : parent->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // Children that are windows of their own, such as dialogs parented to the form, are
        // neither disabled nor searched.
        if (control == nullptr || control->isWindow())
            continue;
        // The control's own state, not the one it inherits from a parent
        // disabled a moment ago.
        FControlsStack.emplace_back(control);
        // WA_ForceDisabled is set only by setEnabled(false) on the control itself. A parent
        // disabled just before gives the child only WA_Disabled, so a child that was enabled is
        // recorded as true.
        FControlsStateStack.push_back(!control->testAttribute(Qt::WA_ForceDisabled));
        control->setEnabled(false);
        Disable(control);
    }
}

void TFormWithServiceFactory::RestoreControls() {
    while (!FControlsStack.empty()) {
        // The QPointer is null if the control was deleted in the meantime, and such a control is
        // skipped.
        const QPointer<QWidget> control = FControlsStack.back();
        const bool enabled = FControlsStateStack.back();
        FControlsStack.pop_back();
        FControlsStateStack.pop_back();
        if (control)
            control->setEnabled(enabled);
    }
}
