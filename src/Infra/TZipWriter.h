#pragma once

#include <functional>

#include <QString>

struct zip;

// A new zip archive written by libzip. Files are added by name and read
// only when the archive is closed; until then nothing is written. An
// archive that is not closed is discarded.
class TZipWriter {
public:
    // fileName must exist (it is truncated) or be creatable; it keeps the
    // permissions it has.
    explicit TZipWriter(const QString &fileName);
    ~TZipWriter();
    TZipWriter(const TZipWriter &) = delete;
    TZipWriter &operator=(const TZipWriter &) = delete;

    // Adds sourceFile as entryName, deflated or stored as it is (for data
    // that is compressed already, such as JPEG images).
    void AddFile(const QString &entryName, const QString &sourceFile, bool comprimir);

    // Writes the archive; progress receives the fraction done (0 to 1)
    // while it writes. Raises EInOutError when the archive cannot be written.
    void Close(const std::function<void(double)> &progress);

private:
    [[noreturn]] void RaiseError(const QString &action) const;

    QString FFileName;
    zip *FZip = nullptr;
};
