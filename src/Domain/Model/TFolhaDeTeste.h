#pragma once

#include <QString>

#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TListaLinhas.h"
#include "Domain/Model/TMyObject.h"
#include "Domain/Model/TReta.h"

class TFolhasDeTeste;

// One scanned answer sheet: its image file, its number in the evaluation, its
// resolution, the three margins (Owner: the sheet; any change of one marks
// the sheet dirty), its stroke sets and the written lines derived from them.
class TFolhaDeTeste : public TMyObject {
public:
    // A new sheet added to `folhasDeTeste`, which owns it; DPI 1, margins
    // clear, no stroke sets, no lines.
    static TFolhaDeTeste &Create(TFolhasDeTeste &folhasDeTeste);

    TConjuntoDePalosLista &ConjuntoDePalosLista() { return FConjuntoDePalosLista; }
    const TConjuntoDePalosLista &ConjuntoDePalosLista() const { return FConjuntoDePalosLista; }

    int DPI() const { return FDPI; }
    // Raises EInvalidArgument for a value below 1 and keeps the stored one.
    void SetDPI(int value);

    // The list the sheet belongs to.
    TFolhasDeTeste &FolhasDeTeste() const { return *FFolhasDeTeste; }

    // The written lines; they refer to strokes and hyphens of the stroke sets
    // and are valid only until the sets change.
    TListaLinhas &Linhas() { return FLinhas; }
    const TListaLinhas &Linhas() const { return FLinhas; }

    TReta &MargemDireita() { return FMargemDireita; }
    const TReta &MargemDireita() const { return FMargemDireita; }
    TReta &MargemEsquerda() { return FMargemEsquerda; }
    const TReta &MargemEsquerda() const { return FMargemEsquerda; }
    TReta &MargemSuperior() { return FMargemSuperior; }
    const TReta &MargemSuperior() const { return FMargemSuperior; }

    // The image file's name, without folder; stored as given (not trimmed).
    const QString &NomeArquivo() const { return FNomeArquivo; }
    void SetNomeArquivo(const QString &value);

    int Sequencia() const { return FSequencia; }
    void SetSequencia(int value);

    bool PossuiMargemSuperiorEMargemEsquerda() const;
    // Whether the sheet is the first, or the last, live item of its list.
    bool PrimeiraFolha() const;
    bool UltimaFolha() const;

    // Equal file name, number, DPI and margins; stroke sets and lines are not
    // compared.
    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    explicit TFolhaDeTeste(TFolhasDeTeste &folhasDeTeste);

    TConjuntoDePalosLista FConjuntoDePalosLista;
    int FDPI = 1;
    TFolhasDeTeste *FFolhasDeTeste;
    TListaLinhas FLinhas;
    TReta FMargemSuperior;
    TReta FMargemEsquerda;
    TReta FMargemDireita;
    QString FNomeArquivo;
    int FSequencia = 0;
};
