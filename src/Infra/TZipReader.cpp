/*
 * Opens an existing zip archive read-only with libzip, lists its entries once in the constructor
 * and extracts single entries into new files. The open first runs libzip's consistency check, and
 * retries without it only when that check fails on a repeated name, so that Listar can name the
 * entry. FEntries is filled once, and each TZipEntry's Index is its libzip index, which Extract
 * uses to open the data. Failures leave as exceptions, and Extract deletes its partial output
 * before rethrowing.
 */
#include "Infra/TZipReader.h"

#include <memory>

#include <sys/stat.h>

#include <QFile>
#include <QSet>

#include <zip.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/PlatformExceptions.h"

namespace {

// Extraction buffer: 1 << 20 = 1048576 bytes per zip_fread call.
const qint64 kBloco = 1 << 20;

QString ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// A Unix mode stored in the entry's external attributes; 0 when the archive
// was made elsewhere.
std::uint32_t UnixMode(zip_t *archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0 || opsys != ZIP_OPSYS_UNIX)
        return 0;
    return attributes >> 16;
}

} // namespace

TZipReader::TZipReader(const QString &fileName) : FFileName(fileName) {
    int error = 0;
    FZip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // The consistency check refuses a name stored twice; opened without it,
    // the listing below names the entry.
    if (FZip == nullptr && error == ZIP_ER_EXISTS)
        FZip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (FZip == nullptr) {
        // A missing file, a failed open or a lack of memory is an input/output error. Any other
        // code, such as a file that is not a zip, is reported as a damaged backup.
        if (error == ZIP_ER_NOENT || error == ZIP_ER_OPEN || error == ZIP_ER_MEMORY)
            throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo [%1]: %2")
                                  .arg(fileName, ErrorText(error)));
        throw Danificado();
    }
    // A refused listing ends the reader here: no destructor runs after a
    // constructor that throws, so the archive is closed before the error leaves.
    try {
        Listar();
    } catch (...) {
        zip_discard(FZip);
        FZip = nullptr;
        throw;
    }
}

void TZipReader::Listar() {
    QSet<QString> names;
    const zip_int64_t count = zip_get_num_entries(FZip, 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(FZip, i, ZIP_FL_ENC_GUESS, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0)
            throw Danificado();
        TZipEntry entry;
        entry.Index = i;
        // Backslashes become slashes before the duplicate check, so a\b and a/b count as one name.
        entry.Name = QString::fromUtf8(stat.name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // An entry whose size libzip does not know gets 0, and Extract then refuses any byte of
        // its data.
        entry.Size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
        const std::uint32_t mode = UnixMode(FZip, i);
        const std::uint32_t type = mode & S_IFMT;
        entry.IsDirectory = entry.Name.endsWith(QLatin1Char('/')) || type == S_IFDIR;
        // A mode of 0, from an archive made on another system, marks nothing special. A Unix
        // symbolic link is special.
        entry.IsSpecial = type != 0 && type != S_IFREG && type != S_IFDIR;
        if (names.contains(entry.Name))
            throw EAppBusinessException(
                QStringLiteral(
                    "Arquivo de backup inválido: a entrada [%1] aparece mais de uma vez.")
                    .arg(entry.Name));
        names.insert(entry.Name);
        FEntries.push_back(entry);
    }
}

EAppBusinessException TZipReader::Danificado() const {
    return EAppBusinessException(
        QStringLiteral("O arquivo de backup [%1] está incompleto ou danificado.").arg(FFileName));
}

TZipReader::~TZipReader() {
    if (FZip != nullptr)
        zip_discard(FZip);
}

void TZipReader::Extract(const TZipEntry &entry, const QString &destination,
                         const std::function<void(std::uint64_t)> &bytesRead) const {
    const auto failed = [&](const QString &reason) {
        return EInOutError(QStringLiteral("Falha ao extrair [%1] de [%2]: %3").arg(entry.Name, FFileName, reason));
    };
    // zip_fclose runs on every way out of Extract, exceptions included.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> source(zip_fopen_index(FZip, entry.Index, 0), &zip_fclose);
    if (!source)
        throw Danificado();
    QFile target(destination);
    // NewOnly makes the open fail when destination exists, so no file is overwritten.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw failed(target.errorString());
    try {
        const auto buffer = std::make_unique<char[]>(kBloco);
        std::uint64_t written = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(source.get(), buffer.get(), kBloco);
            // The CRC is compared when the data ends: a mismatch is a read error.
            if (read < 0)
                throw Danificado();
            if (read == 0)
                break;
            // libzip inflates past the declared size: a lying entry is cut here.
            written += static_cast<std::uint64_t>(read);
            // The check comes before the write, so nothing past the declared size reaches the
            // file. With Size 100 and a first read of 150 bytes, the entry is refused with nothing
            // written.
            if (written > entry.Size)
                throw EAppBusinessException(
                    QStringLiteral(
                        "Arquivo de backup inválido: a entrada [%1] é maior do que o declarado.")
                        .arg(entry.Name));
            if (target.write(buffer.get(), read) != read)
                throw failed(target.errorString());
            // The callback gets each block's byte count, not a running total.
            if (bytesRead)
                bytesRead(static_cast<std::uint64_t>(read));
        }
        if (!target.flush())
            throw failed(target.errorString());
        target.close();
    } catch (...) {
        // QFile::remove closes the file before deleting it, so the partial output goes whichever
        // step threw.
        target.remove();
        throw;
    }
}
