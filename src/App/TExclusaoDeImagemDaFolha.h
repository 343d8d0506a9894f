#pragma once

#include <memory>

class IConfiguracaoService;
class TFolhaDeTeste;

// The OnDelete handler of a sheet: when the sheet's row is deleted, its image
// file in the evaluations folder goes too. The sheet service attaches it to
// the sheets it creates and the candidate service to the sheets it loads, so
// every stored sheet loses its file with its row, inside the save's
// transaction.
class TExclusaoDeImagemDaFolha {
public:
    explicit TExclusaoDeImagemDaFolha(std::shared_ptr<IConfiguracaoService> configuracaoService);

    // Sets the sheet's OnDelete to Excluir.
    void Anexar(TFolhaDeTeste &folha) const;

    // Deletes the sheet's image file; a missing file is no error. Raises
    // EAppBusinessException naming the file when it exists and cannot be
    // deleted, and EFolhaDeTesteFileError when the sheet's file name is not a
    // plain name.
    void Excluir(const TFolhaDeTeste &folha) const;

private:
    std::shared_ptr<IConfiguracaoService> FConfiguracaoService;
};
