#pragma once

#include <memory>

class IConfiguracaoService;
class IConnection;
class TFolhaDeTeste;

// The image files of the sheets inside a save's transaction on the main
// connection: a file goes with its sheet's row only when the transaction
// commits, and a file written for a new row goes again when it rolls back.
// The candidate service attaches Excluir to each sheet right before deleting
// its row, so every image deletion passes through here.
class TExclusaoDeImagemDaFolha {
public:
    TExclusaoDeImagemDaFolha(std::shared_ptr<IConfiguracaoService> configuracaoService,
                             std::shared_ptr<IConnection> connection);

    // Sets the sheet's OnDelete to Excluir.
    void Anexar(TFolhaDeTeste &folha) const;

    // Moves the sheet's image file aside (a missing file is no error); the
    // file is removed once the transaction commits and moved back when it
    // rolls back. Raises EAppBusinessException naming the file when it cannot
    // be moved (or is no plain file), and EFolhaDeTesteFileError when the
    // sheet's file name is not a plain name. Needs an open transaction.
    void Excluir(const TFolhaDeTeste &folha) const;

    // For the writer of a new sheet's image file, right after writing it
    // during the save (the sheet's OnInsert): the file is removed again when
    // the transaction rolls back. Needs an open transaction.
    void RegistrarGravacao(const TFolhaDeTeste &folha) const;

private:
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
    std::shared_ptr<IConnection> FConnection;
};
