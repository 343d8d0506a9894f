#pragma once

#include <memory>

#include <QString>

class TCandidato;

// An examinee whose evaluation carries everything the report prints: lot 12
// and sheet 345 applied on 5 March 2024, every identification field, a
// marked sheet the real evaluation service measures, a result already
// filled with values that need rounding (the top-margin mean 13.25 prints
// "13,3" under pt_BR) for services that do not measure, hook counts by
// position (4, 3, 2 and 1), regional tables, and an answer in every
// qualitative group: options with texts, the graph's option without one, a
// multiple choice with two options ticked.
std::unique_ptr<TCandidato> NovoCandidatoDoRelatorio();

// A norm interpretation text of the usual length (three lines of the report).
QString TextoDeClassificacaoTipico();
