#pragma once

#include <QStringList>

#include "Infra/IFormularioProgresso.h"

// A progress form for tests: records what it is told, in order, as lines
// such as "principal 0", "mostrar", "mensagem <text>", "fechar"; progress
// values are kept apart.
class FakeFormularioProgresso : public IFormularioProgresso {
public:
    explicit FakeFormularioProgresso(bool temPrincipal = true) : FTemPrincipal(temPrincipal) {}

    bool TemFormularioPrincipal() const override { return FTemPrincipal; }
    void HabilitarFormularioPrincipal(bool habilitar) override;
    void Mostrar() override;
    void Fechar() override;
    void SetMensagem(const QString &mensagem) override;
    void SetProgresso(int percentual) override;

    const QStringList &Eventos() const { return FEventos; }
    const QList<int> &Progresso() const { return FProgresso; }

private:
    bool FTemPrincipal;
    QStringList FEventos;
    QList<int> FProgresso;
};
