#pragma once

#include <QLocale>
#include <QString>

#include "Domain/Model/NormKeys.h"
#include "Domain/Model/QualitativoTabelas.h"

class QChart;
class ReportPages;
class TAvaliacao;
class TLaudoQualitativo;
class TLaudoQualitativoItemAbstract;
class TLaudoQuantitativo;
class TResultadoAvaliacao;

// The eighteen result sections of the evaluation report, drawn one after the
// other at the pages' current position. A section shows the norm
// classification of a variable with the calculation behind the value and
// the classification's text, the qualitative answer of the checklist with
// its text, or both. The lines naming a result (title, classification,
// calculation) stay on one page; the texts after them may break.
class TSecoesDoRelatorio {
public:
    // Numbers are written in `locale`'s format. The chart must not be shown
    // in a view: it is filled and drawn for section 03.
    TSecoesDoRelatorio(ReportPages &pages, const TAvaliacao &avaliacao, const TResultadoAvaliacao &resultado,
                       const TLaudoQuantitativo &laudoQuantitativo, const TLaudoQualitativo &laudoQualitativo,
                       QChart &grafico, const QLocale &locale);

    void Imprimir();

private:
    void ImprimirTitulo(const QString &texto);
    void ImprimirTituloQuantitativo(const QString &titulo, TVariavel variavel);
    void ImprimirLinhaRecuada(const QString &texto);
    void ImprimirParagrafo(const QString &texto, double tamanho);
    QString CabecalhoQualitativo(const TLaudoQualitativoItemAbstract &item) const;
    static QString TextoQualitativo(const TLaudoQualitativoItemAbstract &item);

    void SecaoQuantitativa(const QString &titulo, const QString &formula, TVariavel variavel);
    void SecaoQuantitativaEQualitativa(const QString &titulo, const QString &formula, TVariavel variavel,
                                       TGrupoQualitativo grupo);
    void SecaoQualitativa(const QString &titulo, TGrupoQualitativo grupo);
    // A hook subgroup; the title only on the section's first block. A
    // subgroup left unclassified (its count was not informed) prints its
    // name with "não informado" and neither calculation nor text.
    void SecaoGancho(const QString &titulo, const QString &formula, TSubGrupoClassificacao subGrupo);
    void SecaoGrafico();
    void SecaoGanchos();

    // Decimal and whole numbers as the formulas write them.
    QString D(double valor) const;
    static QString I(int valor);

    ReportPages &FPages;
    const TAvaliacao &FAvaliacao;
    const TResultadoAvaliacao &FResultado;
    const TLaudoQuantitativo &FLaudoQuantitativo;
    const TLaudoQualitativo &FLaudoQualitativo;
    QChart &FGrafico;
    QLocale FLocale;
};
