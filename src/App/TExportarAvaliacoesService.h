#pragma once

#include <memory>

#include <QLocale>
#include <QString>

#include "App/IExportarAvaliacoesService.h"

class IAvaliacaoService;
class ICandidatoService;
class IGrupoService;
class ILaudoService;
class ILoggerService;
class TCandidato;
class TGrupos;

// Writes the statistics of complete evaluations as semicolon-separated
// values in Windows-1252 with CR LF line breaks: a header of 77 quoted names,
// then one row per complete evaluation, each of its 77 values followed by
// ";". Texts are quoted, with an inner double quote doubled and a line break
// written as a blank, so every row keeps its 77 fields; numbers are
// unquoted, decimals with the decimal separator of the locale given.
class TExportarAvaliacoesService final : public IExportarAvaliacoesService {
public:
    TExportarAvaliacoesService(std::shared_ptr<ICandidatoService> aCandidatoService,
                               std::shared_ptr<IAvaliacaoService> aAvaliacaoService,
                               std::shared_ptr<IGrupoService> aGrupoService,
                               std::shared_ptr<ILaudoService> aLaudoService,
                               std::shared_ptr<ILoggerService> aLogger, const QLocale &localidade);

    // Loads each candidate of the list in turn and writes a row for its
    // evaluation when the stored status is complete. An evaluation whose row
    // cannot be built (a sheet that cannot be measured, a missing norm row,
    // a table type the candidate's data cannot serve) is logged at Warn and
    // left out; a candidate that cannot be loaded ends the export with its
    // error. The file is written under a temporary name, readable by the
    // owner only, and takes the chosen name only once complete; a file that
    // cannot be written raises EAppBusinessException naming it.
    int ExportarCSV(const TCandidatos &candidatos, const QString &nomeDoArquivo) override;

private:
    // The row of a loaded candidate with a complete evaluation, line break
    // included.
    QString Linha(TCandidato &candidato, const TGrupos &grupos) const;

    std::shared_ptr<ICandidatoService> FCandidatoService;
    std::shared_ptr<IAvaliacaoService> FAvaliacaoService;
    std::shared_ptr<IGrupoService> FGrupoService;
    std::shared_ptr<ILaudoService> FLaudoService;
    std::shared_ptr<ILoggerService> FLogger;
    QString FSeparadorDecimal;
};
