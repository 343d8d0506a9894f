/*
 * Configures log4cplus's default hierarchy from the Logging section of the program's configuration
 * file, then writes each message through the root logger. The constructor configures first, then
 * takes the root logger and logs the system and the printer list, so those first lines already
 * reach the configured appenders. The destructor shuts the hierarchy down. Every level method goes
 * through Write, and ComExcecao appends an exception's class and text.
 */
#include "Infra/TLog4cplusLoggerAdapter.h"

#include <log4cplus/configurator.h>
#include <log4cplus/helpers/loglog.h>
#include <log4cplus/helpers/property.h>
#include <log4cplus/hierarchy.h>
#include <log4cplus/loglevel.h>

#include <QFileInfo>
#include <QSysInfo>

#include "Domain/Model/EException.h"
#include "Infra/IPrinterList.h"
#include "Infra/ProgramFolder.h"
#include "Infra/TIniDocument.h"

namespace {

const QString kSecaoLogging = QStringLiteral("Logging");

std::string Utf8(const QString &text) { return text.toStdString(); }

// Goes to log4cplus's own diagnostic output, since no appender may exist when configuration fails.
void NotarProblema(const QString &text) { log4cplus::helpers::getLogLog().error(Utf8(text)); }

// An appender's file name or the file-name pattern of a time-based rolling
// appender, as log4cplus reads them: "log4cplus.appender.<name>.File" and
// "log4cplus.appender.<name>.FilenamePattern".
bool IsAppenderFile(const QString &key) {
    return key.startsWith(QLatin1String("log4cplus.appender.")) &&
           (key.endsWith(QLatin1String(".File")) || key.endsWith(QLatin1String(".FilenamePattern")));
}

// Turns the section "Logging" into log4cplus properties and configures the
// default hierarchy from them, starting from a clean configuration.
void Configurar(const QString &programFolder) {
    log4cplus::Hierarchy &hierarchy = log4cplus::Logger::getDefaultHierarchy();
    // Reset first, so the appenders and levels of an earlier configuration never survive; every
    // early return leaves the hierarchy in this reset state.
    hierarchy.resetConfiguration();
    const QString fileName = ConfigurationFile(programFolder);
    try {
        if (!QFileInfo(fileName).isFile()) {
            NotarProblema(QStringLiteral("Arquivo de configuração [%1] inexistente.").arg(fileName));
            return;
        }
        const auto values = TIniDocument::FromFile(fileName).SectionValues(kSecaoLogging);
        if (!values) {
            NotarProblema(QStringLiteral("Seção [%1] inexistente em [%2].")
                              .arg(kSecaoLogging, fileName));
            return;
        }
        log4cplus::helpers::Properties properties;
        for (const auto &[key, value] : *values) {
            // Only the file names and file-name patterns of appenders are resolved against the
            // program folder, and every other value is passed on as read. A key repeated in the
            // section counts once, at its first occurrence.
            const QString text =
                IsAppenderFile(key) ? ResolveInProgramFolder(programFolder, value) : value;
            properties.setProperty(Utf8(key), Utf8(text));
        }
        log4cplus::PropertyConfigurator(properties, hierarchy).configure();
    } catch (const std::exception &e) {
        NotarProblema(QStringLiteral("Configuração de log inválida em [%1]: %2")
                          .arg(fileName, QString::fromUtf8(e.what())));
        // Reset again, so that a configuration applied only in part is not left in place.
        hierarchy.resetConfiguration();
    }
}

QString ComExcecao(const QString &msg, const std::exception &exception) {
    return msg + QLatin1Char('\n') + ExceptionClassName(exception) + QStringLiteral(": ") +
           QString::fromUtf8(exception.what());
}

} // namespace

TLog4cplusLoggerAdapter::TLog4cplusLoggerAdapter(const QString &programFolder,
                                                 const IPrinterList &printers) {
    Configurar(programFolder);
    FRoot = log4cplus::Logger::getRoot();
    LogarInicio(printers);
}

// Shutting the hierarchy down closes the appenders it holds.
TLog4cplusLoggerAdapter::~TLog4cplusLoggerAdapter() { FRoot.getHierarchy().shutdown(); }

void TLog4cplusLoggerAdapter::LogarInicio(const IPrinterList &printers) {
    const QString sistema = QSysInfo::prettyProductName() + QLatin1Char(' ') +
                            QSysInfo::kernelVersion();
    // Taken as 64-bit when the architecture name holds 64, as in x86_64 or arm64.
    const bool is64Bits = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
    InfoFmt(QStringLiteral("Sistema Operacional [%s%s]."),
            {sistema, is64Bits ? QStringLiteral(" - 64 bits") : QString()});
    const std::vector<TPrinter> impressoras = printers.Printers();
    InfoFmt(QStringLiteral("[%d] impressoras instaladas."), {impressoras.size()});
    // Printers are numbered from 0 in the log.
    for (std::size_t i = 0; i < impressoras.size(); ++i)
        InfoFmt(QStringLiteral("Impressora %d: [%s]%s"),
                {i, impressoras[i].Name,
                 impressoras[i].IsDefault ? QStringLiteral(" (Padrao)") : QString()});
}

void TLog4cplusLoggerAdapter::Write(log4cplus::LogLevel level, const QString &msg) {
    // forcedLog writes without checking the level, so the check is made here, once.
    if (FRoot.isEnabledFor(level))
        FRoot.forcedLog(level, Utf8(msg));
}

void TLog4cplusLoggerAdapter::Fatal(const QString &msg) { Write(log4cplus::FATAL_LOG_LEVEL, msg); }

void TLog4cplusLoggerAdapter::Fatal(const QString &msg, const std::exception &exception) {
    Write(log4cplus::FATAL_LOG_LEVEL, ComExcecao(msg, exception));
}

void TLog4cplusLoggerAdapter::Error(const QString &msg) { Write(log4cplus::ERROR_LOG_LEVEL, msg); }

void TLog4cplusLoggerAdapter::Error(const QString &msg, const std::exception &exception) {
    Write(log4cplus::ERROR_LOG_LEVEL, ComExcecao(msg, exception));
}

void TLog4cplusLoggerAdapter::Warn(const QString &msg) { Write(log4cplus::WARN_LOG_LEVEL, msg); }

void TLog4cplusLoggerAdapter::Info(const QString &msg) { Write(log4cplus::INFO_LOG_LEVEL, msg); }

void TLog4cplusLoggerAdapter::Debug(const QString &msg) { Write(log4cplus::DEBUG_LOG_LEVEL, msg); }

void TLog4cplusLoggerAdapter::Trace(const QString &msg) { Write(log4cplus::TRACE_LOG_LEVEL, msg); }

// Answers whether Debug would write anything, by the same check Write makes.
bool TLog4cplusLoggerAdapter::IsDebugActive() const {
    return FRoot.isEnabledFor(log4cplus::DEBUG_LOG_LEVEL);
}

bool TLog4cplusLoggerAdapter::IsTraceActive() const {
    return FRoot.isEnabledFor(log4cplus::TRACE_LOG_LEVEL);
}
