/*
 * Each operation passes through Chamar, which logs its kind and path and may throw before the real
 * TOperacoesDeArquivo is called, so a refused call changes nothing on disk. Falhar and Parar both
 * begin with Normalizar, so a new plan clears the count and any earlier plan.
 */
#include "OperacoesDeArquivoComFalha.h"

#include <cerrno>

#include "App/EFalhaDeArquivo.h"

void OperacoesDeArquivoComFalha::Falhar(int chamada, int erro) {
    Normalizar();
    FFalhar = chamada;
    FErro = erro;
}

void OperacoesDeArquivoComFalha::Parar(int depoisDe) {
    Normalizar();
    FParar = depoisDe;
}

void OperacoesDeArquivoComFalha::Normalizar() {
    FChamadas.clear();
    FRegistro.clear();
    FFalhar = 0;
    FParar = -1;
}

void OperacoesDeArquivoComFalha::Chamar(const QString &tipo, const QString &caminho,
                                        const QString &destino) {
    FChamadas.append(tipo);
    // The destination is shown only when one is given, as for Renomear: "Renomear a -> b".
    FRegistro.append(destino.isEmpty() ? tipo + QLatin1Char(' ') + caminho
                                       : tipo + QLatin1Char(' ') + caminho + QStringLiteral(" -> ") +
                                             destino);
    const int n = static_cast<int>(FChamadas.size());
    // Counting starts at 1 after each plan, and an FFalhar of 0 never matches, so by default no
    // call fails. For example, Falhar(2, ENOSPC) lets the first call through, fails the second and
    // passes the third.
    if (n == FFalhar)
        throw EFalhaDeArquivo(QStringLiteral("Falha provocada em %1 [%2]").arg(tipo, caminho),
                              FErro);
    // Parar(0) refuses every call, and an FParar of -1 turns this check off. Refused calls are
    // still counted and logged.
    if (FParar >= 0 && n > FParar)
        throw EFalhaDeArquivo(QStringLiteral("Processo parado antes de %1 [%2]").arg(tipo, caminho),
                              EINTR);
}

void OperacoesDeArquivoComFalha::Renomear(const QString &de, const QString &para) {
    Chamar(QStringLiteral("Renomear"), de, para);
    FReal.Renomear(de, para);
}

void OperacoesDeArquivoComFalha::Remover(const QString &arquivo) {
    Chamar(QStringLiteral("Remover"), arquivo);
    FReal.Remover(arquivo);
}

void OperacoesDeArquivoComFalha::Gravar(const QString &arquivo, const QByteArray &conteudo) {
    Chamar(QStringLiteral("Gravar"), arquivo);
    FReal.Gravar(arquivo, conteudo);
}

void OperacoesDeArquivoComFalha::CriarPasta(const QString &pasta) {
    Chamar(QStringLiteral("CriarPasta"), pasta);
    FReal.CriarPasta(pasta);
}

void OperacoesDeArquivoComFalha::RemoverPasta(const QString &pasta) {
    Chamar(QStringLiteral("RemoverPasta"), pasta);
    FReal.RemoverPasta(pasta);
}

void OperacoesDeArquivoComFalha::Sincronizar(const QString &caminho) {
    Chamar(QStringLiteral("Sincronizar"), caminho);
    FReal.Sincronizar(caminho);
}
