#include "Infra/TIdentidadeDeArquivo.h"

#include <sys/stat.h>

#include <QFile>
#include <QJsonObject>

namespace {

const QString kDispositivo = QStringLiteral("dispositivo");
const QString kInode = QStringLiteral("inode");
const QString kTipo = QStringLiteral("tipo");

const QString kNomesDosTipos[] = {QStringLiteral("arquivo"), QStringLiteral("pasta"),
                                  QStringLiteral("outro")};

// A number of 64 bits kept as text: JSON numbers are doubles.
std::optional<std::uint64_t> Numero(const QJsonValue &valor) {
    bool ok = false;
    const std::uint64_t numero = valor.toString().toULongLong(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

} // namespace

std::optional<TIdentidadeDeArquivo> TIdentidadeDeArquivo::De(const QString &caminho) {
    struct stat info {};
    if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    const TTipo tipo = S_ISREG(info.st_mode)   ? tiArquivo
                       : S_ISDIR(info.st_mode) ? tiPasta
                                               : tiOutro;
    return TIdentidadeDeArquivo{static_cast<std::uint64_t>(info.st_dev),
                                static_cast<std::uint64_t>(info.st_ino), tipo};
}

std::optional<TIdentidadeDeArquivo> TIdentidadeDeArquivo::DeJson(const QJsonValue &valor) {
    const QJsonObject objeto = valor.toObject();
    const std::optional<std::uint64_t> dispositivo = Numero(objeto.value(kDispositivo));
    const std::optional<std::uint64_t> inode = Numero(objeto.value(kInode));
    const QString tipo = objeto.value(kTipo).toString();
    for (const TTipo candidato : {tiArquivo, tiPasta, tiOutro})
        if (dispositivo && inode && tipo == kNomesDosTipos[candidato])
            return TIdentidadeDeArquivo{*dispositivo, *inode, candidato};
    return std::nullopt;
}

QJsonValue TIdentidadeDeArquivo::ParaJson() const {
    return QJsonObject{{kDispositivo, QString::number(Dispositivo)},
                       {kInode, QString::number(Inode)},
                       {kTipo, kNomesDosTipos[Tipo]}};
}

bool TIdentidadeDeArquivo::EstaEm(const QString &caminho) const {
    const std::optional<TIdentidadeDeArquivo> ali = De(caminho);
    return ali && *ali == *this;
}
