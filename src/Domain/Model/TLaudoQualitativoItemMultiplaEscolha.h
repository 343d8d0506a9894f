#pragma once

#include "Domain/Model/TLaudoQualitativoItemAbstract.h"

// A multiple-choice group: OpcaoSelecionada is a set with bit i for option
// i, 0 for none. Unmarking every option keeps the answer, with 0.
class TLaudoQualitativoItemMultiplaEscolha : public TLaudoQualitativoItemAbstract {
public:
    TLaudoQualitativoItemMultiplaEscolha(TGrupoQualitativo grupo, int qtdOpcoes,
                                         const TMyArray &opcoes, const TMyArray &laudos);

    // EOpcaoQualitativaInvalida for a negative set.
    void SetOpcaoSelecionada(int value) override;
    // Empty when nothing is marked; EOpcaoQualitativaInvalida otherwise, as
    // a multiple choice has no single selected name.
    QString NomeOpcaoSelecionada() const override;
    // The lines of PopularLaudo joined by carriage returns.
    QString Laudo() const override;
    bool Marcado() const override;
    void Reset() override;
    // Mark and unmark option `opcao` (its bit taken modulo 32).
    void LigarOpcao(int opcao) override;
    void DesligarOpcao(int opcao) override;
    bool OpcaoLigada(int opcao) const override;
    // For each marked option with a text: ">> " and its name, then its text.
    void PopularLaudo(QStringList &lista) const override;

protected:
    // How many of options 1..Count-1 are marked (option 0 never counts).
    int QuantidadeDeOpcoesMarcadas() const;
};
