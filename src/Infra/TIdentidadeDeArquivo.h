#pragma once

#include <cstdint>
#include <optional>

#include <QJsonValue>
#include <QString>

// What names a file or folder on its disk whatever its path, as lstat gives
// it: a rename on one disk keeps it, so it proves that what a path holds now
// is what was recorded under another path before. A symbolic link is one of
// its own, never its target.
//
// The device number is left out: a disk that comes back after a reboot may
// get another one. A file also keeps its size and modification time, which
// survive a remount and tell apart two files that come to share an inode
// number.
struct TIdentidadeDeArquivo {
    enum TTipo { tiArquivo, tiPasta, tiOutro };

    std::uint64_t Inode = 0;
    TTipo Tipo = tiOutro;
    // Of a file only; none where a journal of an earlier version has none.
    std::optional<std::int64_t> Tamanho;
    // Seconds since the epoch.
    std::optional<std::int64_t> Modificacao;

    // None when nothing is there.
    static std::optional<TIdentidadeDeArquivo> De(const QString &caminho);
    // None when valor is not one that ParaJson gave (or that an earlier
    // version gave, whose device number is ignored).
    static std::optional<TIdentidadeDeArquivo> DeJson(const QJsonValue &valor);
    QJsonValue ParaJson() const;

    // Whether outra names the same file or folder: the same inode and kind,
    // and for a file the same size and a modification time within the two
    // seconds to which some disks round it.
    bool Mesma(const TIdentidadeDeArquivo &outra) const;
    // Whether caminho holds this very file or folder.
    bool EstaEm(const QString &caminho) const;
};
