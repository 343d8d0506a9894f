#pragma once

#include <QStringList>

#include "App/IOperacoesDeArquivo.h"
#include "Infra/TOperacoesDeArquivo.h"

// The system's file operations, each call counted and recorded by its kind
// ("Renomear", "Remover", "Gravar", "CriarPasta", "RemoverPasta",
// "Sincronizar"), with at most one fault planted. Falhar(n, erro) makes the
// n-th call from then on raise EFalhaDeArquivo with erro without touching
// anything; Parar(n) lets n calls through and refuses every later one, as a
// process killed after its n-th call would do nothing more.
class OperacoesDeArquivoComFalha final : public IOperacoesDeArquivo {
public:
    void Falhar(int chamada, int erro);
    void Parar(int depoisDe);
    // No fault, and a new count.
    void Normalizar();

    // The kinds of the calls since the last plan, in order.
    const QStringList &Chamadas() const { return FChamadas; }
    // The same calls with their paths, in order: "Sincronizar <path>",
    // "Renomear <de> -> <para>", including a call that was refused.
    const QStringList &Registro() const { return FRegistro; }

    void Renomear(const QString &de, const QString &para) override;
    void Remover(const QString &arquivo) override;
    void Gravar(const QString &arquivo, const QByteArray &conteudo) override;
    void CriarPasta(const QString &pasta) override;
    void RemoverPasta(const QString &pasta) override;
    void Sincronizar(const QString &caminho) override;

private:
    // Counts the call; raises when the plan says so.
    void Chamar(const QString &tipo, const QString &caminho, const QString &destino = {});

    TOperacoesDeArquivo FReal;
    QStringList FChamadas;
    QStringList FRegistro;
    int FFalhar = 0;
    int FErro = 0;
    int FParar = -1;
};
