#include "Domain/Model/TLinhaDaFolha.h"

#include <limits>
#include <memory>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TListaLinhas.h"
#include "Domain/Model/TPalo.h"

namespace {
const QString kLinhaSemPalos = QStringLiteral("A linha da folha não possui palos.");
}

TLinhaDaFolha &TLinhaDaFolha::Create(TListaLinhas &linhas) {
    auto linha = std::make_unique<TLinhaDaFolha>();
    TLinhaDaFolha &criada = *linha;
    linhas.Add(std::move(linha));
    return criada;
}

double TLinhaDaFolha::Comprimento() const {
    if (FPaloInicial == nullptr || FPaloFinal == nullptr)
        return 0;
    return FPaloInicial->DistanciaEntreBases(*FPaloFinal);
}

double TLinhaDaFolha::DistanciaMargemEsquerda(const TReta &margemEsquerda) const {
    double distancia = std::numeric_limits<double>::infinity();
    if (FPaloInicial != nullptr)
        distancia = FPaloInicial->DistanciaMargensLaterais(margemEsquerda);
    if (FHifenEsquerda != nullptr && !FHifenEsquerda->IsClear()) {
        const double hifen = FHifenEsquerda->DistanciaMargemEsquerda(margemEsquerda);
        if (hifen <= distancia)
            distancia = hifen;
    }
    return distancia;
}

double TLinhaDaFolha::DistanciaMargemDireita(const TReta &margemDireita) const {
    double distancia = std::numeric_limits<double>::infinity();
    if (FPaloFinal != nullptr)
        distancia = FPaloFinal->DistanciaMargensLaterais(margemDireita);
    if (FHifenDireita != nullptr && !FHifenDireita->IsClear()) {
        const double hifen = FHifenDireita->DistanciaMargemDireita(margemDireita);
        if (hifen <= distancia)
            distancia = hifen;
    }
    return distancia;
}

double TLinhaDaFolha::Inclinacao(const TReta &margemEsquerda) const {
    WUMO_ASSERT(FPaloInicial != nullptr && FPaloFinal != nullptr, kLinhaSemPalos);
    const TPonto &inicio = FPaloInicial->Base();
    const TPonto &fim = FPaloFinal->Base();
    const TReta linha(inicio.X(), inicio.Y(), fim.X(), fim.Y());
    if (linha.Comprimento() == 0)
        return 0;
    double inclinacao = linha.AnguloVectorGraus(margemEsquerda) - 90;
    if (margemEsquerda.P2().EstaAcima(margemEsquerda.P1()))
        inclinacao = -inclinacao;
    return inclinacao;
}

bool TLinhaDaFolha::HifenEstaAbaixo(const THifen &hifen) const {
    WUMO_ASSERT(FPaloInicial != nullptr, kLinhaSemPalos);
    const TPonto &base = FPaloInicial->Base();
    return hifen.Reta().P1().EstaAbaixo(base) && hifen.Reta().P2().EstaAbaixo(base);
}
