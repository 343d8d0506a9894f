/*
 * Turns the sheet measurement of one evaluation into per-interval arrays and per-line lists, and
 * derives the totals, averages, indices and percentages from those fields on every call, so
 * nothing derived is cached or has to be refreshed. The Add methods accumulate as the measurement
 * proceeds, while the getters and setters address intervals 1..5 through Indice and Tempo, which
 * check the number before any array is touched. Rounding to one decimal happens only in the
 * classified values; the sums and means beneath them stay unrounded. Equals compares reals within
 * kTolerancia, and ToString writes every stored and derived value as indented JSON-like text.
 */
#include "Domain/Model/TResultadoAvaliacao.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

#include <QStringList>

#include "Domain/Model/Arredondar.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TraceDump.h"

namespace {

// Absolute tolerance used by every Iguais overload; it is not scaled by the size of the values
// compared.
constexpr double kTolerancia = 1e-7;

// Messages for the assertion in Indice; each accessor passes its own, so the error names the value
// that was asked for.
const char16_t kMsgTempos[] = u"Só existem Tempos entre 1 e 5";
const char16_t kMsgProdutividade[] = u"Só existe Produtividade entre 1 e 5";
const char16_t kMsgTamanhoMaior[] = u"Só existe TamanhoMaior entre 1 e 5";
const char16_t kMsgTamanhoMenor[] = u"Só existe TamanhoMenor entre 1 e 5";
const char16_t kMsgInclinacaoMaior[] = u"Só existe InclinacaoMaior entre 1 e 5";
const char16_t kMsgInclinacaoMenor[] = u"Só existe InclinacaoMenor entre 1 e 5";
const char16_t kMsgMargemSuperior[] = u"Só existem 2 Margens Superiores";
const char16_t kMsgNOR[] = u"Só existe NOR entre 1 e 4";

// The array index of number `i` in 1..last; EAssertionFailed otherwise.
std::size_t Indice(int i, int last, const char16_t *message) {
    // Example: Indice(5, 5, ...) gives 4 and Indice(0, 5, ...) fails the check; the return only
    // runs once the check has passed, so no array is indexed with a bad number.
    WUMO_ASSERT(i >= 1 && i <= last, QString::fromUtf16(message));
    return static_cast<std::size_t>(i - 1);
}

// Intervals run 1..kTempos; callers that give no message report the generic interval error.
std::size_t Tempo(int i, const char16_t *message = kMsgTempos) {
    return Indice(i, TResultadoAvaliacao::kTempos, message);
}

// Zero-based, unlike the interval accessors; the range check runs before the vector is read.
double ItemDaLista(const std::vector<double> &lista, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= lista.size())
        RaiseListIndexError(i);
    return lista[static_cast<std::size_t>(i)];
}

double Soma(const std::vector<double> &lista) {
    return std::accumulate(lista.begin(), lista.end(), 0.0);
}

// Plain loop over a fixed-size array; for the five-interval arrays of doubles it gives the sum the
// Medio methods divide by kTempos.
template <typename T, std::size_t N> double SomaDosTempos(const std::array<T, N> &valores) {
    double soma = 0.0;
    for (const T v : valores)
        soma += v;
    return soma;
}

// a / b x 100, the division first, rounded to one decimal; 0 when b is 0.
double Percentual(int a, int b) {
    if (b == 0)
        return 0.0;
    return Arredondar(1, static_cast<double>(a) / b * 100.0);
}

bool Iguais(double a, double b) {
    return std::abs(a - b) <= kTolerancia;
}

template <std::size_t N>
bool Iguais(const std::array<double, N> &a, const std::array<double, N> &b) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](double x, double y) { return Iguais(x, y); });
}

// Sizes are compared first, so std::equal never reads past the end of b.
bool Iguais(const std::vector<double> &a, const std::vector<double> &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](double x, double y) { return Iguais(x, y); });
}

} // namespace

// Clear is needed here because the std::array members have no initializers and would otherwise
// hold indeterminate values.
TResultadoAvaliacao::TResultadoAvaliacao() {
    Clear();
}

// clear() on the lists keeps their capacity, so room made by AddProdutividade survives a Clear.
void TResultadoAvaliacao::Clear() {
    FProdutividade.fill(0);
    FInclinacaoMaior.fill(0.0);
    FInclinacaoMenor.fill(0.0);
    FTamanhoMaior.fill(0.0);
    FTamanhoMenor.fill(0.0);
    FGanchos = 0;
    for (auto &linha : FGanchosPorTipo)
        linha.fill(0);
    FGanchosPorTempo.fill(0);
    FDistanciaEntrePalos.fill(0.0);
    FDistanciaEntreLinhasEsquerda.clear();
    FDistanciaEntreLinhasDireita.clear();
    FMargemEsquerda.clear();
    FMargemDireita.clear();
    FDirecaoDaLinha.clear();
    FMargemSuperior.fill(0.0);
    for (auto &lista : FTamanho)
        lista.clear();
    for (auto &lista : FInclinacao)
        lista.clear();
}

void TResultadoAvaliacao::AddProdutividade(int tempo, int incremento) {
    // The interval is checked before the count changes, so a bad tempo leaves every field as it
    // was.
    const std::size_t t = Tempo(tempo);
    FProdutividade[t] += incremento;
    // A zero or negative increment still changes the count but reserves nothing.
    if (incremento <= 0)
        return;
    // Room for the strokes just counted, grown at least geometrically so
    // that many small sets do not copy the list over and over.
    for (Lista *lista : {&FTamanho[t], &FInclinacao[t]}) {
        // Example: a list with size 4 and capacity 4 and an increment of 1 needs 5, so it reserves
        // max(5, 8) = 8 and the next four values fit without reallocating.
        const std::size_t needed = lista->size() + static_cast<std::size_t>(incremento);
        if (needed > lista->capacity())
            lista->reserve(std::max(needed, 2 * lista->capacity()));
    }
}

// Example with both extremes at 0: value 12 sets maior = menor = 12; then value 10 keeps maior (12
// >= 10) and replaces menor (12 <= 10 is false), giving 12 and 10. The value is appended in every
// case, so the list also holds values that changed neither extreme.
void TResultadoAvaliacao::AddExtremo(double &maior, double &menor, Lista &lista, double value) {
    // A stored 0 counts as nothing recorded; an unordered comparison (NaN)
    // takes the new value.
    if (!(maior >= value) || maior == 0.0)
        maior = value;
    if (!(menor <= value) || menor == 0.0)
        menor = value;
    lista.push_back(value);
}

void TResultadoAvaliacao::AddTamanho(int tempo, double value) {
    const std::size_t t = Tempo(tempo);
    // Sizes and slants share AddExtremo and differ only in the three fields they pass.
    AddExtremo(FTamanhoMaior[t], FTamanhoMenor[t], FTamanho[t], value);
}

void TResultadoAvaliacao::AddInclinacao(int tempo, double value) {
    const std::size_t t = Tempo(tempo);
    AddExtremo(FInclinacaoMaior[t], FInclinacaoMenor[t], FInclinacao[t], value);
}

void TResultadoAvaliacao::AddDistanciaEntrePalos(int tempo, double incremento) {
    // Only a running sum is kept; GetDistanciaEntrePalosMedia divides it by the interval's stroke
    // count.
    FDistanciaEntrePalos[Tempo(tempo)] += incremento;
}

void TResultadoAvaliacao::AddDistanciaEntreLinhasEsquerda(double value) {
    // The line lists keep insertion order, so index i of a getter is the (i + 1)-th Add call for
    // that list.
    FDistanciaEntreLinhasEsquerda.push_back(value);
}

void TResultadoAvaliacao::AddDistanciaEntreLinhasDireita(double value) {
    FDistanciaEntreLinhasDireita.push_back(value);
}

void TResultadoAvaliacao::AddMargemEsquerda(double value) {
    FMargemEsquerda.push_back(value);
}

void TResultadoAvaliacao::AddMargemDireita(double value) {
    FMargemDireita.push_back(value);
}

void TResultadoAvaliacao::AddDirecaoDaLinha(double value) {
    FDirecaoDaLinha.push_back(value);
}

void TResultadoAvaliacao::AddGanchosPorTipo(TVertical v, THorizontal h, int quantidade) {
    // std::array::at checks both positions and throws std::out_of_range for an enum value other
    // than 0 or 1, before anything is added.
    FGanchosPorTipo.at(v).at(h) += quantidade;
    // FGanchos is the sum of every quantity passed to either Add method, so hooks recorded both by
    // type and by interval are added to it twice.
    FGanchos += quantidade;
}

void TResultadoAvaliacao::AddGanchosPorTempo(int tempo, int quantidade) {
    FGanchosPorTempo[Tempo(tempo)] += quantidade;
    FGanchos += quantidade;
}

int TResultadoAvaliacao::GetProdutividade(int i) const {
    // Each accessor pair passes its own message to Tempo; the checked index is the same 0..4.
    return FProdutividade[Tempo(i, kMsgProdutividade)];
}

void TResultadoAvaliacao::SetProdutividade(int i, int value) {
    FProdutividade[Tempo(i, kMsgProdutividade)] = value;
}

double TResultadoAvaliacao::GetTamanhoMaior(int i) const {
    return FTamanhoMaior[Tempo(i, kMsgTamanhoMaior)];
}

void TResultadoAvaliacao::SetTamanhoMaior(int i, double value) {
    FTamanhoMaior[Tempo(i, kMsgTamanhoMaior)] = value;
}

double TResultadoAvaliacao::GetTamanhoMenor(int i) const {
    return FTamanhoMenor[Tempo(i, kMsgTamanhoMenor)];
}

void TResultadoAvaliacao::SetTamanhoMenor(int i, double value) {
    FTamanhoMenor[Tempo(i, kMsgTamanhoMenor)] = value;
}

double TResultadoAvaliacao::GetInclinacaoMaior(int i) const {
    return FInclinacaoMaior[Tempo(i, kMsgInclinacaoMaior)];
}

void TResultadoAvaliacao::SetInclinacaoMaior(int i, double value) {
    FInclinacaoMaior[Tempo(i, kMsgInclinacaoMaior)] = value;
}

double TResultadoAvaliacao::GetInclinacaoMenor(int i) const {
    return FInclinacaoMenor[Tempo(i, kMsgInclinacaoMenor)];
}

void TResultadoAvaliacao::SetInclinacaoMenor(int i, double value) {
    FInclinacaoMenor[Tempo(i, kMsgInclinacaoMenor)] = value;
}

double TResultadoAvaliacao::GetDistanciaEntrePalos(int i) const {
    return FDistanciaEntrePalos[Tempo(i)];
}

void TResultadoAvaliacao::SetDistanciaEntrePalos(int i, double value) {
    FDistanciaEntrePalos[Tempo(i)] = value;
}

double TResultadoAvaliacao::GetMargemSuperior(int i) const {
    // Only two top margins exist, so the range here is 1..2 rather than 1..kTempos.
    return FMargemSuperior[Indice(i, 2, kMsgMargemSuperior)];
}

void TResultadoAvaliacao::SetMargemSuperior(int i, double value) {
    FMargemSuperior[Indice(i, 2, kMsgMargemSuperior)] = value;
}

int TResultadoAvaliacao::GetNOR(int i) const {
    // The range is 1..kTempos - 1 so that t + 1 stays inside the array; for example counts 20 and
    // 18 in intervals 1 and 2 give NOR(1) = 2.
    const std::size_t t = Indice(i, kTempos - 1, kMsgNOR);
    return std::abs(FProdutividade[t] - FProdutividade[t + 1]);
}

double TResultadoAvaliacao::GetInclinacaoMedia(int i) const {
    const std::size_t t = Tempo(i);
    // This is the midpoint of the two extremes, not the mean of the recorded slants; for example
    // maior 60 and menor 40 give 50.
    return (FInclinacaoMaior[t] + FInclinacaoMenor[t]) / 2;
}

double TResultadoAvaliacao::GetDistanciaEntrePalosMedia(int i) const {
    const std::size_t t = Tempo(i);
    // Without strokes the interval reports 0 rather than dividing by zero; otherwise a sum of 30
    // over 12 strokes gives 2.5.
    if (FProdutividade[t] == 0)
        return 0.0;
    return FDistanciaEntrePalos[t] / FProdutividade[t];
}

int TResultadoAvaliacao::GetGanchosPorTempo(int t) const {
    return FGanchosPorTempo[Tempo(t)];
}

void TResultadoAvaliacao::SetGanchosPorTempo(int t, int value) {
    FGanchosPorTempo[Tempo(t)] = value;
}

double TResultadoAvaliacao::GetGanchosPorTempoPercentual(int t) const {
    // GetProdutividade checks t first with the productivity message, so an out-of-range interval
    // fails there before FGanchosPorTempo is indexed.
    const int produtividade = GetProdutividade(t);
    return Percentual(FGanchosPorTempo[Tempo(t)], produtividade);
}

int TResultadoAvaliacao::GetGanchosPorTipo(TVertical v, THorizontal h) const {
    return FGanchosPorTipo.at(v).at(h);
}

void TResultadoAvaliacao::SetGanchosPorTipo(TVertical v, THorizontal h, int value) {
    FGanchosPorTipo.at(v).at(h) = value;
}

double TResultadoAvaliacao::GetGanchosPorTipoPercentual(TVertical v, THorizontal h) const {
    // The denominator is the stroke count of all five intervals, not of one interval.
    return Percentual(GetGanchosPorTipo(v, h), ProdutividadeTotal());
}

double TResultadoAvaliacao::GetDistanciaEntreLinhasEsquerda(int i) const {
    return ItemDaLista(FDistanciaEntreLinhasEsquerda, i);
}

double TResultadoAvaliacao::GetDistanciaEntreLinhasDireita(int i) const {
    return ItemDaLista(FDistanciaEntreLinhasDireita, i);
}

double TResultadoAvaliacao::GetMargemEsquerda(int i) const {
    return ItemDaLista(FMargemEsquerda, i);
}

double TResultadoAvaliacao::GetMargemDireita(int i) const {
    return ItemDaLista(FMargemDireita, i);
}

double TResultadoAvaliacao::GetDirecaoDaLinha(int i) const {
    return ItemDaLista(FDirecaoDaLinha, i);
}

double TResultadoAvaliacao::Media(const Lista &lista) {
    // An empty list gives 0 instead of the NaN of 0 / 0.
    if (lista.empty())
        return 0.0;
    return Soma(lista) / static_cast<double>(lista.size());
}

double TResultadoAvaliacao::DirecaoDaLinhaMedia() const {
    return Arredondar(1, Media(FDirecaoDaLinha));
}

double TResultadoAvaliacao::DistanciaEntreLinhasMedia() const {
    // This averages the two side means rather than pooling their values; for example left [10, 12]
    // (mean 11) and right [20] give 15.5, and an empty side counts as 0, so left 11 with no right
    // values gives 5.5.
    return Arredondar(
        1, (DistanciaEntreLinhasEsquerdaMedia() + DistanciaEntreLinhasDireitaMedia()) / 2);
}

int TResultadoAvaliacao::ProdutividadeTotal() const {
    // The integer initial value makes the sum an int.
    return std::accumulate(FProdutividade.begin(), FProdutividade.end(), 0);
}

double TResultadoAvaliacao::DistanciaEntrePalosMediaTotal() const {
    // Always divides by kTempos; an interval without strokes adds 0 through
    // GetDistanciaEntrePalosMedia and so lowers the average.
    return Arredondar(1, DistanciaEntrePalosMediaSoma() / kTempos);
}

double TResultadoAvaliacao::DiferencaTamanhoMaiorMenorPalo() const {
    // The largest recorded maximum minus the smallest recorded minimum over the five intervals; an
    // interval with no sizes still holds 0 in FTamanhoMenor, which then becomes the minimum.
    return TamanhoMaiorPalo() - TamanhoMenorPalo();
}

double TResultadoAvaliacao::InclinacaoMediaTotal() const {
    return Arredondar(1, InclinacaoMediaSoma() / kTempos);
}

double TResultadoAvaliacao::MargemDireitaMedia() const {
    return Arredondar(1, Media(FMargemDireita));
}

double TResultadoAvaliacao::MargemEsquerdaMedia() const {
    return Arredondar(1, Media(FMargemEsquerda));
}

double TResultadoAvaliacao::MargemSuperiorMedia() const {
    // The sum of the two top margins divided by two, so a margin left at 0 halves the other.
    return Arredondar(1, MargemSuperiorSoma() / 2);
}

double TResultadoAvaliacao::NORTotal() const {
    // Example: counts 20, 18, 21, 19 and 22 give NOR 2, 3, 2 and 3, so NORSoma is 10; over a total
    // of 100 strokes that is 10 x 100 / 100 = 10.0. A total of 0 returns 0 before the division.
    const int total = ProdutividadeTotal();
    if (total == 0)
        return 0.0;
    return Arredondar(1, static_cast<double>(NORSoma()) * 100.0 / total);
}

double TResultadoAvaliacao::TamanhoMedioTotal() const {
    // The mean of the five maxima and the mean of the five minima, averaged and then rounded.
    return Arredondar(1, (TamanhoMaiorMedio() + TamanhoMenorMedio()) / 2);
}

double TResultadoAvaliacao::GanchosTotalPercentual() const {
    return Percentual(FGanchos, ProdutividadeTotal());
}

int TResultadoAvaliacao::NORSoma() const {
    int soma = 0;
    // Runs i = 1..kTempos - 1, the only range GetNOR accepts.
    for (int i = 1; i < kTempos; ++i)
        soma += GetNOR(i);
    return soma;
}

double TResultadoAvaliacao::TamanhoMaiorSoma() const {
    return SomaDosTempos(FTamanhoMaior);
}

double TResultadoAvaliacao::TamanhoMenorSoma() const {
    return SomaDosTempos(FTamanhoMenor);
}

double TResultadoAvaliacao::TamanhoMaiorMedio() const {
    return TamanhoMaiorSoma() / kTempos;
}

double TResultadoAvaliacao::TamanhoMenorMedio() const {
    return TamanhoMenorSoma() / kTempos;
}

double TResultadoAvaliacao::TamanhoMaiorPalo() const {
    // The arrays always hold kTempos elements, so the iterator returned is never end().
    return *std::max_element(FTamanhoMaior.begin(), FTamanhoMaior.end());
}

double TResultadoAvaliacao::TamanhoMenorPalo() const {
    return *std::min_element(FTamanhoMenor.begin(), FTamanhoMenor.end());
}

double TResultadoAvaliacao::InclinacaoMediaSoma() const {
    double soma = 0.0;
    for (int i = 1; i <= kTempos; ++i)
        soma += GetInclinacaoMedia(i);
    return soma;
}

double TResultadoAvaliacao::DistanciaEntrePalosMediaSoma() const {
    double soma = 0.0;
    for (int i = 1; i <= kTempos; ++i)
        soma += GetDistanciaEntrePalosMedia(i);
    return soma;
}

int TResultadoAvaliacao::DistanciaEntreLinhasEsquerdaCount() const {
    return static_cast<int>(FDistanciaEntreLinhasEsquerda.size());
}

double TResultadoAvaliacao::DistanciaEntreLinhasEsquerdaSoma() const {
    return Soma(FDistanciaEntreLinhasEsquerda);
}

double TResultadoAvaliacao::DistanciaEntreLinhasEsquerdaMedia() const {
    return Media(FDistanciaEntreLinhasEsquerda);
}

int TResultadoAvaliacao::DistanciaEntreLinhasDireitaCount() const {
    return static_cast<int>(FDistanciaEntreLinhasDireita.size());
}

double TResultadoAvaliacao::DistanciaEntreLinhasDireitaSoma() const {
    return Soma(FDistanciaEntreLinhasDireita);
}

double TResultadoAvaliacao::DistanciaEntreLinhasDireitaMedia() const {
    return Media(FDistanciaEntreLinhasDireita);
}

int TResultadoAvaliacao::MargemEsquerdaCount() const {
    return static_cast<int>(FMargemEsquerda.size());
}

double TResultadoAvaliacao::MargemEsquerdaSoma() const {
    return Soma(FMargemEsquerda);
}

int TResultadoAvaliacao::MargemDireitaCount() const {
    return static_cast<int>(FMargemDireita.size());
}

double TResultadoAvaliacao::MargemDireitaSoma() const {
    return Soma(FMargemDireita);
}

double TResultadoAvaliacao::MargemSuperiorSoma() const {
    return FMargemSuperior[0] + FMargemSuperior[1];
}

int TResultadoAvaliacao::DirecaoDaLinhaCount() const {
    return static_cast<int>(FDirecaoDaLinha.size());
}

double TResultadoAvaliacao::DirecaoDaLinhaSoma() const {
    return Soma(FDirecaoDaLinha);
}

double TResultadoAvaliacao::GetVariavel(TVariavel index) const {
    // The classified variables map one to one onto the derived values above; vaProdutividade
    // returns the int total converted to double.
    switch (index) {
    case vaProdutividade:
        return ProdutividadeTotal();
    case vaNOR:
        return NORTotal();
    case vaDistanciaPalos:
        return DistanciaEntrePalosMediaTotal();
    case vaInclinacaoPalos:
        return InclinacaoMediaTotal();
    case vaTamanhoPalos:
        return TamanhoMedioTotal();
    case vaDistanciaLinhas:
        return DistanciaEntreLinhasMedia();
    case vaMargemEsquerda:
        return MargemEsquerdaMedia();
    case vaMargemDireita:
        return MargemDireitaMedia();
    case vaMargemSuperior:
        return MargemSuperiorMedia();
    case vaDirecaoLinhas:
        return DirecaoDaLinhaMedia();
    case vaGancho:
        return std::numeric_limits<double>::quiet_NaN();
    case vaImpulsividade:
        return DiferencaTamanhoMaiorMenorPalo();
    }
    // Reached only when no case matched, that is for an ordinal outside the enumerators listed.
    throw EArgumentException(
        QStringLiteral("Tipo de Variável inválida na classe TResultadoAvaliacao"));
}

void TResultadoAvaliacao::Espalhamento(const std::array<Lista, kTempos> &listas, double &media,
                                       double &desvioPadrao) {
    std::size_t n = 0;
    double soma = 0.0;
    // The five intervals are pooled into one sample; the first pass gives the count and sum, the
    // second the squared deviations from that mean.
    for (const Lista &lista : listas) {
        n += lista.size();
        soma += Soma(lista);
    }
    if (n == 0) {
        media = 0.0;
        desvioPadrao = 0.0;
        return;
    }
    media = soma / static_cast<double>(n);
    if (n == 1) {
        desvioPadrao = media;
        return;
    }
    double quadrados = 0.0;
    for (const Lista &lista : listas)
        for (const double v : lista)
            quadrados += (v - media) * (v - media);
    // Sample deviation over n - 1; for example values 2, 4 and 6 give mean 4, squares 4 + 0 + 4 =
    // 8, 8 / 2 = 4 and deviation 2.
    desvioPadrao = std::sqrt(quadrados / static_cast<double>(n - 1));
}

void TResultadoAvaliacao::TamanhoMedioEDesvioPadrao(double &media, double &desvioPadrao) const {
    Espalhamento(FTamanho, media, desvioPadrao);
}

void TResultadoAvaliacao::InclinacaoMediaEDesvioPadrao(double &media, double &desvioPadrao) const {
    Espalhamento(FInclinacao, media, desvioPadrao);
}

bool TResultadoAvaliacao::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TResultadoAvaliacao *>(value);
    // The && chain stops at a null other, so the field comparisons only run on a
    // TResultadoAvaliacao. Counts and the hook total compare exactly and the reals within
    // kTolerancia; hooks per type or per interval and the recorded size and slant lists take no
    // part, so two results differing only there compare equal.
    return TMyObject::Equals(value) && other != nullptr &&
           FProdutividade == other->FProdutividade && Iguais(FTamanhoMaior, other->FTamanhoMaior) &&
           Iguais(FTamanhoMenor, other->FTamanhoMenor) &&
           Iguais(FInclinacaoMaior, other->FInclinacaoMaior) &&
           Iguais(FInclinacaoMenor, other->FInclinacaoMenor) &&
           Iguais(FDistanciaEntrePalos, other->FDistanciaEntrePalos) &&
           FGanchos == other->FGanchos && Iguais(FMargemSuperior, other->FMargemSuperior) &&
           Iguais(FDistanciaEntreLinhasEsquerda, other->FDistanciaEntreLinhasEsquerda) &&
           Iguais(FDistanciaEntreLinhasDireita, other->FDistanciaEntreLinhasDireita) &&
           Iguais(FMargemEsquerda, other->FMargemEsquerda) &&
           Iguais(FMargemDireita, other->FMargemDireita) &&
           Iguais(FDirecaoDaLinha, other->FDirecaoDaLinha);
}

namespace {

// "[ a, b, c, d, e ]" of the five intervals.
template <typename F> QString CincoTempos(F valor) {
    // valor receives the 1-based interval number, matching the accessors that take one.
    QStringList partes;
    for (int i = 1; i <= TResultadoAvaliacao::kTempos; ++i)
        partes.append(valor(i));
    return QStringLiteral("[ ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" ]");
}

QString ListaTexto(const std::vector<double> &lista) {
    // Unlike CincoTempos the brackets carry no inner spaces, and an empty list prints as [].
    QStringList partes;
    for (const double v : lista)
        partes.append(DumpFloat(v));
    return QLatin1Char('[') + partes.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString TResultadoAvaliacao::ToString(int identity) const {
    const auto inteiros = [](const std::array<std::int32_t, kTempos> &valores) {
        // The lambdas get 1-based numbers from CincoTempos and read the arrays directly at i - 1,
        // with no range check.
        return CincoTempos([&valores](int i) { return QString::number(valores[i - 1]); });
    };
    const auto reais = [](const Tempos &valores) {
        return CincoTempos([&valores](int i) { return DumpFloat(valores[i - 1]); });
    };
    const auto real = [](double v) {
        return DumpFloat(v);
    };
    // NOR has only four entries, one per pair of neighbouring intervals.
    const QString nor = QStringLiteral("[%1, %2, %3, %4]")
                            .arg(GetNOR(1))
                            .arg(GetNOR(2))
                            .arg(GetNOR(3))
                            .arg(GetNOR(4));
    // Every line but the last ends with a comma, so the joined lines form the body of one
    // JSON-like object.
    const QStringList linhas = {
        QStringLiteral("\"Produtividade\": ") + inteiros(FProdutividade) + ',',
        QStringLiteral("\"ProdutividadeTotal\": %1,").arg(ProdutividadeTotal()),
        QStringLiteral("\"NOR\": ") + nor + ',',
        QStringLiteral("\"NORTotal\": ") + real(NORTotal()) + ',',
        QStringLiteral("\"TamanhoMaior\": ") + reais(FTamanhoMaior) + ',',
        QStringLiteral("\"TamanhoMenor\": ") + reais(FTamanhoMenor) + ',',
        QStringLiteral("\"TamanhoMedioTotal\": ") + real(TamanhoMedioTotal()) + ',',
        QStringLiteral("\"InclinacaoMaior\": ") + reais(FInclinacaoMaior) + ',',
        QStringLiteral("\"InclinacaoMenor\": ") + reais(FInclinacaoMenor) + ',',
        QStringLiteral("\"InclinacaoMedia\": ") +
            CincoTempos([this](int i) { return DumpFloat(GetInclinacaoMedia(i)); }) + ',',
        QStringLiteral("\"InclinacaoMediaTotal\": ") + real(InclinacaoMediaTotal()) + ',',
        QStringLiteral("\"GanchosTotal\": %1,").arg(GanchosTotal()),
        QStringLiteral("\"GanchosTotalPercentual\": ") + real(GanchosTotalPercentual()) + ',',
        QStringLiteral("\"DistanciaEntrePalos\": ") + reais(FDistanciaEntrePalos) + ',',
        QStringLiteral("\"DistanciaEntrePalosMedia\": ") +
            CincoTempos([this](int i) { return DumpFloat(GetDistanciaEntrePalosMedia(i)); }) + ',',
        QStringLiteral("\"DistanciaEntrePalosMediaTotal\": ") +
            real(DistanciaEntrePalosMediaTotal()) + ',',
        QStringLiteral("\"DistanciaEntreLinhasEsquerda\": ") +
            ListaTexto(FDistanciaEntreLinhasEsquerda) + ',',
        QStringLiteral("\"DistanciaEntreLinhasEsquerdaMedia\": ") +
            real(DistanciaEntreLinhasEsquerdaMedia()) + ',',
        QStringLiteral("\"DistanciaEntreLinhasDireita\": ") +
            ListaTexto(FDistanciaEntreLinhasDireita) + ',',
        QStringLiteral("\"DistanciaEntreLinhasDireitaMedia\": ") +
            real(DistanciaEntreLinhasDireitaMedia()) + ',',
        QStringLiteral("\"DistanciaEntreLinhasMedia\": ") + real(DistanciaEntreLinhasMedia()) + ',',
        QStringLiteral("\"MargemSuperior\": [ ") + real(FMargemSuperior[0]) + QStringLiteral(", ") +
            real(FMargemSuperior[1]) + QStringLiteral("],"),
        QStringLiteral("\"MargemSuperiorMedia\": ") + real(MargemSuperiorMedia()) + ',',
        QStringLiteral("\"MargemEsquerda\": ") + ListaTexto(FMargemEsquerda) + ',',
        QStringLiteral("\"MargemEsquerdaMedia\": ") + real(MargemEsquerdaMedia()) + ',',
        QStringLiteral("\"MargemDireita\": ") + ListaTexto(FMargemDireita) + ',',
        QStringLiteral("\"MargemDireitaMedia\": ") + real(MargemDireitaMedia()) + ',',
        QStringLiteral("\"DirecaoDaLinha\": ") + ListaTexto(FDirecaoDaLinha) + ',',
        QStringLiteral("\"DirecaoDaLinhaMedia\": ") + real(DirecaoDaLinhaMedia()),
    };
    const QString indent = DumpIndent(identity);
    // The header sits at the caller's indent and each line one level deeper; the closing brace
    // returns to the caller's level with no trailing line break.
    QString text = indent + QStringLiteral("\"ResultadoAvaliacao\": {") + kDumpLineBreak;
    for (const QString &linha : linhas)
        text += DumpIndent(identity + 1) + linha + kDumpLineBreak;
    return text + indent + QLatin1Char('}');
}
