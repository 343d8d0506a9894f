#pragma once

#include "Domain/Model/TLaudoQualitativoItemAbstract.h"

// A single-choice group: OpcaoSelecionada is the chosen option, -1 for none.
// Clearing the choice removes the group's answer.
class TLaudoQualitativoItemPadrao : public TLaudoQualitativoItemAbstract {
public:
    TLaudoQualitativoItemPadrao(TGrupoQualitativo grupo, int qtdOpcoes, const TMyArray &opcoes,
                                const TMyArray &laudos);

    // EOpcaoQualitativaInvalida outside 0..Count-1.
    void SetOpcaoSelecionada(int value) override;
    QString NomeOpcaoSelecionada() const override;
    QString Laudo() const override;
    bool Marcado() const override;
    void Reset() override;
    void LigarOpcao(int opcao) override;
    // Clears the choice whatever `opcao` is.
    void DesligarOpcao(int opcao) override;
    bool OpcaoLigada(int opcao) const override;

private:
    bool SelecaoValida() const;
    int OpcaoDeUmaResposta(int valorGrupo) const override;
};
