/*
 * Implements the file operations with POSIX calls on paths encoded by QFile::encodeName. Each
 * failure it detects is raised through Falhar as EFalhaDeArquivo, carrying a message and the errno
 * value, except Renomear, which hands the work to RenomearArquivo. TDescritor closes every
 * descriptor it holds on every exit path, including a raise. Gravar creates the file, writes it
 * whole and checks the close result, and removes the partial file when any of these steps fails.
 */
#include "Infra/TOperacoesDeArquivo.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "App/EFalhaDeArquivo.h"
#include "Infra/RenomearArquivo.h"

namespace {

// Callers pass errno straight from the failing call. The exception keeps that number beside the
// message "<acao> [<path>]: <strerror text>", so callers can tell the causes apart.
[[noreturn]] void Falhar(const QString &acao, const QString &caminho, int erro) {
    throw EFalhaDeArquivo(QStringLiteral("Não foi possível %1 [%2]: %3")
                              .arg(acao, caminho, QString::fromLocal8Bit(std::strerror(erro))),
                          erro);
}

// Closes the descriptor when it goes out of scope, unless Fechar already did.
class TDescritor {
public:
    explicit TDescritor(int fd) : FFd(fd) {}
    // A negative descriptor, from a failed open or from Fechar, is skipped, so no descriptor is
    // closed twice.
    ~TDescritor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescritor(const TDescritor &) = delete;
    TDescritor &operator=(const TDescritor &) = delete;

    int Fd() const { return FFd; }
    // The result of close: a delayed write error shows here.
    int Fechar() {
        const int resultado = ::close(FFd);
        // Marked closed even when close failed, so the destructor never retries it.
        FFd = -1;
        return resultado;
    }

private:
    int FFd;
};

} // namespace

void TOperacoesDeArquivo::Renomear(const QString &de, const QString &para) {
    RenomearArquivo(de, para);
}

void TOperacoesDeArquivo::Remover(const QString &arquivo) {
    // A file that is already missing counts as removed, so removing it twice succeeds.
    if (::unlink(QFile::encodeName(arquivo).constData()) != 0 && errno != ENOENT)
        Falhar(QStringLiteral("excluir"), arquivo, errno);
}

void TOperacoesDeArquivo::Gravar(const QString &arquivo, const QByteArray &conteudo) {
    const QByteArray nome = QFile::encodeName(arquivo);
    // O_EXCL makes an existing file fail with EEXIST, so Gravar never overwrites anything. The
    // mode is owner read and write, further reduced by the umask, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    TDescritor fd(
        ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (fd.Fd() < 0)
        Falhar(QStringLiteral("criar"), arquivo, errno);
    int erro = 0;
    // The loop resumes after short writes. For 10000 bytes, a first write of 4096 makes the next
    // one start at offset 4096 with 5904 bytes. A return of 0 and EINTR are retried, and any other
    // error stops the loop.
    for (qsizetype gravado = 0; gravado < conteudo.size() && erro == 0;) {
        const ssize_t n = ::write(fd.Fd(), conteudo.constData() + gravado,
                                  static_cast<size_t>(conteudo.size() - gravado));
        if (n > 0)
            gravado += n;
        else if (n < 0 && errno != EINTR)
            erro = errno;
    }
    // Close runs only after every write succeeded; otherwise the destructor closes the descriptor.
    // A close error is treated like a write error.
    if (erro == 0 && fd.Fechar() != 0)
        erro = errno;
    // The partial file is unlinked before the raise, so no truncated file stays under the name;
    // the unlink result is ignored.
    if (erro != 0) {
        ::unlink(nome.constData());
        Falhar(QStringLiteral("gravar"), arquivo, erro);
    }
}

void TOperacoesDeArquivo::CriarPasta(const QString &pasta) {
    // The folder is owner-only. An existing folder raises with EEXIST, unlike the tolerant
    // Remover.
    if (::mkdir(QFile::encodeName(pasta).constData(), S_IRWXU) != 0)
        Falhar(QStringLiteral("criar a pasta"), pasta, errno);
}

void TOperacoesDeArquivo::RemoverPasta(const QString &pasta) {
    // rmdir removes only an empty folder; a folder with contents raises.
    if (::rmdir(QFile::encodeName(pasta).constData()) != 0)
        Falhar(QStringLiteral("excluir a pasta"), pasta, errno);
}

void TOperacoesDeArquivo::Sincronizar(const QString &caminho) {
    // Also takes a folder: opening it read-only and calling fsync flushes its entries, such as the
    // new name given by a rename.
    const TDescritor fd(::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Fd() < 0)
        Falhar(QStringLiteral("abrir"), caminho, errno);
    if (::fsync(fd.Fd()) != 0)
        Falhar(QStringLiteral("sincronizar"), caminho, errno);
}
