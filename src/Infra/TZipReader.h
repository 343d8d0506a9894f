#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

class EAppBusinessException;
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

// An existing back-up archive read by libzip, checked for consistency when
// it is opened.
class TZipReader {
public:
    // Raises EInOutError when the file cannot be opened, and
    // EAppBusinessException when it is not a sound zip archive or holds a
    // name twice (names compared after backslashes became slashes).
    explicit TZipReader(const QString &fileName);
    ~TZipReader();
    TZipReader(const TZipReader &) = delete;
    TZipReader &operator=(const TZipReader &) = delete;

    const std::vector<TZipEntry> &Entries() const { return FEntries; }

    // Writes the entry's data into a new file readable by its owner only
    // (destination must not exist); bytesRead receives the size of each
    // block as it is written. Raises EAppBusinessException when the data
    // cannot be read to its end (a CRC mismatch too) or inflates beyond the
    // entry's declared size, and EInOutError on a write error; no
    // destination file is left.
    void Extract(const TZipEntry &entry, const QString &destination,
                 const std::function<void(std::uint64_t)> &bytesRead) const;

private:
    // Reads the entries' names, sizes and kinds; refuses a name stored twice.
    void Listar();
    EAppBusinessException Danificado() const;

    QString FFileName;
    zip *FZip = nullptr;
    std::vector<TZipEntry> FEntries;
};
