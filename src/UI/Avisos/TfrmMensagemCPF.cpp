/*
 * Builds the CPF notice on TfrmMensagemImportante from the CPF picture and one line, adds the "do
 * not show" check box and then fixes the width. ApresentaMensagemCPF consults the configuration
 * and runs the notice modally. Entendi saves "N" when the box is ticked, before closing.
 */
#include "UI/Avisos/TfrmMensagemCPF.h"

#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QStringList>
#include <QVBoxLayout>

#include "App/IConfiguracaoService.h"
#include "App/IServiceFactory.h"
#include "Domain/Model/PlatformExceptions.h"
#include "UI/Avisos/IlustracoesAvisos.h"
#include "UI/Comum/AlterarConfiguracaoOuAvisar.h"
#include "UI/Comum/TModalRunner.h"

TfrmMensagemCPF::TfrmMensagemCPF(QWidget *parent, std::shared_ptr<IServiceFactory> serviceFactory)
    : TfrmMensagemImportante(
          parent, std::move(serviceFactory), IlustracaoCPF(),
          {QStringLiteral("O CPF do avaliado é obrigatório para a correção do teste!")}),
      chkNaoMostrar(new QCheckBox(
          QStringLiteral("Marque esta opção para não mostrar essa  mensagem novamente "))) {
    setObjectName(QStringLiteral("frmMensagemCPF"));
    chkNaoMostrar->setObjectName(QStringLiteral("chkNaoMostrar"));
    QFont italico = chkNaoMostrar->font();
    italico.setItalic(true);
    chkNaoMostrar->setFont(italico);
    // Added after the base class's content, so the box sits below the ENTENDI button.
    // AjustarLargura comes after it so that the box's width is counted.
    Conteudo().addWidget(chkNaoMostrar, 0, Qt::AlignHCenter);
    AjustarLargura();
}

void TfrmMensagemCPF::ApresentaMensagemCPF(const std::shared_ptr<IServiceFactory> &serviceFactory) {
    WUMO_ASSERT(serviceFactory, QStringLiteral("ServiceFactory não associano ao formulário."));
    // Only the exact text "N" suppresses the notice; any other value, including empty, shows it.
    if (serviceFactory->ConfiguracaoService()->Value().ApresentarMensagemCPF == QLatin1String("N"))
        return;
    // The form lives on the stack for the length of the modal run.
    TfrmMensagemCPF form(QApplication::activeWindow(), serviceFactory);
    TModalRunner::Exec(form);
}

void TfrmMensagemCPF::Entendi() {
    IServiceFactory &factory = RequireServiceFactory();
    // With the box unticked the configuration is not touched.
    if (chkNaoMostrar->isChecked()) {
        // When this fails the notice still closes as asked and, as the file
        // still says to show it, shows again next time.
        AlterarConfiguracaoOuAvisar(*factory.ConfiguracaoService(), [](TConfiguracao &configuracao) {
            configuracao.ApresentarMensagemCPF = QStringLiteral("N");
        });
    }
    accept();
}
