#pragma once

#include <QString>

#include "Domain/Model/NormKeys.h"
#include "Domain/Model/RecordEnums.h"

// The short text codes under which the enumerations are stored in the main
// database and searched in the norm tables, one per value in declaration
// order.

QString SexoToStr(TSexo value);
QString TipoAplicacaoToStr(TTipoAplicacao value);
QString StatusAvaliacaoToStr(TStatusAvaliacao value);
QString RegiaoToStr(TRegiao value);
QString TipoAnaliseGanchoToStr(TTipoAnaliseGancho value);
QString VariavelToStr(TVariavel value);
QString GrupoClassificacaoToStr(TGrupoClassificacao value);
QString SubGrupoClassificacaoToStr(TSubGrupoClassificacao value);

// The value whose code equals the text, ASCII letters compared without
// regard to case and the text taken untrimmed; any other text raises
// EConvertError "Valor inválido para o campo <field>: [<text>]".
TSexo StrToSexo(const QString &text);
TTipoAplicacao StrToTipoAplicacao(const QString &text);
TStatusAvaliacao StrToStatusAvaliacao(const QString &text);
TRegiao StrToRegiao(const QString &text);
TTipoAnaliseGancho StrToTipoAnaliseGancho(const QString &text);

// The norm table type is stored as its ordinal. An ordinal outside 0..2
// raises EConvertError "Valor inválido para o campo TipoTabelaProdutividade: [<n>]".
int TipoTabelaQuantitativaToInt(TTipoTabelaQuantitativa value);
TTipoTabelaQuantitativa IntToTipoTabelaQuantitativa(qint64 value);
