#pragma once

#include <array>
#include <memory>

#include <QString>
#include <QStringList>

#include "Domain/Model/TClassificacaoQuantitativa.h"

// The norm classifications of one evaluation: one per variable, and for the
// hooks one per hook subgroup, the last added also being the hooks' entry.
// It owns every classification it holds; a classification replaced under its
// key is freed.
class TLaudoQuantitativo {
public:
    TLaudoQuantitativo();
    ~TLaudoQuantitativo();
    TLaudoQuantitativo(const TLaudoQuantitativo &) = delete;
    TLaudoQuantitativo &operator=(const TLaudoQuantitativo &) = delete;

    // Takes the classification and stores it under its variable, or for
    // vaGancho under its hook subgroup (which must not be sgcNaoSeAplica:
    // EAssertionFailed) as the last hook classification. Adding the object
    // already held for its key changes nothing.
    void AddClassificacao(std::unique_ptr<TClassificacaoQuantitativa> classificacao);

    // The classification of the variable, or null when none was added. For
    // vaGancho the last hook classification added; EAssertionFailed when
    // there is none yet.
    TClassificacaoQuantitativa *GetClassificacoes(TVariavel index) const;
    // The hook classification of the subgroup, or null; EAssertionFailed for
    // sgcNaoSeAplica.
    TClassificacaoQuantitativa *GetClassificacoesGanchos(TSubGrupoClassificacao index) const;

    // Each returns the class name of its variable's classification and leaves
    // its interpretation text as the only line of `textoLaudo`.
    // EAssertionFailed when the variable has no classification.
    QString ObterProdutividade(QStringList &textoLaudo) const;
    QString ObterNOR(QStringList &textoLaudo) const;
    QString ObterDistanciaEntrePalos(QStringList &textoLaudo) const;
    QString ObterInclinacaoDosPalos(QStringList &textoLaudo) const;
    QString ObterTamanhoDosPalos(QStringList &textoLaudo) const;
    QString ObterDistanciaEntreLinhas(QStringList &textoLaudo) const;
    QString ObterMargemEsquerda(QStringList &textoLaudo) const;
    QString ObterMargemDireita(QStringList &textoLaudo) const;
    QString ObterMargemSuperior(QStringList &textoLaudo) const;
    QString ObterDirecaoLinhas(QStringList &textoLaudo) const;
    QString ObterImpulsividade(QStringList &textoLaudo) const;

    // Appends "<class name>: <text>" of the subgroup's classification to
    // `textoLaudo`, so several subgroups can be listed together.
    // EAssertionFailed for sgcNaoSeAplica or a subgroup without one.
    void ObterGancho(TSubGrupoClassificacao subGrupo, QStringList &textoLaudo) const;

private:
    QString Obter(TVariavel variavel, QStringList &textoLaudo) const;

    std::array<std::unique_ptr<TClassificacaoQuantitativa>, kVariavelCount> FClassificacoes;
    std::array<std::unique_ptr<TClassificacaoQuantitativa>, kSubGrupoClassificacaoCount>
        FClassificacoesGanchos;
    TClassificacaoQuantitativa *FUltimaClassificacaoGancho = nullptr;
};
