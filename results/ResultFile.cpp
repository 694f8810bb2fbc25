#include "ResultFile.h"

#include "Paths.h"
#include "ResultCsv.h"
#include "ResultsError.h"
#include "ResultsMessages.h"
#include "SystemErrors.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kviz {

namespace {

// Another program of this machine holds the lock only for the moment of one append; a lock held
// longer than this belongs to a program stuck on a dead network share.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

[[noreturn]] void fail(const ErrorKind& what, const QString& path, int error) {
    throw ResultsError(what, {shownPath(path), systemCause(error)});
}

// The descriptor, closed on every way out; close() is checked where its error matters.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The owner can read and write, the teacher's group (which a drop-box folder hands down) can
// read, and other machines' accounts can do nothing.
constexpr mode_t kNewFileMode = 0640;

int openForAppend(const QString& path, bool& readable) {
    const QByteArray native = QFile::encodeName(path);
    for (;;) {
        readable = true;
        int fd = ::open(native.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && errno == EACCES) {
            // A drop-box may grant writing only.
            readable = false;
            fd =
                ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kNewFileMode);
        }
        if (fd >= 0)
            return fd;
        if (errno == EINTR)
            continue;
        const int error = errno;
        const QString folder = QFileInfo(path).absolutePath();
        if ((error == ENOENT || error == ENOTDIR) && !QFileInfo(folder).isDir())
            throw ResultsError(msg::ResultsFolderUnreachable, {shownPath(folder)});
        fail(msg::ResultsFileNotOpened, path, error);
    }
}

// Waits for the lock of the whole file. Locks of open file descriptions exclude the other programs
// of this machine and, on a network share, the server's other clients. A share that keeps no locks
// at all still gets the line in one append.
void lockWholeFile(int fd, const QString& path) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return;
        const int error = errno;
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS)
            return;
        if (error != EINTR && error != EAGAIN && error != EACCES)
            fail(msg::ResultsFileNotLocked, path, error);
        if (std::chrono::steady_clock::now() >= giveUp)
            fail(msg::ResultsFileNotLocked, path, EAGAIN);
        std::this_thread::sleep_for(kLockRetry);
    }
}

bool endsInsideALine(int fd, off_t size) {
    char last = '\n';
    for (;;) {
        const ssize_t n = ::pread(fd, &last, 1, size - 1);
        if (n >= 0 || errno != EINTR)
            return n == 1 && last != '\n';
    }
}

} // namespace

void appendToResultsFile(const QString& path, const QByteArray& line, const WriteCall& write) {
    const WriteCall& put = write ? write : WriteCall(::write);
    bool readable = true;
    Descriptor fd(openForAppend(path, readable));
    lockWholeFile(fd.get(), path);

    const auto cannotWrite = [&](int error) { fail(msg::ResultsFileNotWritten, path, error); };
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        cannotWrite(errno);
    QByteArray bytes;
    if (st.st_size == 0)
        bytes = resultsFileStart();
    else if (readable && endsInsideALine(fd.get(), st.st_size))
        bytes = QByteArrayLiteral("\r\n");
    bytes += line;

    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            put(fd.get(), bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            cannotWrite(n < 0 ? errno : ENOSPC);
        done += n;
    }
    if (::fdatasync(fd.get()) != 0 && errno != EINVAL && errno != EROFS)
        cannotWrite(errno);
    // A network share may report a failed write only when the file is closed.
    if (::close(fd.release()) != 0 && errno != EINTR)
        cannotWrite(errno);
}

} // namespace kviz
