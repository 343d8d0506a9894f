/*
 * Reads the text of the search box as a TBusca, trying a number first, then a date, then a name. A
 * date is read by taking the order of day, month and year and their separator from the locale's
 * short date format, then checking each of the three parts.
 */
#include "UI/Principal/TBusca.h"

#include <limits>

#include <QLocale>
#include <QRegularExpression>

#include "Domain/Model/Trim.h"
#include "UI/Comum/CPFFormatado.h"

namespace {

// The order of day, month and year in the locale's short date form and the
// separator between them.
struct TFormaDaData {
    QString Ordem;
    QChar Separador;
};

// Each of d, M and y is kept once, in order of first appearance, so "dd/MM/yyyy" gives "dMy" and
// '/'. A format with only blanks between fields, such as "d MMM yyyy", yields no separator and
// therefore reads no date.
TFormaDaData FormaDaData(const QLocale &locale) {
    TFormaDaData forma;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            if (!forma.Ordem.contains(c))
                forma.Ordem.append(c);
        } else if (forma.Separador.isNull() && !forma.Ordem.isEmpty() && !c.isLetter() && !c.isSpace()) {
            forma.Separador = c;
        }
    }
    return forma;
}

// A two-digit year falls within fifty years of this one.
int AnoCompleto(int ano, int digitos) {
    if (digitos != 2)
        return ano;
    // The result lies between base and base + 99. With a base of 1975, 30 gives 1930, which is
    // below the base, so it becomes 2030; 80 gives 1980.
    const int base = QDate::currentDate().year() - 50;
    int completo = base / 100 * 100 + ano;
    if (completo < base)
        completo += 100;
    return completo;
}

QDate LerData(const QString &texto, const QLocale &locale) {
    const TFormaDaData forma = FormaDaData(locale);
    if (forma.Ordem.size() != 3 || forma.Separador.isNull())
        return {};
    const QStringList partes = texto.split(forma.Separador);
    if (partes.size() != 3)
        return {};
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,4}$"));
    int dia = 0;
    int mes = 0;
    int ano = 0;
    for (int i = 0; i < 3; ++i) {
        const QString &parte = partes[i];
        if (!digitos.match(parte).hasMatch())
            return {};
        const int valor = parte.toInt();
        switch (forma.Ordem[i].toLatin1()) {
        case 'd':
            if (parte.size() > 2)
                return {};
            dia = valor;
            break;
        case 'M':
            if (parte.size() > 2)
                return {};
            mes = valor;
            break;
        default:
            if (parte.size() != 2 && parte.size() != 4)
                return {};
            ano = AnoCompleto(valor, static_cast<int>(parte.size()));
            break;
        }
    }
    // QDate rejects impossible days, so "31/02/24" comes out invalid and the caller searches it as
    // a name.
    return QDate(ano, mes, dia);
}

} // namespace

TBusca InterpretarBusca(const QString &texto, const QLocale &locale) {
    TBusca busca;
    // A CPF typed with its punctuation is searched as its digits.
    const QString aparado = Trim(texto);
    const QString limpo = DigitosDoCPFFormatado(aparado).value_or(aparado);
    if (limpo.isEmpty())
        return busca;

    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+$"));
    if (inteiro.match(limpo).hasMatch()) {
        bool ok = false;
        const qlonglong numero = limpo.toLongLong(&ok);
        // toLongLong fails on digits past its range, which leaves cabe false. Unsigned digits
        // still count as a number: "12345678901" gives NumeroFolha -1 and CPF "12345678901". A
        // signed text that does not fit, such as "-99999999999", moves on to date and then name.
        const bool cabe = ok && numero >= std::numeric_limits<int>::min() && numero <= std::numeric_limits<int>::max();
        const bool soDigitos = limpo[0].isDigit();
        if (cabe || soDigitos) {
            busca.Tipo = tbNumero;
            busca.NumeroFolha = cabe ? static_cast<int>(numero) : -1;
            busca.CPF = limpo;
            return busca;
        }
    }

    const QDate data = LerData(limpo, locale);
    if (data.isValid()) {
        busca.Tipo = tbData;
        busca.Data = data;
        return busca;
    }

    busca.Tipo = tbNome;
    busca.Nome = limpo;
    return busca;
}
