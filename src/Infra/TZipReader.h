#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

struct zip;

// One entry of a zip archive as stored.
struct TZipEntry {
    std::uint64_t Index = 0;
    // The stored name with backslashes turned into slashes.
    QString Name;
    bool IsDirectory = false;
    // A symbolic link or any other entry that is neither a file nor a folder.
    bool IsSpecial = false;
    std::uint64_t Size = 0;
};

// An existing zip archive read by libzip, checked for consistency when it
// is opened.
class TZipReader {
public:
    // Raises EInOutError when the file is missing or is not a sound zip archive.
    explicit TZipReader(const QString &fileName);
    ~TZipReader();
    TZipReader(const TZipReader &) = delete;
    TZipReader &operator=(const TZipReader &) = delete;

    const std::vector<TZipEntry> &Entries() const { return FEntries; }

    // Writes the entry's data into a new file readable by its owner only
    // (destination must not exist); bytesRead receives the size of each
    // block as it is written. Raises EInOutError on a read error, a CRC
    // mismatch or a write error, leaving no destination file.
    void Extract(const TZipEntry &entry, const QString &destination,
                 const std::function<void(std::uint64_t)> &bytesRead) const;

private:
    QString FFileName;
    zip *FZip = nullptr;
    std::vector<TZipEntry> FEntries;
};
