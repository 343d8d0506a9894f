/*
 * Tests how a form reaches its service factory and how it disables and restores its controls. A
 * form given the factory in its constructor can call RequireServiceFactory there. A form built
 * through CreateFormWithServiceFactory is expected to fail that call in its constructor, yet to
 * hold the factory once creation ends. Estados turns the enabled state of five widgets into a
 * string of 1s and 0s, so each check compares one value.
 */
#include "UI/Comum/TFormWithServiceFactory.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "App/IServiceFactory.h"
#include "Domain/Model/PlatformExceptions.h"

namespace {

// Every getter returns an empty pointer; the tests never use a service, only the factory's
// address.
class NullServiceFactory : public IServiceFactory {
public:
    std::shared_ptr<ICandidatoService> CandidatoService() override { return {}; }
    std::shared_ptr<IAvaliacaoService> AvaliacaoService() override { return {}; }
    std::shared_ptr<IFolhaDeTesteService> FolhaDeTesteService() override { return {}; }
    std::shared_ptr<IConfiguracaoService> ConfiguracaoService() override { return {}; }
    std::shared_ptr<IGrupoService> GrupoService() override { return {}; }
    std::shared_ptr<IExportarAvaliacoesService> ExportarAvaliacoesService() override { return {}; }
    std::shared_ptr<ILoggerService> LoggerService() override { return {}; }
    std::shared_ptr<IScannerService> ScannerService() override { return {}; }
    std::shared_ptr<ILaudoService> LaudoService() override { return {}; }
    std::shared_ptr<IUtilityService> UtilityService() override { return {}; }
};

// A form that takes the factory in its constructor, as a create handler does;
// a panel with a disabled button, an enabled one and an edit, and a label
// on the form itself.
class TFormTeste : public TFormWithServiceFactory {
public:
    // Without a factory, RequireServiceFactory throws EAssertionFailed here and NoConstrutor keeps
    // its message.
    TFormTeste() { TomarServicos(); }
    explicit TFormTeste(std::shared_ptr<IServiceFactory> factory) : TFormWithServiceFactory(nullptr, std::move(factory)) {
        TomarServicos();
    }

    // Either "ok" or the assertion's message, recorded during construction so the test can read
    // the outcome afterwards instead of catching it.
    QString NoConstrutor;
    // Member initialisers run before the constructor body, so every widget exists when
    // TomarServicos disables one of them.
    QFrame *Painel = new QFrame(this);
    QPushButton *Habilitado = new QPushButton(Painel);
    QPushButton *Desabilitado = new QPushButton(Painel);
    QLineEdit *Texto = new QLineEdit(Painel);
    QLabel *Rotulo = new QLabel(this);

private:
    void TomarServicos() {
        // One control starts disabled so the restore tests can tell each control's own state from
        // a blanket re-enable: the starting pattern is 11011.
        Desabilitado->setEnabled(false);
        try {
            RequireServiceFactory();
            NoConstrutor = QStringLiteral("ok");
        } catch (const EAssertionFailed &e) {
            NoConstrutor = e.Message();
        }
    }
};

// Order is panel, enabled button, disabled button, edit, label; for example, disabling only the
// panel's children gives 10001, with the panel and the label left on.
QString Estados(const TFormTeste &form) {
    QString estados;
    for (const QWidget *w : {static_cast<const QWidget *>(form.Painel), static_cast<const QWidget *>(form.Habilitado),
                             static_cast<const QWidget *>(form.Desabilitado), static_cast<const QWidget *>(form.Texto),
                             static_cast<const QWidget *>(form.Rotulo)})
        estados += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return estados;
}

TEST(TFormWithServiceFactory, OnlyAFormMadeWithTheFactoryCanTakeServicesInItsConstructor) {
    const auto factory = std::make_shared<NullServiceFactory>();
    EXPECT_EQ(QStringLiteral("ok"), TFormTeste(factory).NoConstrutor);

    const std::unique_ptr<TFormTeste> principal = CreateFormWithServiceFactory<TFormTeste>(factory);
    // The message ends with the source file and line of the check, so only its prefix is compared.
    EXPECT_TRUE(principal->NoConstrutor.startsWith(
        QStringLiteral("ServiceFactory não associano ao formulário. (TFormWithServiceFactoryTest.cpp, line ")))
        << principal->NoConstrutor.toStdString();
    // Once creation ends, the form holds the very factory object passed in.
    EXPECT_EQ(factory.get(), &principal->RequireServiceFactory());
}

TEST(TFormWithServiceFactory, RestoreControlsGivesBackEachControlsOwnState) {
    TFormTeste form(std::make_shared<NullServiceFactory>());
    ASSERT_EQ(QStringLiteral("11011"), Estados(form));

    // Disabling from the form itself reaches the panel too, so all five read 0.
    form.DisableControls(&form);
    EXPECT_EQ(QStringLiteral("00000"), Estados(form));
    form.RestoreControls();
    EXPECT_EQ(QStringLiteral("11011"), Estados(form));

    // Without a DisableControls first, nothing happens.
    form.RestoreControls();
    EXPECT_EQ(QStringLiteral("11011"), Estados(form));
}

TEST(TFormWithServiceFactory, ASecondDisableControlsForgetsTheFirst) {
    TFormTeste form(std::make_shared<NullServiceFactory>());
    // Only the panel's children go off; the panel itself and the label on the form stay on.
    form.DisableControls(form.Painel);
    EXPECT_EQ(QStringLiteral("10001"), Estados(form));
    // This second call records states in which the panel's children are already off, so
    // RestoreControls gives back those states and not the ones from before the first call.
    form.DisableControls(&form);
    form.RestoreControls();
    // What the first call disabled stays disabled.
    EXPECT_EQ(QStringLiteral("10001"), Estados(form));
}

} // namespace
