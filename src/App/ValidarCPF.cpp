/*
 * Checks an 11-digit number by recomputing its two check digits from the digits before each and
 * comparing them.
 */
#include "App/ValidarCPF.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDigitos = 11;

// The check digit of the first `quantidade` digits, weighted from
// quantidade + 1 down to 2.
int DigitoVerificador(const std::array<int, kDigitos> &digitos, int quantidade) {
    int soma = 0;
    for (int i = 0; i < quantidade; ++i)
        soma += digitos[static_cast<std::size_t>(i)] * (quantidade + 1 - i);
    // Example: a sum of 100 leaves 1, giving check digit 0; a sum of 105 leaves 6, giving 11 - 6 =
    // 5.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool ValidarCPF(const QString &cpf) {
    if (cpf.size() != kDigitos)
        return false;
    std::array<int, kDigitos> digitos{};
    for (int i = 0; i < kDigitos; ++i) {
        const char16_t c = cpf[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        digitos[static_cast<std::size_t>(i)] = c - u'0';
    }
    // A run of one repeated digit, such as 11111111111, matches both check digits, so it is
    // refused before they are computed.
    if (std::all_of(digitos.begin(), digitos.end(), [&](int d) { return d == digitos[0]; }))
        return false;
    return DigitoVerificador(digitos, 9) == digitos[9] &&
           DigitoVerificador(digitos, 10) == digitos[10];
}
