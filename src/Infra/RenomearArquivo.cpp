/*
 * Renames through std::filesystem with an error code instead of exceptions. The system's failure
 * becomes EFalhaDeArquivo, carrying both paths, the system's message and its numeric code.
 */
#include "Infra/RenomearArquivo.h"

#include <filesystem>
#include <system_error>

#include <QFile>

#include "App/EFalhaDeArquivo.h"

void RenomearArquivo(const QString &de, const QString &para) {
    std::error_code erro;
    std::filesystem::rename(QFile::encodeName(de).toStdString(), QFile::encodeName(para).toStdString(), erro);
    if (erro)
        throw EFalhaDeArquivo(QStringLiteral("Não foi possível renomear [%1] para [%2]: %3")
                                  .arg(de, para, QString::fromLocal8Bit(erro.message())),
                              erro.value());
}
