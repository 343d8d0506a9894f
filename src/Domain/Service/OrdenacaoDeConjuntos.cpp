#include "Domain/Service/OrdenacaoDeConjuntos.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/Formatar.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TConjuntoDePalosLista.h"
#include "Domain/Model/TraceDump.h"

namespace {

// Stands for "no link" in the cost matrix and for "already placed or linked"
// among the distances from the first set.
constexpr double kSemLigacao = std::numeric_limits<double>::max();

// 50 mm in inches: the reference point lies this far above the highest row.
constexpr double kAcimaDaPrimeiraLinha = 1.96850393700787;
// A thirtieth of an inch: ends closer than this in X and in Y touch.
constexpr double kToque = 0.0333333333333333;
constexpr double kExpoenteVertical = 1.4;
constexpr double kInclinacaoMaxima = 2.2;

int Inteiro(double value) {
    return static_cast<int>(ArredondarInteiro(value));
}

QPoint Arredondado(const TPonto &ponto) {
    return {Inteiro(ponto.X()), Inteiro(ponto.Y())};
}

QString DumpPalo(const TPalo &palo) {
    const QString formato = QStringLiteral("{ \"%1\", \"%2\", \"%3\", \"%4\" }");
    return formato.arg(DumpFloat(palo.Base().X()), DumpFloat(palo.Base().Y()),
                       DumpFloat(palo.Topo().X()), DumpFloat(palo.Topo().Y()));
}

QString DumpConjunto(const TConjuntoDePalos &conjunto) {
    const TPalos &palos = conjunto.Palos();
    const QString extremos = palos.Count() == 0
                                 ? QStringLiteral("PaloFirst: { }, PaloLast: { }")
                                 : QStringLiteral("PaloFirst: ") + DumpPalo(palos.First()) +
                                       QStringLiteral(", PaloLast: ") + DumpPalo(palos.Last());
    return Formatar(QStringLiteral("Addr: %p, ID: %d, Tempo: %d, QtdPalos: %d, Linha: %d, %s"),
                    {static_cast<const void *>(&conjunto), conjunto.ID(), conjunto.Tempo(),
                     palos.Count(), conjunto.Linha(), extremos});
}

void LogConjuntos(const TConjuntoDePalosLista &lista, const QString &titulo,
                  ILoggerService &logger) {
    if (!logger.IsTraceActive())
        return;
    logger.Trace(titulo);
    for (const TConjuntoDePalos &conjunto : lista)
        logger.Trace(DumpConjunto(conjunto));
}

// Moves the sets without strokes behind the others, keeping the order within
// both groups; returns the number of sets with strokes.
int MoverConjuntosSemPalosParaOFim(TConjuntoDePalosLista &lista) {
    int comPalos = 0;
    for (int i = 0; i < lista.Count(); ++i)
        if (lista[i].Palos().Count() > 0)
            lista.Move(i, comPalos++);
    return comPalos;
}

// The index of the smallest value below kSemLigacao (the first one on ties);
// -1 when there is none.
int IndiceDoMenor(const std::vector<double> &valores) {
    int indice = -1;
    double menor = kSemLigacao;
    for (std::size_t i = 0; i < valores.size(); ++i)
        if (valores[i] < menor) {
            menor = valores[i];
            indice = static_cast<int>(i);
        }
    return indice;
}

// The ordering of the n sets with strokes at the head of a list.
class TOrdenacao {
public:
    TOrdenacao(TConjuntoDePalosLista &lista, int n, int dpi, ILoggerService &logger)
        : FLista(lista), FN(static_cast<std::size_t>(n)), FDpi(dpi), FLogger(logger),
          FMatriz(FN * FN, kSemLigacao), FLinhaUsada(FN, false), FColunaUsada(FN, false),
          FProximo(FN, -1), FDistanciaInicial(FN, kSemLigacao) {}

    void Executar() {
        EscolherPrimeiro();
        for (std::size_t i = 0; i < FN; ++i)
            FConjuntos.push_back(&FLista[static_cast<int>(i)]);
        MedirDistancias();
        LogMatriz();
        Ligar();
        NumerarLinhas();
        Reordenar();
    }

private:
    double &Custo(std::size_t i, std::size_t j) { return FMatriz[i * FN + j]; }

    // The set whose left end lies nearest the sheet's left edge, 50 mm above
    // the highest row, goes first.
    void EscolherPrimeiro() {
        double minY = kSemLigacao;
        for (std::size_t i = 0; i < FN; ++i)
            minY = std::min(minY, FLista[static_cast<int>(i)].LimiteEsquerda().Y());
        minY -= static_cast<double>(ArredondarInteiro(FDpi * kAcimaDaPrimeiraLinha));
        if (minY < 0)
            minY = 0;
        const QPoint referencia(0, Inteiro(minY));
        int primeiro = -1;
        double menor = kSemLigacao;
        for (std::size_t i = 0; i < FN; ++i) {
            const double distancia = DistanciaEntreConjuntos(
                referencia, Arredondado(FLista[static_cast<int>(i)].LimiteEsquerda()), FDpi, false);
            if (distancia < menor) {
                menor = distancia;
                primeiro = static_cast<int>(i);
            }
        }
        FLista.Exchange(0, primeiro);
        FLista.First().SetLinha(0);
    }

    void MedirDistancias() {
        std::vector<QPoint> esquerda;
        std::vector<QPoint> direita;
        for (const TConjuntoDePalos *conjunto : FConjuntos) {
            esquerda.push_back(Arredondado(conjunto->LimiteEsquerda()));
            direita.push_back(Arredondado(conjunto->LimiteDireita()));
        }
        for (std::size_t j = 1; j < FN; ++j)
            FDistanciaInicial[j] = DistanciaEntreConjuntos(esquerda[0], esquerda[j], FDpi, false);
        FDistanciaAoPrimeiro = FDistanciaInicial;
        for (std::size_t i = 0; i < FN; ++i)
            for (std::size_t j = 0; j < FN; ++j) {
                if (i == j)
                    continue;
                const double custo = DistanciaEntreConjuntos(direita[i], esquerda[j], FDpi, true);
                // -0 (touching ends) is not below 0 and stays a link of cost 0.
                Custo(i, j) = custo < 0 ? kSemLigacao : custo;
            }
    }

    void LogMatriz() {
        if (!FLogger.IsTraceActive())
            return;
        FLogger.Trace(QStringLiteral("Matriz DistanciaEntreConjuntos: {"));
        for (std::size_t i = 0; i < FN; ++i) {
            QString linha = QStringLiteral("{ ");
            for (std::size_t j = 0; j < FN; ++j)
                linha += QLatin1Char('"') + DumpFloat(Custo(i, j)) + QLatin1Char('"') +
                         (j + 1 < FN ? QStringLiteral(" ,") : QStringLiteral(" }"));
            linha += i + 1 < FN ? QStringLiteral(" ,") : QStringLiteral(" }");
            FLogger.Trace(linha);
        }
    }

    // Takes the cheapest free link over and over: each set gets at most one
    // successor and one predecessor, the first set none.
    void Ligar() {
        FColunaUsada[0] = true;
        for (std::size_t passo = 0; passo < FN; ++passo) {
            std::size_t melhorI = 0;
            std::size_t melhorJ = 0;
            double menor = kSemLigacao;
            for (std::size_t i = 0; i < FN; ++i) {
                if (FLinhaUsada[i])
                    continue;
                for (std::size_t j = 0; j < FN; ++j)
                    if (!FColunaUsada[j] && Custo(i, j) < menor) {
                        menor = Custo(i, j);
                        melhorI = i;
                        melhorJ = j;
                    }
            }
            if (menor == kSemLigacao)
                return;
            WUMO_ASSERT(FProximo[melhorI] == -1, QStringLiteral("Assertion failure"));
            FLinhaUsada[melhorI] = true;
            FColunaUsada[melhorJ] = true;
            Custo(melhorJ, melhorI) = kSemLigacao;
            FProximo[melhorI] = static_cast<int>(melhorJ);
            FDistanciaInicial[melhorJ] = kSemLigacao;
        }
    }

    // Walks the chains from the first set, one row per chain, and links the
    // end of each row to the set that starts the next one.
    void NumerarLinhas() {
        std::vector<bool> colocado(FN, false);
        int linha = 0;
        std::size_t v = 0;
        for (std::size_t passo = 0; passo < FN; ++passo) {
            colocado[v] = true;
            FConjuntos[v]->SetLinha(linha);
            if (FProximo[v] != -1) {
                v = static_cast<std::size_t>(FProximo[v]);
                continue;
            }
            ++linha;
            int k = IndiceDoMenor(FDistanciaInicial);
            if (k < 0 && passo + 1 < FN)
                k = AbrirCiclo(colocado);
            if (k >= 0) {
                FProximo[v] = k;
                FDistanciaInicial[static_cast<std::size_t>(k)] = kSemLigacao;
                v = static_cast<std::size_t>(k);
            }
        }
        WUMO_ASSERT(std::ranges::all_of(colocado, [](bool c) { return c; }),
                    QStringLiteral("Nem todos os conjuntos de palos foram ordenados."));
    }

    // With every chain head placed, the sets left lie on cycles of links. The
    // one whose left end lies nearest the first set's starts the next row, and
    // the link into it is cut.
    int AbrirCiclo(const std::vector<bool> &colocado) {
        int k = -1;
        double menor = kSemLigacao;
        for (std::size_t j = 0; j < FN; ++j)
            if (!colocado[j] && (k < 0 || FDistanciaAoPrimeiro[j] < menor)) {
                menor = FDistanciaAoPrimeiro[j];
                k = static_cast<int>(j);
            }
        for (int &proximo : FProximo)
            if (proximo == k)
                proximo = -1;
        return k;
    }

    // Puts the sets in walk order at the head of the list.
    void Reordenar() {
        std::size_t v = 0;
        for (std::size_t p = 1; p < FN; ++p) {
            v = static_cast<std::size_t>(FProximo[v]);
            FLista.Exchange(FLista.IndexOf(FConjuntos[v]), static_cast<int>(p));
        }
    }

    TConjuntoDePalosLista &FLista;
    std::size_t FN;
    int FDpi;
    ILoggerService &FLogger;
    // The sets with strokes in their order after the first one was chosen;
    // the indexes of the working data refer to this order.
    std::vector<TConjuntoDePalos *> FConjuntos;
    std::vector<double> FMatriz;
    std::vector<bool> FLinhaUsada;
    std::vector<bool> FColunaUsada;
    std::vector<int> FProximo;
    std::vector<double> FDistanciaInicial;
    // The squared distances of the left ends from the first set's, kept for
    // opening cycles.
    std::vector<double> FDistanciaAoPrimeiro;
};

void Ordenar(TConjuntoDePalosLista &lista, int dpi, ILoggerService &logger) {
    if (lista.Count() < 2) {
        lista.First().SetLinha(0);
        logger.Trace(QStringLiteral("Existe somente 1 conjunto de dados. Ordenação abandonada."));
        return;
    }
    LogConjuntos(lista, QStringLiteral("Antes da ordenação..."), logger);
    const int n = MoverConjuntosSemPalosParaOFim(lista);
    if (n == 0)
        return;
    TOrdenacao(lista, n, dpi, logger).Executar();
    LogConjuntos(lista, QStringLiteral("Depois da ordenação..."), logger);
}

} // namespace

double DistanciaEntreConjuntos(const QPoint &from, const QPoint &to, int dpi, bool weighted) {
    double dx = to.x() - from.x();
    double dy = to.y() - from.y();
    if (!weighted)
        return dx * dx + dy * dy;
    const auto t = static_cast<double>(ArredondarInteiro(dpi * kToque));
    if (std::fabs(dx) <= t && std::fabs(dy) <= t) {
        dx = 0;
        dy = 0;
    }
    const double custo = std::pow(std::fabs(dy) / t, kExpoenteVertical) * (dy * dy) + dx * dx;
    if (dx <= 0 || std::fabs(dy) / dx > kInclinacaoMaxima)
        return -custo;
    return custo;
}

void OrdenarConjuntos(TConjuntoDePalosLista &lista, int dpi, ILoggerService &logger) {
    logger.Info(QStringLiteral("Iniciando o metodo TConjuntoDePalosLista.IdentificarLinhas"));
    if (lista.Count() > 0) {
        logger.Debug(QStringLiteral("Ordenando o conjunto de palos de acordo com suas posições"));
        Ordenar(lista, dpi, logger);
    }
    logger.Info(QStringLiteral("Finalizando o metodo TConjuntoDePalosLista.IdentificarLinhas"));
}
