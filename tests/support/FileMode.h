#pragma once

#include <QString>

// The permission bits of a file (0600 for owner-only); -1 when it is missing.
int FileMode(const QString &path);
