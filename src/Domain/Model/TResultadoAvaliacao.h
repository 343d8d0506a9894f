#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "Domain/Model/NormKeys.h"
#include "Domain/Model/TMyObject.h"

// Position of a hook on its stroke.
enum TVertical : std::uint8_t { vSuperior, vInferior };
enum THorizontal : std::uint8_t { hEsquerdo, hDireito };

// The quantitative result of one evaluation: what the sheet measurement
// recorded for each of the five intervals ("tempos", numbered 1 to 5) and
// for each written line, the hook counts, and the totals, averages and
// indices of the palographic test derived from them. Lengths are in
// millimetres and angles in degrees. Never stored, never marked dirty, fires
// no events.
//
// Every interval number is checked: one outside its range raises
// EAssertionFailed and changes nothing. The line-list getters raise
// EListError for an index outside 0..Count-1.
class TResultadoAvaliacao : public TMyObject {
public:
    static constexpr int kTempos = 5;

    // A cleared result.
    TResultadoAvaliacao();

    // Sets every count, value, sum and hook count to 0 and empties every list.
    void Clear();

    // Recording, in the order the sheet measurement finds things.
    // Adds to the interval's stroke count and makes room for as many sizes
    // and slants.
    void AddProdutividade(int tempo, int incremento);
    // Records a stroke size (slant): keeps the interval's largest and
    // smallest (a stored 0 counts as nothing recorded) and appends the value.
    void AddTamanho(int tempo, double value);
    void AddInclinacao(int tempo, double value);
    void AddDistanciaEntrePalos(int tempo, double incremento);
    void AddDistanciaEntreLinhasEsquerda(double value);
    void AddDistanciaEntreLinhasDireita(double value);
    void AddMargemEsquerda(double value);
    void AddMargemDireita(double value);
    void AddDirecaoDaLinha(double value);
    // Hook counts; both also add to the total hook count.
    void AddGanchosPorTipo(TVertical v, THorizontal h, int quantidade);
    void AddGanchosPorTempo(int tempo, int quantidade);

    // Per-interval values.
    int GetProdutividade(int i) const;
    void SetProdutividade(int i, int value);
    double GetTamanhoMaior(int i) const;
    void SetTamanhoMaior(int i, double value);
    double GetTamanhoMenor(int i) const;
    void SetTamanhoMenor(int i, double value);
    double GetInclinacaoMaior(int i) const;
    void SetInclinacaoMaior(int i, double value);
    double GetInclinacaoMenor(int i) const;
    void SetInclinacaoMenor(int i, double value);
    double GetDistanciaEntrePalos(int i) const;
    void SetDistanciaEntrePalos(int i, double value);
    // The two top-margin distances, i = 1 or 2.
    double GetMargemSuperior(int i) const;
    void SetMargemSuperior(int i, double value);
    // |count of interval i - count of interval i + 1|, i = 1..4.
    int GetNOR(int i) const;
    double GetInclinacaoMedia(int i) const;
    // Distance sum / stroke count of the interval; 0 without strokes.
    double GetDistanciaEntrePalosMedia(int i) const;
    // The setters of the hook counts leave the total hook count alone.
    int GetGanchosPorTempo(int t) const;
    void SetGanchosPorTempo(int t, int value);
    // Hooks of the interval as a percentage of its strokes, rounded to one
    // decimal; 0 without strokes.
    double GetGanchosPorTempoPercentual(int t) const;
    int GetGanchosPorTipo(TVertical v, THorizontal h) const;
    void SetGanchosPorTipo(TVertical v, THorizontal h, int value);
    // Hooks of the position as a percentage of all strokes, rounded to one
    // decimal; 0 without strokes.
    double GetGanchosPorTipoPercentual(TVertical v, THorizontal h) const;
    double GetDistanciaEntreLinhasEsquerda(int i) const;
    double GetDistanciaEntreLinhasDireita(int i) const;
    double GetMargemEsquerda(int i) const;
    double GetMargemDireita(int i) const;
    double GetDirecaoDaLinha(int i) const;

    int Ganchos() const { return FGanchos; }
    void SetGanchos(int value) { FGanchos = value; }
    int GanchosTotal() const { return FGanchos; }

    // The classified values (rounded to one decimal where they are
    // averages, indices or percentages).
    virtual double DirecaoDaLinhaMedia() const;
    virtual double DistanciaEntreLinhasMedia() const;
    virtual int ProdutividadeTotal() const;
    virtual double DistanciaEntrePalosMediaTotal() const;
    virtual double DiferencaTamanhoMaiorMenorPalo() const;
    virtual double InclinacaoMediaTotal() const;
    virtual double MargemDireitaMedia() const;
    virtual double MargemEsquerdaMedia() const;
    virtual double MargemSuperiorMedia() const;
    virtual double NORTotal() const;
    virtual double TamanhoMedioTotal() const;
    virtual double GanchosTotalPercentual() const;

    // Intermediate values, not rounded.
    int NORSoma() const;
    double TamanhoMaiorSoma() const;
    double TamanhoMenorSoma() const;
    double TamanhoMaiorMedio() const;
    double TamanhoMenorMedio() const;
    double TamanhoMaiorPalo() const;
    double TamanhoMenorPalo() const;
    double InclinacaoMediaSoma() const;
    double DistanciaEntrePalosMediaSoma() const;
    int DistanciaEntreLinhasEsquerdaCount() const;
    double DistanciaEntreLinhasEsquerdaSoma() const;
    double DistanciaEntreLinhasEsquerdaMedia() const;
    int DistanciaEntreLinhasDireitaCount() const;
    double DistanciaEntreLinhasDireitaSoma() const;
    double DistanciaEntreLinhasDireitaMedia() const;
    int MargemEsquerdaCount() const;
    double MargemEsquerdaSoma() const;
    int MargemDireitaCount() const;
    double MargemDireitaSoma() const;
    double MargemSuperiorSoma() const;
    int DirecaoDaLinhaCount() const;
    double DirecaoDaLinhaSoma() const;

    // The value of a classified variable; NaN for vaGancho (hooks are
    // classified per subgroup). EArgumentException for any other ordinal.
    double GetVariavel(TVariavel index) const;

    // Mean and sample standard deviation of every recorded stroke size
    // (slant) of the five intervals; with one value both are that value, with
    // none both are 0.
    void TamanhoMedioEDesvioPadrao(double &media, double &desvioPadrao) const;
    void InclinacaoMediaEDesvioPadrao(double &media, double &desvioPadrao) const;

    // Same key (see TMyObject), equal interval counts and hook total, and
    // the interval values, top margins and line lists equal within 1e-7.
    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    using Tempos = std::array<double, kTempos>;
    using Lista = std::vector<double>;

    static void AddExtremo(double &maior, double &menor, Lista &lista, double value);
    static void Espalhamento(const std::array<Lista, kTempos> &listas, double &media,
                             double &desvioPadrao);
    static double Media(const Lista &lista);

    std::array<std::int32_t, kTempos> FProdutividade;
    Tempos FInclinacaoMaior;
    Tempos FInclinacaoMenor;
    Tempos FTamanhoMaior;
    Tempos FTamanhoMenor;
    std::int32_t FGanchos;
    std::array<std::array<std::int32_t, 2>, 2> FGanchosPorTipo;
    std::array<std::int32_t, kTempos> FGanchosPorTempo;
    Tempos FDistanciaEntrePalos;
    Lista FDistanciaEntreLinhasEsquerda;
    Lista FDistanciaEntreLinhasDireita;
    Lista FMargemEsquerda;
    Lista FMargemDireita;
    Lista FDirecaoDaLinha;
    std::array<double, 2> FMargemSuperior;
    // The recorded sizes and slants of each interval; a list's size is its
    // fill count, its capacity the room AddProdutividade made.
    std::array<Lista, kTempos> FTamanho;
    std::array<Lista, kTempos> FInclinacao;
};
