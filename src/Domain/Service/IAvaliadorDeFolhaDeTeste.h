#pragma once

class TFolhaDeTeste;
class TPalosSuspeitos;
class TResultadoAvaliacao;

// Measures marked sheets into an evaluation's result and finds the strokes of
// a sheet that look wrongly detected.
class IAvaliadorDeFolhaDeTeste {
public:
    virtual ~IAvaliadorDeFolhaDeTeste() = default;

    // Adds the sheet's measurements to the result, so that a result filled
    // sheet by sheet holds the whole evaluation. Restores the writing order of
    // the sheet's stroke sets and strokes, numbers their rows and rebuilds the
    // sheet's lines on the way. Raises EFalhaAoAvaliarPalos for a sheet that
    // cannot be measured.
    virtual void AvaliarPalos(TFolhaDeTeste &folha, TResultadoAvaliacao &resultadoAvaliacao) = 0;

    // Refills the list with the sheet's suspect strokes, judged against the
    // result of the sheet's evaluation, which must already hold the
    // measurements; sets or clears each stroke's Suspeito flag.
    virtual void DetectarPalosSuspeitos(TFolhaDeTeste &folhaDeTeste,
                                        TPalosSuspeitos &palosSuspeitos) = 0;
};
