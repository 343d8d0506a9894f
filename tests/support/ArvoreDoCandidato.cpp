/*
 * Builds a filled-in candidate and renders a candidate's object tree as sorted text lines for
 * comparison in tests. CandidatoCompleto dates the evaluation at 09:00 on the day before the run,
 * adds sheets, sets the first sheet's margins and gives every qualitative group the value zero.
 * Descrever walks the candidate, its evaluation, sheets, TConjuntoDePalos sets with their TPalo
 * and THifen items, and qualitatives. It writes one line per object with its path, key, a dirty
 * mark and its content. Items waiting for deletion get a "-" after their path, and sorting makes
 * the result independent of list order.
 */
#include "ArvoreDoCandidato.h"

#include <QDateTime>

#include "Domain/Model/QualitativoTabelas.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TPalo.h"
#include "Domain/Model/TQualitativoLista.h"
#include "TempDatabase.h"

std::unique_ptr<TCandidato> CandidatoCompleto(const QString &nome, int numeroFolha) {
    // Taking yesterday's date keeps the evaluation earlier than the moment the test runs.
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
    auto candidato = NewCandidato(nome, QStringLiteral("52998224725"), numeroFolha,
                                  QDateTime(ontem.date(), QTime(9, 0)));
    TAvaliacao &avaliacao = *candidato->Avaliacao();
    avaliacao.SetComportamentoDuranteTeste(QStringLiteral("Calmo"));
    avaliacao.SetMotivoAvaliacao(QStringLiteral("Trânsito"));
    AddSheets(avaliacao, 1, 5, 3);
    // Only the first sheet gets margin coordinates; the other sheets keep whatever AddSheets gave
    // them.
    TFolhaDeTeste &folha = avaliacao.FolhasDeTeste().First();
    folha.MargemEsquerda().SetCoordenadas(90, 100, 90, 2000);
    folha.MargemDireita().SetCoordenadas(1520, 100, 1520, 2000);
    // Every group from 0 to gqGanchos - 1 is set, so no qualitative group is left without a value.
    for (int grupo = 0; grupo < gqGanchos; ++grupo)
        avaliacao.Qualitativos().DefinirValorGrupo(grupo, 0);
    avaliacao.SetTipoAnaliseGancho(tagQuantitativoTotal);
    avaliacao.SetGanchosTotal(0);
    return candidato;
}

namespace {

// A sheet at path "F" with key 3 and content "a.png" gives "F #3 sujo a.png" when dirty and "F #3
// a.png" when clean.
QString Linha(const QString &caminho, const TMyObject &objeto, const QString &conteudo) {
    return QStringLiteral("%1 #%2%3 %4")
        .arg(caminho)
        .arg(objeto.ID())
        .arg(objeto.IsDirty() ? QStringLiteral(" sujo") : QString())
        .arg(conteudo);
}

// Visits the live items, then those waiting for deletion, marked "-".
template <typename TLista, typename F>
void Visitar(const TLista &lista, const QString &caminho, F &&visitar) {
    for (const auto &item : lista)
        visitar(caminho, item);
    // The deleted items are visited with the path plus "-", so a deleted sheet shows as "F-" and
    // its children as "F-7/C".
    for (int i = 0; i < lista.DeletedCount(); ++i)
        visitar(caminho + QLatin1Char('-'), lista.DeletedItems(i));
}

} // namespace

QStringList Descrever(const TCandidato &candidato) {
    QStringList linhas;
    linhas.append(Linha(QStringLiteral("Candidato"), candidato, candidato.Nome()));
    const TAvaliacao &avaliacao = *candidato.Avaliacao();
    linhas.append(Linha(QStringLiteral("Avaliacao"), avaliacao,
                        QString::number(static_cast<int>(avaliacao.Status()))));
    Visitar(avaliacao.FolhasDeTeste(), QStringLiteral("F"),
            [&](const QString &f, const TFolhaDeTeste &folha) {
                linhas.append(Linha(f, folha, folha.NomeArquivo()));
                // The children's prefix joins the sheet's path and key: sheet 7 under "F" gives
                // "F7/C".
                const QString pf = QStringLiteral("%1%2/C").arg(f).arg(folha.ID());
                Visitar(folha.ConjuntoDePalosLista(), pf,
                        [&](const QString &c, const TConjuntoDePalos &conjunto) {
                            linhas.append(Linha(c, conjunto,
                                                QStringLiteral("T%1 %2")
                                                    .arg(conjunto.Tempo())
                                                    .arg(conjunto.Reta().ToString(0))));
                            // Set 2 under "F7/C" gives "F7/C2/", so its TPalo lines start
                            // "F7/C2/P" and its THifen lines start "F7/C2/H".
                            const QString pc = QStringLiteral("%1%2/").arg(c).arg(conjunto.ID());
                            Visitar(conjunto.Palos(), pc + QLatin1Char('P'),
                                    [&](const QString &p, const TPalo &palo) {
                                        linhas.append(Linha(p, palo, palo.ToString(0)));
                                    });
                            Visitar(conjunto.HifenLista(), pc + QLatin1Char('H'),
                                    [&](const QString &h, const THifen &hifen) {
                                        linhas.append(Linha(h, hifen, hifen.Reta().ToString(0)));
                                    });
                        });
            });
    Visitar(avaliacao.Qualitativos(), QStringLiteral("Q"),
            [&](const QString &q, const TQualitativo &qualitativo) {
                linhas.append(Linha(q, qualitativo,
                                    QStringLiteral("%1=%2")
                                        .arg(qualitativo.NumeroGrupo())
                                        .arg(qualitativo.ValorGrupo())));
            });
    // The sort is lexical, not tree order: "Avaliacao" comes before "Candidato", and "F10" comes
    // before "F7".
    linhas.sort();
    return linhas;
}
