#pragma once

#include <cstdint>

#include <QDate>
#include <QString>

class QLocale;

// What the evaluation list is searched by.
enum TTipoBusca : std::uint8_t { tbNenhum, tbNome, tbData, tbNumero, tbGrupo };

// A search of the evaluation list, with the text already converted for its
// kind, so that every reload searches the same thing whatever the search box
// holds by then.
struct TBusca {
    TTipoBusca Tipo = tbNenhum;
    // tbNome: the text searched in the names.
    QString Nome;
    // tbData: the day of application.
    QDate Data;
    // tbNumero: the sheet number (-1 when the digits do not fit one) and the
    // same text as a CPF.
    int NumeroFolha = 0;
    QString CPF;
};

// The search a text typed in the search box asks for, judged on the text
// without surrounding blanks: nothing when empty; a number when it is an
// integer (digits beyond a 32-bit integer, such as most CPFs, search the
// CPF alone), a CPF with its punctuation (ddd.ddd.ddd-dd) counting as its
// digits; a date when it reads as one in the locale's short date form
// (day and month of one or two digits, a year of two or four); else a name.
TBusca InterpretarBusca(const QString &texto, const QLocale &locale);
