#pragma once

#include <QByteArray>
#include <QString>

// The file operations through which the sheet images are written, moved and
// removed, and a restore's data is swapped and put away, so that a test can
// make any one of them fail. Each failure raises EFalhaDeArquivo naming the
// path and carrying the system's error number.
class IOperacoesDeArquivo {
public:
    virtual ~IOperacoesDeArquivo() = default;

    // Renames de to para, replacing a file at para.
    virtual void Renomear(const QString &de, const QString &para) = 0;
    // Removes the file; a missing file is no error.
    virtual void Remover(const QString &arquivo) = 0;
    // Creates the file, readable by its owner only, and writes conteudo into
    // it; an existing file is refused. A failed write leaves no file behind.
    virtual void Gravar(const QString &arquivo, const QByteArray &conteudo) = 0;
    // Creates the folder, for its owner only; an existing one is refused.
    virtual void CriarPasta(const QString &pasta) = 0;
    // Removes the folder, which must be empty.
    virtual void RemoverPasta(const QString &pasta) = 0;
    // Makes what was written to a file, or the names created, renamed and
    // removed in a folder, reach the disk.
    virtual void Sincronizar(const QString &caminho) = 0;
};
