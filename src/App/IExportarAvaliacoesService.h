#pragma once

#include <QString>

class TCandidatos;

// Writes the statistics of the complete evaluations of a list as CSV.
class IExportarAvaliacoesService {
public:
    virtual ~IExportarAvaliacoesService() = default;

    // Writes the file and returns how many complete evaluations were left out
    // because their row could not be built.
    virtual int ExportarCSV(const TCandidatos &candidatos, const QString &nomeDoArquivo) = 0;
};
