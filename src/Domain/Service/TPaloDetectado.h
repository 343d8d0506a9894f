#pragma once

#include <memory>

#include "Domain/Model/TReta.h"
#include "Domain/Service/TListaDeBordas.h"
#include "Domain/Service/TRect.h"

class ILoggerService;
class IMyBitmap;

// One stroke being traced by the edge-tracing detector. From the edge on the
// middle row of its central segment it follows the stroke's edges row by row
// upward and downward, and takes the stroke as the segment from the middle of
// the last upper edge to the middle of the last lower edge.
class TPaloDetectado {
public:
    explicit TPaloDetectado(ILoggerService &logger);

    // The stroke found, P1 its top end.
    const TReta &RetaPalo() const { return FRetaPalo; }

    // The central segment: Left..Right is the search window, the middle of
    // Top and Bottom the row traced from.
    const TRect &RetaCentral() const { return FRetaCentral; }
    void SetRetaCentral(const TRect &value) { FRetaCentral = value; }
    // The middle point of the central segment.
    int PmX() const { return (FRetaCentral.Left + FRetaCentral.Right) / 2; }
    int PmY() const { return (FRetaCentral.Top + FRetaCentral.Bottom) / 2; }

    // The rounded ends of RetaPalo.
    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;

    void Detectar(const IMyBitmap &imagem);

private:
    // Traces from the central edge in one direction (step -1 up, +1 down)
    // while an edge is found and the row stays inside rows 1 .. height - 1.
    void VarrerBordas(const IMyBitmap &imagem, int passo, TListaDeBordas &bordas);
    // The middle of an edge, or of its darkest pixel where it is missing.
    static TPonto Meio(const TBordaObject &borda);

    ILoggerService &FLogger;
    TReta FRetaPalo;
    TListaDeBordas FBordasInferiores;
    TListaDeBordas FBordasSuperiores;
    TRect FRetaCentral;
    std::unique_ptr<TBordaObject> FBordaCentral;
};
