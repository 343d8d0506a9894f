/*
 * Implements the exception base. The message is kept both as a QString and as UTF-8 bytes for
 * what(), and the stack is captured into a shared holder at construction. ExceptionClassName
 * demangles a dynamic type name.
 */
#include "Domain/Model/EException.h"

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

#include <boost/stacktrace.hpp>

class CapturedStack {
public:
    // A default-constructed boost stacktrace records the current call stack, so the frames belong
    // to the point where EException was constructed.
    boost::stacktrace::stacktrace Frames;
};

EException::EException(const QString &message) : EException(message, nullptr) {}

// what() returns a pointer into FWhat, so the UTF-8 bytes are stored as a member and live as long
// as the exception.
EException::EException(const QString &message, std::exception_ptr inner)
    : FMessage(message), FWhat(message.toUtf8()), FInner(std::move(inner)),
      FStack(std::make_shared<CapturedStack>()) {}

EException::~EException() = default;

const char *EException::what() const noexcept { return FWhat.constData(); }

QString EException::ClassName() const { return ExceptionClassName(*this); }

QString EException::StackTraceText() const {
    return QString::fromStdString(boost::stacktrace::to_string(FStack->Frames));
}

QString ExceptionClassName(const std::exception &e) {
    const char *mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // free releases the buffer __cxa_demangle allocates; when demangling fails, the raw mangled
    // name is returned instead.
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}
