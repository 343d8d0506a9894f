/*
 * Parses version texts into four integers and compares them part by part. NormalizarVersao
 * validates through LerVersao before padding, so comparing raises exactly what normalizing raises.
 */
#include "App/Versao.h"

#include <algorithm>
#include <array>

#include <QStringList>

#include "Domain/Model/PlatformExceptions.h"
#include "WumoVersion.h"

namespace {

using TNumerosVersao = std::array<int, 4>;

int LerParte(const QString &parte) {
    bool ok = false;
    const int value = parte.toInt(&ok);
    // Both checks are needed: toInt accepts a sign, as in "+3", which the digit scan refuses, and
    // an empty part, as in "2..1", fails toInt.
    const bool soDigitos = std::all_of(parte.begin(), parte.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!ok || !soDigitos)
        throw EFormatError(QStringLiteral("'%1' não é um valor inteiro válido").arg(parte));
    return value;
}

// The four numbers of a version text; missing parts are 0.
TNumerosVersao LerVersao(const QString &versao) {
    const QStringList partes = versao.split(QLatin1Char('.'));
    if (partes.size() < 2 || partes.size() > 4)
        throw EArgumentException(QStringLiteral("version"));
    TNumerosVersao numeros{};
    for (qsizetype i = 0; i < partes.size(); ++i)
        numeros[static_cast<std::size_t>(i)] = LerParte(partes[i]);
    return numeros;
}

} // namespace

QString GetProdutoVersao() { return QStringLiteral("Wumo ") + GetVersao(); }

QString GetVersao() { return QStringLiteral(WUMO_VERSION); }

QString NormalizarVersao(const QString &versao) {
    // Parts are counted by dots and then validated, so only 2 to 4 parts reach repeated; "2.1" has
    // 2 parts and gains ".0.0".
    const qsizetype partes = versao.count(QLatin1Char('.')) + 1;
    LerVersao(versao);
    return versao + QStringLiteral(".0").repeated(4 - partes);
}

int CompararVersoes(const QString &a, const QString &b) {
    const TNumerosVersao x = LerVersao(NormalizarVersao(a));
    const TNumerosVersao y = LerVersao(NormalizarVersao(b));
    return x < y ? -1 : (y < x ? 1 : 0);
}
