/*
 * Sets the main window's object name and caption; nothing else is built.
 */
#include "UI/TfrmPrincipal.h"

TfrmPrincipal::TfrmPrincipal() {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Diruvereraz Edevozedozadu"));
}
