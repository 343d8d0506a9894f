/*
 * Implements the multiple-choice item, whose selected value is a bit set. LigarOpcao and
 * DesligarOpcao compute a new set from the current one and pass it through SetOpcaoSelecionada.
 * Every toggle is therefore written into the bound answer list before it is kept locally. Laudo
 * builds on PopularLaudo, and the Emotividade subclass reuses QuantidadeDeOpcoesMarcadas with its
 * own PopularLaudo.
 */
#include "Domain/Model/TLaudoQualitativoItemMultiplaEscolha.h"

#include <cstdint>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TQualitativo.h"

TLaudoQualitativoItemMultiplaEscolha::TLaudoQualitativoItemMultiplaEscolha(TGrupoQualitativo grupo,
                                                                           int qtdOpcoes,
                                                                           const TMyArray &opcoes,
                                                                           const TMyArray &laudos)
    : TLaudoQualitativoItemAbstract(grupo, qtdOpcoes, opcoes, laudos) {
    // Starts with the empty set, so Marcado is false until an option is marked.
    Reset();
}

void TLaudoQualitativoItemMultiplaEscolha::SetOpcaoSelecionada(int value) {
    // Any non-negative set is accepted, including bits beyond Count.
    if (value < 0)
        RaiseOpcaoInvalida(value);
    // The answer list is written before the item, so if that write throws, the item keeps its old
    // set.
    DefinirResposta(value);
    GuardarOpcaoSelecionada(value);
}

QString TLaudoQualitativoItemMultiplaEscolha::NomeOpcaoSelecionada() const {
    if (OpcaoSelecionada() == 0)
        return {};
    throw EOpcaoQualitativaInvalida(
        QStringLiteral("Existem mais de uma opção selecionada para o Teste de MultiplaEscolha."));
}

QString TLaudoQualitativoItemMultiplaEscolha::Laudo() const {
    // PopularLaudo is virtual, so for the Emotividade item this yields its level text.
    if (OpcaoSelecionada() == 0)
        return {};
    QStringList linhas;
    PopularLaudo(linhas);
    return linhas.join(QLatin1Char('\r'));
}

bool TLaudoQualitativoItemMultiplaEscolha::Marcado() const {
    return OpcaoSelecionada() > 0;
}

void TLaudoQualitativoItemMultiplaEscolha::Reset() {
    GuardarOpcaoSelecionada(0);
}

void TLaudoQualitativoItemMultiplaEscolha::LigarOpcao(int opcao) {
    // Example: with options 1 and 3 marked the set is 10; marking option 2 ORs in its bit and
    // gives 14.
    SetOpcaoSelecionada(
        static_cast<int>(static_cast<std::uint32_t>(OpcaoSelecionada()) | BitDaOpcao(opcao)));
}

void TLaudoQualitativoItemMultiplaEscolha::DesligarOpcao(int opcao) {
    // Unmarking the last option stores 0, which is still written as the group's answer instead of
    // being removed.
    SetOpcaoSelecionada(
        static_cast<int>(static_cast<std::uint32_t>(OpcaoSelecionada()) & ~BitDaOpcao(opcao)));
}

bool TLaudoQualitativoItemMultiplaEscolha::OpcaoLigada(int opcao) const {
    return (static_cast<std::uint32_t>(OpcaoSelecionada()) & BitDaOpcao(opcao)) != 0;
}

void TLaudoQualitativoItemMultiplaEscolha::PopularLaudo(QStringList &lista) const {
    lista.clear();
    // An option whose report text is empty is left out entirely, name included; each option that
    // is included adds two lines.
    for (int i = 0; i < Count(); ++i) {
        const QString &texto = Laudos()[static_cast<std::size_t>(i)];
        if (OpcaoLigada(i) && !texto.isEmpty()) {
            lista.append(QStringLiteral(">> ") + Opcoes()[static_cast<std::size_t>(i)]);
            lista.append(texto);
        }
    }
}

int TLaudoQualitativoItemMultiplaEscolha::QuantidadeDeOpcoesMarcadas() const {
    int marcadas = 0;
    // The loop starts at 1, so option 0's bit never counts; for example, the set 7 (options 0, 1
    // and 2) counts 2.
    for (int i = 1; i < Count(); ++i)
        if (OpcaoLigada(i))
            ++marcadas;
    return marcadas;
}
