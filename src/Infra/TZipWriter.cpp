/*
 * Builds a new zip archive with libzip. The constructor creates or truncates the file, AddFile
 * records sources by name without reading them, and Close writes everything at once while
 * reporting progress. After a successful Close FZip is null and the destructor does nothing;
 * otherwise the destructor discards the pending archive.
 */
#include "Infra/TZipWriter.h"

#include <QFile>

#include <zip.h>

#include "Domain/Model/PlatformExceptions.h"

namespace {

// Bridges libzip's C callback to C++: state is the address of the std::function that Close
// received.
void ReportProgress(zip_t *, double fraction, void *state) {
    (*static_cast<const std::function<void(double)> *>(state))(fraction);
}

} // namespace

TZipWriter::TZipWriter(const QString &fileName) : FFileName(fileName) {
    int error = 0;
    FZip = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (FZip == nullptr) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        throw EInOutError(QStringLiteral("Não foi possível criar o arquivo [%1]: %2").arg(fileName, reason));
    }
}

TZipWriter::~TZipWriter() {
    if (FZip != nullptr)
        zip_discard(FZip);
}

void TZipWriter::AddFile(const QString &entryName, const QString &sourceFile, bool comprimir) {
    // A length of -1 reads the file to its end.
    zip_source_t *source = zip_source_file(FZip, QFile::encodeName(sourceFile).constData(), 0, -1);
    if (source == nullptr)
        RaiseError(QStringLiteral("Não foi possível ler o arquivo [%1]").arg(sourceFile));
    const zip_int64_t index = zip_file_add(FZip, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes ownership of the source only when zip_file_add succeeds, so on failure it
        // is freed here.
        zip_source_free(source);
        RaiseError(QStringLiteral("Não foi possível adicionar [%1]").arg(entryName));
    }
    if (!comprimir && zip_set_file_compression(FZip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
        RaiseError(QStringLiteral("Não foi possível adicionar [%1]").arg(entryName));
}

void TZipWriter::Close(const std::function<void(double)> &progress) {
    if (progress)
        zip_register_progress_callback_with_state(FZip, 0.01, ReportProgress, nullptr,
                                                  const_cast<std::function<void(double)> *>(&progress));
    if (zip_close(FZip) != 0) {
        // The archive stays open for the destructor to discard; progress goes.
        zip_register_progress_callback_with_state(FZip, 0, nullptr, nullptr, nullptr);
        RaiseError(QStringLiteral("Não foi possível gravar o arquivo [%1]").arg(FFileName));
    }
    // zip_close freed the archive on success, so the pointer is cleared and the destructor skips
    // zip_discard.
    FZip = nullptr;
}

void TZipWriter::RaiseError(const QString &action) const {
    throw EInOutError(action + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(FZip)));
}
