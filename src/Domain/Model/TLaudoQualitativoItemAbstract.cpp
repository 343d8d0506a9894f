/*
 * Holds what every qualitative item shares: the group, the addresses of the group's option and
 * report-text tables, the option count and the selected value. Subclasses decide what the selected
 * value means and validate it. They then mirror it into the bound answer list through
 * DefinirResposta or ExcluirResposta and keep it locally through GuardarOpcaoSelecionada.
 * CarregarResposta, called by TLaudoQualitativo, passes stored values through the overridable
 * OpcaoDeUmaResposta.
 */
#include "Domain/Model/TLaudoQualitativoItemAbstract.h"

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TQualitativoLista.h"

// Only the addresses of the tables are kept, so the tables must outlive the item.
TLaudoQualitativoItemAbstract::TLaudoQualitativoItemAbstract(TGrupoQualitativo grupo, int qtdOpcoes,
                                                             const TMyArray &opcoes,
                                                             const TMyArray &laudos)
    : FGrupo(grupo), FOpcoes(&opcoes), FLaudos(&laudos), FQtdOpcoes(qtdOpcoes) {
    // The count bounds loops that index the tables directly; for example, a table of 5 names
    // accepts a count from 1 to 5.
    if (qtdOpcoes <= 0 || qtdOpcoes > static_cast<int>(opcoes.size()))
        throw EOpcaoQualitativaInvalida(
            QStringLiteral("Quantidade de opções %1 inválida para o grupo Qualitativo %2.")
                .arg(QString::number(qtdOpcoes), Nome()));
}

TLaudoQualitativoItemAbstract::~TLaudoQualitativoItemAbstract() = default;

QString TLaudoQualitativoItemAbstract::Nome() const {
    return NomeDoGrupoQualitativo(FGrupo);
}

QString TLaudoQualitativoItemAbstract::GetNomeCompleto(int posicao) const {
    return QStringLiteral("%1) %2").arg(QString::number(posicao), Nome());
}

void TLaudoQualitativoItemAbstract::PopularOpcoes(QStringList &lista) const {
    lista.clear();
    // Only the first FQtdOpcoes names are listed, even when the table is longer.
    for (int i = 0; i < FQtdOpcoes; ++i)
        lista.append(Opcoes()[static_cast<std::size_t>(i)]);
}

void TLaudoQualitativoItemAbstract::PopularLaudo(QStringList &lista) const {
    lista.clear();
    const QString laudo = Laudo();
    if (!laudo.isEmpty())
        lista.append(laudo);
}

void TLaudoQualitativoItemAbstract::DefinirResposta(int valor) const {
    // An unbound item changes only itself.
    if (FQualitativoLista != nullptr)
        FQualitativoLista->DefinirValorGrupo(FGrupo, valor);
}

void TLaudoQualitativoItemAbstract::ExcluirResposta() const {
    if (FQualitativoLista != nullptr)
        FQualitativoLista->ExcluirValorGrupo(FGrupo);
}

void TLaudoQualitativoItemAbstract::RaiseOpcaoInvalida(int opcao) const {
    throw EOpcaoQualitativaInvalida(QStringLiteral("Opção %1 inválida para o grupo Qualitativo %2.")
                                        .arg(QString::number(opcao), Nome()));
}

void TLaudoQualitativoItemAbstract::CarregarResposta(int valorGrupo) {
    FOpcaoSelecionada = OpcaoDeUmaResposta(valorGrupo);
}

// The base accepts any stored value as it is; the single-choice item narrows it.
int TLaudoQualitativoItemAbstract::OpcaoDeUmaResposta(int valorGrupo) const {
    return valorGrupo;
}
