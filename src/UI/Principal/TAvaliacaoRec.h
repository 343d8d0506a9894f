#pragma once

#include <QDateTime>
#include <QString>

#include "Domain/Model/RecordEnums.h"

// One row of the evaluation list: what the list shows of a candidate and its
// evaluation.
struct TAvaliacaoRec {
    // The candidate's key.
    int ID = -1;
    QString Nome;
    QString CPF;
    QDateTime DataAplicacaoDoTeste;
    // The sheet number with seven digits ("0000042").
    QString NumeroFolha;
    TStatusAvaliacao Status = saIncompleta;
    bool Bloqueada = false;
    // The row's icon: 0 complete, 1 incomplete and locked, 2 incomplete,
    // 3 a stored value the program does not know (the row cannot be opened).
    int ImageIndex = 2;
};
