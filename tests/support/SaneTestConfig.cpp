#include "SaneTestConfig.h"

#include <dlfcn.h>
#include <pthread.h>

#include <stdexcept>

#include <sane/sane.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Every option the test backend reads from test.conf, at its own default:
// the backend stays loaded (see Folder), so a value a test set earlier would
// otherwise stay in force.
const QByteArray kDefaults = "number_of_devices 2\n"
                             "mode Gray\n"
                             "depth 8\n"
                             "hand-scanner false\n"
                             "three-pass false\n"
                             "three-pass-order RGB\n"
                             "resolution_min 1.0\n"
                             "resolution_max 1200.0\n"
                             "resolution_quant 1.0\n"
                             "resolution 50.0\n"
                             "scan-source \"Flatbed\"\n"
                             "test-picture \"Solid black\"\n"
                             "invert-endianess false\n"
                             "read-limit false\n"
                             "read-limit-size 1\n"
                             "read-delay false\n"
                             "read-delay-duration 1000\n"
                             "read-status-code \"Default\"\n"
                             "ppl-loss 0\n"
                             "fuzzy-parameters false\n"
                             "non-blocking false\n"
                             "select-fd false\n"
                             "enable-test-options false\n"
                             "geometry_min 0.0\n"
                             "geometry_max 200.0\n"
                             "geometry_quant 1.0\n"
                             "tl_x 0.0\n"
                             "tl_y 0.0\n"
                             "br_x 80.0\n"
                             "br_y 100.0\n";

void Write(const QString &path, const QByteArray &content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The folder, made and announced to the library on first use. The test
// backend stays loaded from then on, so that leaks inside it keep its name
// (see the suppression below).
const QTemporaryDir &Folder() {
    static const QTemporaryDir folder = [] {
        QTemporaryDir dir;
        if (!dir.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        Write(dir.filePath(QStringLiteral("dll.conf")), "test\n");
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
        // The backends live in the folder "sane" beside the SANE library.
        Dl_info library{};
        if (dladdr(reinterpret_cast<void *>(&sane_init), &library) == 0)
            throw std::runtime_error("cannot find the SANE library");
        const QString backend =
            QFileInfo(QString::fromLocal8Bit(library.dli_fname)).absolutePath() +
            QStringLiteral("/sane/libsane-test.so.1");
        if (dlopen(backend.toLocal8Bit().constData(), RTLD_NOW) == nullptr)
            throw std::runtime_error("cannot load " + backend.toStdString());
        return dir;
    }();
    return folder;
}

} // namespace

SaneTestConfig::SaneTestConfig(const QByteArray &testConf) {
    Write(Folder().filePath(QStringLiteral("test.conf")), kDefaults + testConf);
}

// The test backend's reader thread asks for asynchronous cancellation, and the
// backend cancels it at the end of every page, as soon as the last bytes are
// read: the cancellation may then land while the thread frees its buffer,
// leaving the allocator's lock held, and the thread's exit then waits for
// that lock forever (the capture never ends). In the executables that drive
// the test scanner the request is kept deferred: the thread stops only at a
// cancellation point, such as its write to the pipe, or ends on its own.
extern "C" __attribute__((visibility("default"))) int pthread_setcanceltype(int type,
                                                                            int *oldtype) {
    static const auto real =
        reinterpret_cast<int (*)(int, int *)>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return real(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldtype);
}

// A page cancelled part-way stops the reader thread inside its write, and the
// thread then never frees its buffer. That loss belongs to the backend, not
// to the program: LeakSanitizer skips it.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions() {
    return "leak:libsane-test.so\n";
}
