/*
 * Declares the implementation of IOperacoesDeArquivo that acts on the real file system, where each
 * method other than Renomear raises EFalhaDeArquivo on a failure it detects.
 */
#pragma once

#include "App/IOperacoesDeArquivo.h"

// The file operations of the system itself.
class TOperacoesDeArquivo final : public IOperacoesDeArquivo {
public:
    void Renomear(const QString &de, const QString &para) override;
    void Remover(const QString &arquivo) override;
    void Gravar(const QString &arquivo, const QByteArray &conteudo) override;
    void CriarPasta(const QString &pasta) override;
    void RemoverPasta(const QString &pasta) override;
    void Sincronizar(const QString &caminho) override;
};
