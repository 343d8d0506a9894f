#include "UI/Comum/CPFFormatado.h"

#include <QRegularExpression>

std::optional<QString> DigitosDoCPFFormatado(const QString &texto) {
    // The ^ and $ anchors make surrounding spaces or extra digits fail. The static expression is
    // compiled once per run.
    static const QRegularExpression formatado(
        QStringLiteral("^([0-9]{3})\\.([0-9]{3})\\.([0-9]{3})-([0-9]{2})$"));
    const QRegularExpressionMatch partes = formatado.match(texto);
    if (!partes.hasMatch())
        return std::nullopt;
    // Joins the four captured groups, so "123.456.789-09" gives "12345678909".
    return partes.captured(1) + partes.captured(2) + partes.captured(3) + partes.captured(4);
}
