#pragma once

#include <QStringList>

// The four statements of a table data-access object, each as its lines. The
// update and delete name the key :OLD_ID, the find by key :ID.
struct TTableSQL {
    QStringList Insert;
    QStringList Update;
    QStringList Delete;
    QStringList FindByPK;
};
