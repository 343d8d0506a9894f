/*
 * Traces one stroke for the edge-tracing detector. It starts from an edge found on the middle row
 * of the central segment and walks row by row upward, then downward, keeping the edges of each
 * direction in their own list. It then sets the stroke to the segment between the middles of the
 * last upper and the last lower edge. SetRetaCentral must be called before Detectar, because the
 * central edge, every search window and the starting row all come from that segment.
 */
#include "Domain/Service/TPaloDetectado.h"

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Service/IMyBitmap.h"
#include "Domain/Service/TBordaAcumulador.h"

TPaloDetectado::TPaloDetectado(ILoggerService &logger) : FLogger(logger) {
}

// Each end is the segment Detectar last set, rounded to a whole pixel.
int TPaloDetectado::X1() const {
    return static_cast<int>(ArredondarInteiro(FRetaPalo.P1().X()));
}

int TPaloDetectado::Y1() const {
    return static_cast<int>(ArredondarInteiro(FRetaPalo.P1().Y()));
}

int TPaloDetectado::X2() const {
    return static_cast<int>(ArredondarInteiro(FRetaPalo.P2().X()));
}

int TPaloDetectado::Y2() const {
    return static_cast<int>(ArredondarInteiro(FRetaPalo.P2().Y()));
}

void TPaloDetectado::Detectar(const IMyBitmap &imagem) {
    FLogger.Info(QStringLiteral("Inicio do método TPaloDetectado.Detectar"));
    // Cleared so that a repeated Detectar does not append to the edges of an earlier trace.
    FBordasSuperiores.Clear();
    FBordasInferiores.Clear();

    // This accumulator serves only the central edge. Each direction makes its own in VarrerBordas,
    // so what one search accumulates does not carry into another.
    TBordaAcumulador acumulador;
    FBordaCentral = TBordaObject::CreateDetectarBorda(
        FRetaCentral.Left, FRetaCentral.Right, PmY(), acumulador, imagem);
    FLogger.TraceFmt(QStringLiteral("Borda Central (%d, %d, %d, %d)"),
                     {FBordaCentral->EsquerdaX(), FBordaCentral->EsquerdaY(),
                      FBordaCentral->DireitaX(), FBordaCentral->DireitaY()});

    // Both directions start from a copy of the central edge, so when that edge is valid it is the
    // first entry of each list.
    VarrerBordas(imagem, -1, FBordasSuperiores);
    VarrerBordas(imagem, 1, FBordasInferiores);

    // A list is empty only when the central edge was not valid; the central edge then stands in as
    // the top, and likewise as the base.
    const TBordaObject *topo =
        FBordasSuperiores.Last() != nullptr ? FBordasSuperiores.Last() : FBordaCentral.get();
    FLogger.TraceFmt(QStringLiteral("Última borda superior (%d, %d, %d,%d)"),
                     {topo->EsquerdaX(), topo->EsquerdaY(), topo->DireitaX(), topo->DireitaY()});
    const TBordaObject *base =
        FBordasInferiores.Last() != nullptr ? FBordasInferiores.Last() : FBordaCentral.get();
    FLogger.TraceFmt(QStringLiteral("Última borda inferior (%d, %d, %d,%d)"),
                     {base->EsquerdaX(), base->EsquerdaY(), base->DireitaX(), base->DireitaY()});

    const TPonto alto = Meio(*topo);
    const TPonto baixo = Meio(*base);
    FRetaPalo.SetCoordenadas(alto.X(), alto.Y(), baixo.X(), baixo.Y());
    FLogger.Info(QStringLiteral("Fim do método TPaloDetectado.Detectar"));
}

void TPaloDetectado::VarrerBordas(const IMyBitmap &imagem, int passo, TListaDeBordas &bordas) {
    FLogger.Info(QStringLiteral("Inicio do VarrerBordas"));
    const int altura = imagem.GetHeight();
    std::unique_ptr<TBordaObject> borda = TBordaObject::Create(*FBordaCentral);
    // The current edge is added before stepping, so reaching row 0 or the image height ends the
    // trace without searching that row.
    int y = borda->EsquerdaY();
    const int centro0 = borda->CentroX();
    TBordaAcumulador acumulador;
    while (true) {
        if (!borda->IsValid()) {
            FLogger.DebugFmt(QStringLiteral("Foram detectadas %d bordas"), {bordas.Count()});
            break;
        }
        // The window follows the stroke sideways by the drift of the last
        // accepted edge from the central one.
        const int deriva = borda->CentroX() - centro0;
        bordas.Add(std::move(borda));
        y += passo;
        if (y <= 0 || y >= altura)
            break;
        // If the central edge is centred at x 100 and the last accepted one at 103, the next
        // window is the central window shifted right by 3.
        borda = TBordaObject::CreateDetectarBorda(FRetaCentral.Left + deriva,
                                                  FRetaCentral.Right + deriva, y, acumulador,
                                                  imagem);
    }
    FLogger.Info(QStringLiteral("Fim do VarrerBordas"));
}

TPonto TPaloDetectado::Meio(const TBordaObject &borda) {
    return TPonto((borda.EsquerdaXAjustada() + borda.DireitaXAjustada()) / 2,
                  (borda.EsquerdaYAjustada() + borda.DireitaYAjustada()) / 2);
}
