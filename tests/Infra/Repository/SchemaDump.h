#pragma once

#include <QString>

// The schema of a database file as text, one table after the other (by
// name): its columns in order with type, NOT NULL, default and key; its named
// CHECK constraints in the order written; its named foreign keys and its
// indexes (by name) with their columns.
QString DumpSchema(const QString &path);
