#pragma once

#include <cstdint>
#include <optional>

#include <QJsonValue>
#include <QString>

// What names a file or folder on its disk whatever its path, as lstat gives
// it: a rename on one disk keeps it, so it proves that what a path holds now
// is what was recorded under another path before. A symbolic link is one of
// its own, never its target.
struct TIdentidadeDeArquivo {
    enum TTipo { tiArquivo, tiPasta, tiOutro };

    std::uint64_t Dispositivo = 0;
    std::uint64_t Inode = 0;
    TTipo Tipo = tiOutro;

    // None when nothing is there.
    static std::optional<TIdentidadeDeArquivo> De(const QString &caminho);
    // None when valor is not one that ParaJson gave.
    static std::optional<TIdentidadeDeArquivo> DeJson(const QJsonValue &valor);
    QJsonValue ParaJson() const;

    // Whether caminho holds this very file or folder.
    bool EstaEm(const QString &caminho) const;

    bool operator==(const TIdentidadeDeArquivo &) const = default;
};
