#pragma once

#include <vector>

#include <QByteArray>
#include <QDialog>

#include "Infra/ScannerDeviceInfo.h"

class QListWidget;
class QPushButton;

// The choice of the scanner for one capture in the alternative way of
// capturing: the scanners attached, each as "vendor model" with its device
// name, in the list "lsDispositivos" (the first one selected); "OK" ("btOK",
// also a double click) takes the selected one, "Cancelar" ("btCancelar")
// none. Shown through TModalRunner.
class TfrmSelecionarScanner final : public QDialog {
public:
    TfrmSelecionarScanner(QWidget *owner, const std::vector<ScannerDeviceInfo> &dispositivos);

    // The device name of the selected scanner; empty when none is selected.
    QByteArray Escolhido() const;

private:
    QListWidget *lsDispositivos;
    QPushButton *btOK;
};
