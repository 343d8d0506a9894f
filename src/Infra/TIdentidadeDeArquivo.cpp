/*
 * Reads a file's identity with lstat, turns it to and from JSON, and compares two identities. De
 * records the inode and the kind, and for a regular file also its size and its whole-second
 * modification time. ParaJson writes each number as decimal text and DeJson reads it back. A
 * recorded identity can then be matched with Mesma against a fresh De of some path, which EstaEm
 * does in one step.
 */
#include "Infra/TIdentidadeDeArquivo.h"

#include <cstdlib>

#include <sys/stat.h>

#include <QFile>
#include <QJsonObject>

namespace {

const QString kInode = QStringLiteral("inode");
const QString kTipo = QStringLiteral("tipo");
const QString kTamanho = QStringLiteral("tamanho");
const QString kModificacao = QStringLiteral("modificacao");

// Indexed by TTipo, so the order must stay arquivo, pasta, outro to match the enum.
const QString kNomesDosTipos[] = {QStringLiteral("arquivo"), QStringLiteral("pasta"),
                                  QStringLiteral("outro")};

// FAT keeps modification times in steps of two seconds.
const std::int64_t kPassoDoRelogio = 2;

// A number of 64 bits kept as text: JSON numbers are doubles.
std::optional<std::uint64_t> Natural(const QJsonValue &valor) {
    // toString of a JSON number is empty, so a value stored as a number rather than as text is
    // refused; the same holds in Inteiro.
    bool ok = false;
    const std::uint64_t numero = valor.toString().toULongLong(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

std::optional<std::int64_t> Inteiro(const QJsonValue &valor) {
    bool ok = false;
    const std::int64_t numero = valor.toString().toLongLong(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

} // namespace

std::optional<TIdentidadeDeArquivo> TIdentidadeDeArquivo::De(const QString &caminho) {
    struct stat info {};
    if (::lstat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    TIdentidadeDeArquivo identidade;
    identidade.Inode = static_cast<std::uint64_t>(info.st_ino);
    identidade.Tipo = S_ISREG(info.st_mode)   ? tiArquivo
                      : S_ISDIR(info.st_mode) ? tiPasta
                                              : tiOutro;
    // Folders and other kinds keep no size or time, so Mesma compares them by inode and kind
    // alone.
    if (identidade.Tipo == tiArquivo) {
        identidade.Tamanho = static_cast<std::int64_t>(info.st_size);
        identidade.Modificacao = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    }
    return identidade;
}

std::optional<TIdentidadeDeArquivo> TIdentidadeDeArquivo::DeJson(const QJsonValue &valor) {
    const QJsonObject objeto = valor.toObject();
    const std::optional<std::uint64_t> inode = Natural(objeto.value(kInode));
    const QString tipo = objeto.value(kTipo).toString();
    // A missing or non-numeric inode refuses the whole value, and so does a tipo not among
    // kNomesDosTipos, which falls out of the loop; any other key is never read.
    if (!inode)
        return std::nullopt;
    for (const TTipo candidato : {tiArquivo, tiPasta, tiOutro}) {
        if (tipo != kNomesDosTipos[candidato])
            continue;
        TIdentidadeDeArquivo identidade{*inode, candidato, std::nullopt, std::nullopt};
        for (const auto &[chave, campo] :
             {std::pair{kTamanho, &identidade.Tamanho}, {kModificacao, &identidade.Modificacao}}) {
            // An absent size or time is allowed, but one that is present and does not parse as a
            // signed integer refuses the whole value.
            if (!objeto.contains(chave))
                continue;
            *campo = Inteiro(objeto.value(chave));
            if (!*campo)
                return std::nullopt;
        }
        return identidade;
    }
    return std::nullopt;
}

QJsonValue TIdentidadeDeArquivo::ParaJson() const {
    QJsonObject objeto{{kInode, QString::number(Inode)}, {kTipo, kNomesDosTipos[Tipo]}};
    if (Tamanho)
        objeto.insert(kTamanho, QString::number(*Tamanho));
    if (Modificacao)
        objeto.insert(kModificacao, QString::number(*Modificacao));
    return objeto;
}

bool TIdentidadeDeArquivo::Mesma(const TIdentidadeDeArquivo &outra) const {
    if (Inode != outra.Inode || Tipo != outra.Tipo)
        return false;
    if (Tamanho && outra.Tamanho && *Tamanho != *outra.Tamanho)
        return false;
    // A side with no size or time matches any other. Times match within kPassoDoRelogio, so 100
    // and 102 count as the same file but 100 and 103 do not.
    return !Modificacao || !outra.Modificacao ||
           std::llabs(*Modificacao - *outra.Modificacao) <= kPassoDoRelogio;
}

bool TIdentidadeDeArquivo::EstaEm(const QString &caminho) const {
    const std::optional<TIdentidadeDeArquivo> ali = De(caminho);
    return ali && Mesma(*ali);
}
