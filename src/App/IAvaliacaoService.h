#pragma once

class TAvaliacao;
class TFolhaDeTeste;
class TResultadoAvaliacao;

// Scores an evaluation's marked sheets into its own result and answers the
// sheet-number and old-table questions of the forms.
class IAvaliacaoService {
public:
    virtual ~IAvaliacaoService() = default;

    // Measures every sheet; returns the evaluation's own result.
    virtual TResultadoAvaliacao &Avaliar(TAvaliacao &avaliacao) = 0;
    // Measures the sheets up to and including avaliarAteAFolha (all of them
    // when it is null or not one of the evaluation's sheets).
    virtual TResultadoAvaliacao &AvaliarParcialmenteAteAFolha(TAvaliacao &avaliacao,
                                                              TFolhaDeTeste *avaliarAteAFolha) = 0;
    // Raises EAppBusinessException when another evaluation has the same lot
    // and sheet numbers.
    virtual void VerificaSeNumeroFolhaExiste(const TAvaliacao &avaliacao) = 0;
    virtual bool PodeUtilizarTabelaAntiga(const TAvaliacao &avaliacao) = 0;
};
