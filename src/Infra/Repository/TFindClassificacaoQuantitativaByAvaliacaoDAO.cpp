/*
 * Looks up a norm-table classification. It joins the table, its range items and the class texts,
 * picks the item whose range holds the value for the given region, variable, group and subgroup,
 * and writes the answer back into the same classification that supplied the keys.
 */
#include "Infra/Repository/TFindClassificacaoQuantitativaByAvaliacaoDAO.h"

#include "Domain/Model/ValueCodes.h"
#include "Infra/Repository/SqliteValue.h"

TFindClassificacaoQuantitativaByAvaliacaoDAO::TFindClassificacaoQuantitativaByAvaliacaoDAO(
    std::shared_ptr<IConnection> connection)
    : TAbstractQueryDAO(std::move(connection)) {}

QStringList TFindClassificacaoQuantitativaByAvaliacaoDAO::GetSQL() const {
    // BETWEEN includes both limits. With ranges 5 to 10 and 10 to 15, a value of 10 falls in both,
    // so where two ranges meet the lookup finds two rows instead of one.
    return {QStringLiteral("SELECT t.Codigo, c.Nome, c.Texto FROM TbClasQuant t"),
            QStringLiteral(" JOIN TbClasQuantItem i ON t.Id = i.TabelaId"),
            QStringLiteral(" JOIN ClassQuant c on c.Variavel = t.Variavel AND c.Classificacao = i.Classificacao"),
            QStringLiteral(" WHERE t.Regiao = :Regiao AND t.Variavel = :Variavel"),
            QStringLiteral(" AND i.Grupo = :Grupo AND i.SubGrupo = :SubGrupo AND :Valor BETWEEN i.FaixaInicial AND "
                           "i.FaixaFinal;")};
}

void TFindClassificacaoQuantitativaByAvaliacaoDAO::SetParams(SqliteQuery &query) {
    const TClassificacaoQuantitativa &classificacao = Required(FClassificacao);
    // The enum inputs are bound as text made by the ToStr converters, so the table columns must
    // hold exactly those texts.
    SetStringParam(query, QStringLiteral("Regiao"), RegiaoToStr(classificacao.Regiao()));
    SetStringParam(query, QStringLiteral("Variavel"), VariavelToStr(classificacao.Variavel()));
    SetStringParam(query, QStringLiteral("Grupo"), GrupoClassificacaoToStr(classificacao.Grupo()));
    SetStringParam(query, QStringLiteral("SubGrupo"), SubGrupoClassificacaoToStr(classificacao.SubGrupo()));
    // The value is bound as a double and compared with FaixaInicial and FaixaFinal.
    query.Param(QStringLiteral("Valor")).SetDouble(classificacao.Valor());
}

TClassificacaoQuantitativa &
TFindClassificacaoQuantitativaByAvaliacaoDAO::CreateObject(std::unique_ptr<TClassificacaoQuantitativa> &) {
    // Refused because the answer goes only into the classification already set.
    RefuseCreateObject("TFindClassificacaoQuantitativaByAvaliacaoDAO");
}

void TFindClassificacaoQuantitativaByAvaliacaoDAO::LoadFromFields(TClassificacaoQuantitativa &classificacao,
                                                                  TQueryResult &fields) {
    // Only these three fields are written; the inputs and the key of the classification stay as
    // they were.
    classificacao.SetCodigoTabela(fields.Field(QStringLiteral("Codigo")).AsString());
    classificacao.SetNome(fields.Field(QStringLiteral("Nome")).AsString());
    classificacao.SetTexto(fields.Field(QStringLiteral("Texto")).AsString());
}
