/*
 * stat is called on the encoded path, and the 07777 mask keeps the permission, setuid, setgid and
 * sticky bits while it drops the file type.
 */
#include "FileMode.h"

#include <sys/stat.h>

#include <QFile>

int FileMode(const QString &path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}
