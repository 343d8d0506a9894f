#pragma once

#include <QByteArray>
#include <QString>

// Decides which scanner sources step 2 offers and under which name.
class IScannerService {
public:
    virtual ~IScannerService() = default;

    // True when the source may be offered; scannerShowName receives the name
    // to show for it.
    virtual bool EHomologado(const QByteArray &driverName, QString &scannerShowName) = 0;
};
