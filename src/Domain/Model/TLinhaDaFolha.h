#pragma once

#include "Domain/Model/TMyObject.h"

class THifen;
class TListaLinhas;
class TPalo;
class TReta;

// One written line of a sheet, rebuilt by the line identification each time
// the sheet is measured. It refers to strokes and hyphens that the stroke
// sets own (non-owning, valid until the sets change); a line holding only an
// isolated time-mark hyphen has no strokes. Its fields are plain stores.
class TLinhaDaFolha : public TMyObject {
public:
    // A free line, in no list.
    TLinhaDaFolha() = default;

    // A new line added to `linhas`, which owns it.
    static TLinhaDaFolha &Create(TListaLinhas &linhas);

    int Linha() const { return FLinha; }
    void SetLinha(int value) { FLinha = value; }
    TPalo *PaloInicial() const { return FPaloInicial; }
    void SetPaloInicial(TPalo *value) { FPaloInicial = value; }
    TPalo *PaloFinal() const { return FPaloFinal; }
    void SetPaloFinal(TPalo *value) { FPaloFinal = value; }
    THifen *HifenEsquerda() const { return FHifenEsquerda; }
    void SetHifenEsquerda(THifen *value) { FHifenEsquerda = value; }
    THifen *HifenDireita() const { return FHifenDireita; }
    void SetHifenDireita(THifen *value) { FHifenDireita = value; }

    // The distance between the bases of the first and the last stroke; 0
    // without them.
    double Comprimento() const;

    // The distance of the line's left end from the left margin: the nearer of
    // the first stroke and a marked left hyphen; +infinity with neither. A
    // hyphen beyond the margin raises ETesteInvalido.
    double DistanciaMargemEsquerda(const TReta &margemEsquerda) const;
    // The same for the right end and the right margin.
    double DistanciaMargemDireita(const TReta &margemDireita) const;

    // The line's direction in degrees relative to the perpendicular of the
    // left margin, whichever way the margin was drawn; 0 when both bases
    // coincide. Raises EAssertionFailed for a line without strokes.
    double Inclinacao(const TReta &margemEsquerda) const;

    // Whether both ends of the hyphen lie strictly below the first stroke's
    // base. Raises EAssertionFailed for a line without strokes.
    bool HifenEstaAbaixo(const THifen &hifen) const;

private:
    int FLinha = 0;
    TPalo *FPaloInicial = nullptr;
    TPalo *FPaloFinal = nullptr;
    THifen *FHifenEsquerda = nullptr;
    THifen *FHifenDireita = nullptr;
};
