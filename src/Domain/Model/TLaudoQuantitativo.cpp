/*
 * Keeps the quantitative norm classifications of an evaluation in two fixed arrays: one slot per
 * variable, and for vaGancho one slot per hook subgroup. AddClassificacao routes each owned
 * classification to its slot through Store. For hooks it also records the last one stored, which
 * GetClassificacoes returns for vaGancho. The Obter methods read these slots to fill a caller's
 * string list for the report, and raise EAssertionFailed when the slot they need is empty.
 */
#include "Domain/Model/TLaudoQuantitativo.h"

#include "Domain/Model/PlatformExceptions.h"

namespace {

void CheckSubGrupo(TSubGrupoClassificacao subGrupo) {
    WUMO_ASSERT(subGrupo != sgcNaoSeAplica,
                QStringLiteral("O Sub Grupo sgcNaoSeAplica não é permitido"));
}

// Stores `item` in `slot`, freeing what the slot held; an item that is
// already the slot's own object stays as it is (and is not owned twice).
// Returns false in that case.
bool Store(std::unique_ptr<TClassificacaoQuantitativa> &slot,
           std::unique_ptr<TClassificacaoQuantitativa> &item) {
    // Assigning a unique_ptr its own object would free that object while the slot still pointed at
    // it; releasing the caller's pointer instead leaves a single owner.
    if (slot.get() == item.get()) {
        (void)item.release();
        return false;
    }
    slot = std::move(item);
    return true;
}

} // namespace

TLaudoQuantitativo::TLaudoQuantitativo() = default;

TLaudoQuantitativo::~TLaudoQuantitativo() = default;

void TLaudoQuantitativo::AddClassificacao(
    std::unique_ptr<TClassificacaoQuantitativa> classificacao) {
    WUMO_ASSERT(classificacao != nullptr,
                QStringLiteral("Classificação nula adicionada ao laudo."));
    if (classificacao->Variavel() != vaGancho) {
        // Non-hook variables index FClassificacoes directly; at throws std::out_of_range for a
        // variable outside the array.
        Store(FClassificacoes.at(classificacao->Variavel()), classificacao);
        return;
    }
    const TSubGrupoClassificacao subGrupo = classificacao->SubGrupo();
    // sgcNaoSeAplica is rejected before any slot lookup.
    CheckSubGrupo(subGrupo);
    auto &slot = FClassificacoesGanchos.at(subGrupo);
    // The last-hook pointer moves on every successful store and only then. A store can free only
    // the old object of the slot just written, so the pointer never points to a freed
    // classification; re-adding the held object leaves the pointer unchanged.
    if (Store(slot, classificacao))
        FUltimaClassificacaoGancho = slot.get();
}

TClassificacaoQuantitativa *TLaudoQuantitativo::GetClassificacoes(TVariavel index) const {
    // A non-hook lookup returns null for an empty slot instead of asserting.
    if (index != vaGancho)
        return FClassificacoes.at(index).get();
    WUMO_ASSERT(FUltimaClassificacaoGancho != nullptr,
                QStringLiteral("A variável UltimaClassificacaoGancho não está definida. Adicione "
                               "uma classificação de gancho primeiro."));
    return FUltimaClassificacaoGancho;
}

TClassificacaoQuantitativa *
TLaudoQuantitativo::GetClassificacoesGanchos(TSubGrupoClassificacao index) const {
    CheckSubGrupo(index);
    return FClassificacoesGanchos.at(index).get();
}

QString TLaudoQuantitativo::Obter(TVariavel variavel, QStringList &textoLaudo) const {
    const TClassificacaoQuantitativa *classificacao = FClassificacoes.at(variavel).get();
    WUMO_ASSERT(classificacao != nullptr,
                QStringLiteral("O laudo não possui classificação para a variável %1.")
                    .arg(EnumName(variavel)));
    // The list is cleared only after the assertion, so on failure the caller's lines are
    // untouched.
    textoLaudo.clear();
    textoLaudo.append(classificacao->Texto());
    return classificacao->Nome();
}

QString TLaudoQuantitativo::ObterProdutividade(QStringList &textoLaudo) const {
    // Each public Obter variant fixes one variable and delegates to Obter.
    return Obter(vaProdutividade, textoLaudo);
}

QString TLaudoQuantitativo::ObterNOR(QStringList &textoLaudo) const {
    return Obter(vaNOR, textoLaudo);
}

QString TLaudoQuantitativo::ObterDistanciaEntrePalos(QStringList &textoLaudo) const {
    return Obter(vaDistanciaPalos, textoLaudo);
}

QString TLaudoQuantitativo::ObterInclinacaoDosPalos(QStringList &textoLaudo) const {
    return Obter(vaInclinacaoPalos, textoLaudo);
}

QString TLaudoQuantitativo::ObterTamanhoDosPalos(QStringList &textoLaudo) const {
    return Obter(vaTamanhoPalos, textoLaudo);
}

QString TLaudoQuantitativo::ObterDistanciaEntreLinhas(QStringList &textoLaudo) const {
    return Obter(vaDistanciaLinhas, textoLaudo);
}

QString TLaudoQuantitativo::ObterMargemEsquerda(QStringList &textoLaudo) const {
    return Obter(vaMargemEsquerda, textoLaudo);
}

QString TLaudoQuantitativo::ObterMargemDireita(QStringList &textoLaudo) const {
    return Obter(vaMargemDireita, textoLaudo);
}

QString TLaudoQuantitativo::ObterMargemSuperior(QStringList &textoLaudo) const {
    return Obter(vaMargemSuperior, textoLaudo);
}

QString TLaudoQuantitativo::ObterDirecaoLinhas(QStringList &textoLaudo) const {
    return Obter(vaDirecaoLinhas, textoLaudo);
}

QString TLaudoQuantitativo::ObterImpulsividade(QStringList &textoLaudo) const {
    return Obter(vaImpulsividade, textoLaudo);
}

void TLaudoQuantitativo::ObterGancho(TSubGrupoClassificacao subGrupo,
                                     QStringList &textoLaudo) const {
    // GetClassificacoesGanchos already asserts on sgcNaoSeAplica; the check below covers a
    // subgroup that was never added.
    const TClassificacaoQuantitativa *classificacao = GetClassificacoesGanchos(subGrupo);
    WUMO_ASSERT(classificacao != nullptr,
                QStringLiteral("O laudo não possui classificação para o Sub Grupo %1.")
                    .arg(EnumName(subGrupo)));
    // Unlike Obter, this does not clear the list, and it puts name and text on one line, as in
    // "<name>: <text>".
    textoLaudo.append(classificacao->Nome() + QStringLiteral(": ") + classificacao->Texto());
}
