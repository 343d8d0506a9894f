/*
 * Lists the names of the plain files directly inside one folder, and raises EInOutError with the
 * system's message when the folder cannot be opened.
 */
#include "Infra/ArquivosDaPasta.h"

#include <filesystem>
#include <system_error>

#include <QFile>

#include "Domain/Model/PlatformExceptions.h"

QStringList ArquivosDaPasta(const QString &pasta) {
    QStringList nomes;
    std::error_code erro;
    std::filesystem::directory_iterator entrada(QFile::encodeName(pasta).toStdString(), erro);
    if (erro)
        throw EInOutError(QStringLiteral("Não foi possível ler a pasta [%1]: %2")
                              .arg(pasta, QString::fromLocal8Bit(erro.message())));
    for (; entrada != std::filesystem::directory_iterator(); entrada.increment(erro)) {
        // is_regular_file follows links, so is_symlink is checked too to drop links to files. When
        // a check fails it answers false, and the entry is skipped instead of ending the listing.
        if (entrada->is_regular_file(erro) && !entrada->is_symlink(erro))
            nomes.append(QFile::decodeName(entrada->path().filename().c_str()));
    }
    return nomes;
}
