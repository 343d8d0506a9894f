#pragma once

#include <memory>
#include <source_location>
#include <vector>

#include <QDialog>
#include <QPointer>

class IServiceFactory;

// The base of every window that takes services: it carries the service
// factory and can disable every control of a window and restore each one's
// former state.
class TFormWithServiceFactory : public QDialog {
public:
    // The factory is stored before the derived form's constructor runs, so
    // that constructor can take services already.
    TFormWithServiceFactory(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory);
    ~TFormWithServiceFactory() override;
    TFormWithServiceFactory(const TFormWithServiceFactory &) = delete;
    TFormWithServiceFactory &operator=(const TFormWithServiceFactory &) = delete;

    const std::shared_ptr<IServiceFactory> &ServiceFactory() const { return FServiceFactory; }

    // The factory; raises EAssertionFailed "ServiceFactory não associano ao
    // formulário." with the caller's source position when the form has none.
    IServiceFactory &RequireServiceFactory(std::source_location where = std::source_location::current()) const;

    // Remembers the own enabled state of every control inside parent (depth
    // first) and disables it. Anything remembered before is forgotten.
    void DisableControls(QWidget *parent);
    // Gives every control remembered by the last DisableControls its former
    // state, the last remembered first.
    void RestoreControls();

protected:
    // For forms made by CreateFormWithServiceFactory, which get their
    // factory only once constructed.
    explicit TFormWithServiceFactory(QWidget *parent = nullptr);

private:
    template <typename TForm>
    friend std::unique_ptr<TForm> CreateFormWithServiceFactory(std::shared_ptr<IServiceFactory> serviceFactory);

    void Disable(QWidget *parent);

    std::shared_ptr<IServiceFactory> FServiceFactory;
    std::vector<QPointer<QWidget>> FControlsStack;
    std::vector<bool> FControlsStateStack;
};

// Makes a form with its parameterless constructor and gives it the factory
// only afterwards: its constructor cannot take services, it takes them when
// first shown. Start-up makes the main window so.
template <typename TForm>
std::unique_ptr<TForm> CreateFormWithServiceFactory(std::shared_ptr<IServiceFactory> serviceFactory) {
    auto form = std::make_unique<TForm>();
    form->FServiceFactory = std::move(serviceFactory);
    return form;
}
