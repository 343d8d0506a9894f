#pragma once

#include <QString>
#include <QStringList>

#include "Domain/Model/QualitativoTabelas.h"

class TQualitativoLista;

// One group of the qualitative checklist: its title, its options with their
// report texts, and which options are marked. While bound to an evaluation's
// answer list, every change of the selection is written into that list at
// once; Reset changes only the item.
class TLaudoQualitativoItemAbstract {
public:
    virtual ~TLaudoQualitativoItemAbstract();
    TLaudoQualitativoItemAbstract(const TLaudoQualitativoItemAbstract &) = delete;
    TLaudoQualitativoItemAbstract &operator=(const TLaudoQualitativoItemAbstract &) = delete;

    TGrupoQualitativo Grupo() const { return FGrupo; }
    // The bound answer list, or null.
    TQualitativoLista *QualitativoLista() const { return FQualitativoLista; }
    void SetQualitativoLista(TQualitativoLista *value) { FQualitativoLista = value; }
    // The number of options.
    int Count() const { return FQtdOpcoes; }
    int OpcaoSelecionada() const { return FOpcaoSelecionada; }

    // Selects (a single choice) or sets the marked options (a multiple
    // choice); EOpcaoQualitativaInvalida for a value the item cannot take,
    // which changes neither the item nor the answers.
    virtual void SetOpcaoSelecionada(int value) = 0;
    virtual QString NomeOpcaoSelecionada() const = 0;
    // The item's report text; empty when nothing is marked.
    virtual QString Laudo() const = 0;
    virtual bool Marcado() const = 0;
    // Clears the selection of the item only; the answers are not touched.
    virtual void Reset() = 0;
    virtual void LigarOpcao(int opcao) = 0;
    virtual void DesligarOpcao(int opcao) = 0;
    virtual bool OpcaoLigada(int opcao) const = 0;

    // The group's title.
    QString Nome() const;
    // "<posicao>) <title>".
    QString GetNomeCompleto(int posicao) const;
    // Replaces the lines of `lista` with the option names in order.
    void PopularOpcoes(QStringList &lista) const;
    // Replaces the lines of `lista` with the report text, if there is one.
    virtual void PopularLaudo(QStringList &lista) const;

protected:
    // EOpcaoQualitativaInvalida for an option count below 1 or above the
    // size of the tables.
    TLaudoQualitativoItemAbstract(TGrupoQualitativo grupo, int qtdOpcoes, const TMyArray &opcoes,
                                  const TMyArray &laudos);

    const TMyArray &Opcoes() const { return *FOpcoes; }
    const TMyArray &Laudos() const { return *FLaudos; }
    void GuardarOpcaoSelecionada(int value) { FOpcaoSelecionada = value; }
    // Writes the group's answer into the bound list, if any.
    void DefinirResposta(int valor) const;
    // Removes the group's answer from the bound list, if any.
    void ExcluirResposta() const;
    [[noreturn]] void RaiseOpcaoInvalida(int opcao) const;

private:
    friend class TLaudoQualitativo;

    // Shows an answer read from storage, without checks and without writing
    // back; what the item cannot show is taken as unanswered.
    void CarregarResposta(int valorGrupo);
    virtual int OpcaoDeUmaResposta(int valorGrupo) const;

    TGrupoQualitativo FGrupo;
    TQualitativoLista *FQualitativoLista = nullptr;
    PMyArray FOpcoes;
    PMyArray FLaudos;
    int FQtdOpcoes;
    int FOpcaoSelecionada = 0;
};
