/*
 * Receives every exception the host reports and sends it to HandleException. HandleException logs
 * TextoDoLog's stack and exception tree, shows the message, and ends the host with code 1 when the
 * exception is not a business one. The constructor installs the handler and the destructor clears
 * it, so the host calls it only while the object lives. The helpers read EException's own message
 * and inner exception, and they turn anything not derived from std::exception into
 * EExcecaoDesconhecida.
 */
#include "Infra/TStacktraceExceptionHandler.h"

#include <stdexcept>
#include <utility>

#include <QStringList>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/ILoggerService.h"
#include "Infra/IExceptionHandlerHost.h"
#include "Infra/IMessageBox.h"

namespace {

const QLatin1Char kQuebra('\n');

// Something thrown that is not a std::exception: handled as a technical
// failure with a text of its own.
class EExcecaoDesconhecida : public std::runtime_error {
public:
    EExcecaoDesconhecida() : std::runtime_error("Exceção desconhecida.") {}
};

// EException's Message is preferred over what(); any other exception gives what() read as UTF-8.
QString Mensagem(const std::exception &exception) {
    if (const auto *own = dynamic_cast<const EException *>(&exception))
        return own->Message();
    return QString::fromUtf8(exception.what());
}

// The exception an exception of ours wraps, or null.
std::exception_ptr Interna(const std::exception &exception) {
    const auto *own = dynamic_cast<const EException *>(&exception);
    return own != nullptr ? own->InnerException() : nullptr;
}

// Recurses down the inner chain, adding one indented line per level. An inner exception not
// derived from std::exception becomes an EExcecaoDesconhecida line, which has no inner exception
// and so ends the chain.
void AdicionarArvore(QStringList &linhas, const std::exception &exception) {
    linhas << QStringLiteral("     [%1] %2").arg(ExceptionClassName(exception), Mensagem(exception));
    const std::exception_ptr interna = Interna(exception);
    if (!interna)
        return;
    try {
        std::rethrow_exception(interna);
    } catch (const std::exception &e) {
        AdicionarArvore(linhas, e);
    } catch (...) {
        AdicionarArvore(linhas, EExcecaoDesconhecida());
    }
}

} // namespace

TStacktraceExceptionHandler::TStacktraceExceptionHandler(std::shared_ptr<ILoggerService> logger,
                                                         std::shared_ptr<IMessageBox> mensagens,
                                                         IExceptionHandlerHost &host)
    : FLogger(std::move(logger)), FMensagens(std::move(mensagens)), FHost(host) {
    // Captures this; the destructor clears the handler again, so the host never calls into a
    // destroyed object.
    FHost.SetExceptionHandler([this](const std::exception_ptr &e) { HandleException(e); });
}

TStacktraceExceptionHandler::~TStacktraceExceptionHandler() { FHost.SetExceptionHandler({}); }

QString TStacktraceExceptionHandler::TextoDoLog(const std::exception &exception) {
    QStringList linhas;
    // Only exceptions of ours carry the stack of their raise point.
    if (const auto *own = dynamic_cast<const EException *>(&exception))
        linhas << own->StackTraceText().split(kQuebra, Qt::SkipEmptyParts);
    // Follows the stack lines, with empty lines of the stack text dropped by SkipEmptyParts.
    linhas << QStringLiteral("Exception tree:");
    AdicionarArvore(linhas, exception);
    // Example: a plain std::runtime_error("x") has no stack lines and gives 'StackTrace: ', then
    // 'Exception tree:', then '     [name] x', each followed by a line break.
    return QStringLiteral("StackTrace: ") + kQuebra + linhas.join(kQuebra) + kQuebra;
}

void TStacktraceExceptionHandler::HandleException(const std::exception_ptr &exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &e) {
        // Decided once, and used both for the log level and for whether the program ends.
        const bool negocio = IsBusinessException(e);
        if (negocio)
            FLogger->Error(TextoDoLog(e), e);
        else
            FLogger->Fatal(TextoDoLog(e), e);
        // The message is shown before Terminate, so the user sees why the program ends.
        FMensagens->Exibir(Mensagem(e), tmErro, bmOK, bpPrimeiro);
        if (!negocio)
            FHost.Terminate(1);
    } catch (...) {
        // Re-enters with a std::exception, which the first catch takes, so this branch never
        // recurses more than once.
        HandleException(std::make_exception_ptr(EExcecaoDesconhecida()));
    }
}
