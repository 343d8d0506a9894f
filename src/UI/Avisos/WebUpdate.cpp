#include "UI/Avisos/WebUpdate.h"

#include <QPointer>
#include <QWidget>

#include "App/Versao.h"
#include "Domain/Model/Trim.h"
#include "UI/Avisos/TWebUpdateForm.h"

namespace {

// Disables the window for its life and enables it again on every path.
class TJanelaDesabilitada {
public:
    explicit TJanelaDesabilitada(QWidget *janela) : FJanela(janela) {
        if (FJanela)
            FJanela->setEnabled(false);
    }
    ~TJanelaDesabilitada() {
        if (FJanela)
            FJanela->setEnabled(true);
    }
    TJanelaDesabilitada(const TJanelaDesabilitada &) = delete;
    TJanelaDesabilitada &operator=(const TJanelaDesabilitada &) = delete;

private:
    QPointer<QWidget> FJanela;
};

} // namespace

QString ExtrairVersaoMinima(const QString &texto) {
    const QString inicio = QStringLiteral("(>");
    const qsizetype p = texto.indexOf(inicio);
    if (p < 0)
        return QStringLiteral("0.0");
    const qsizetype q = texto.indexOf(QLatin1Char(')'), p + inicio.size());
    if (q < 0)
        return QStringLiteral("0.0");
    return Trim(texto.mid(p + inicio.size(), q - p - inicio.size()));
}

TDecisaoAtualizacao DecidirAtualizacao(const QString &atual, const QString &nova,
                                       const QString &minima) {
    const bool maisNova = CompararVersoes(nova, atual) > 0;
    const bool abaixoDaMinima = CompararVersoes(atual, minima) < 0;
    if (!maisNova)
        return daNenhuma;
    return abaixoDaMinima ? daObrigatoria : daOferecida;
}

void VerificarAtualizacao(QWidget *janelaPrincipal,
                          const std::shared_ptr<IServiceFactory> &serviceFactory,
                          const TAmbienteAtualizacao &ambiente) {
    // The window is disabled before the form exists: a window made later
    // over a disabled parent stays usable, one made before would not.
    const TJanelaDesabilitada desabilitada(janelaPrincipal);
    TWebUpdateForm form(janelaPrincipal, serviceFactory, ambiente);
    form.Verificar();
}
