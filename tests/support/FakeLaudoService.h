#pragma once

#include <map>

#include <QString>

#include "App/ILaudoService.h"
#include "Domain/Model/NormKeys.h"

// A norm classification service for tests: every variable gets the class
// Nome with the table code "TB" and two digits of its ordinal, and the
// interpretation text set for it (Texto otherwise). Hook subgroups follow the
// evaluation's kind of hook analysis; a subgroup whose count is not informed
// (-1) is left unclassified, as the real service does.
class FakeLaudoService : public ILaudoService {
public:
    std::unique_ptr<TLaudoQuantitativo> Classificar(TAvaliacao &avaliacao) override;
    std::unique_ptr<TLaudoQuantitativo> ClassificarEsteResultado(TAvaliacao &avaliacao,
                                                                 TResultadoAvaliacao &resultado) override;

    QString Nome = QStringLiteral("Médio");
    QString Texto = QStringLiteral("Texto de interpretação da classificação.");
    std::map<TVariavel, QString> Textos;
};
