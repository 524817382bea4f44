#include "platform/file_facts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kbc {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::platform)
};
} // namespace

Refusal notRegularFile(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return Texts::tr("it is a directory");
    if (S_ISFIFO(mode))
        return Texts::tr("it is a named pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Texts::tr("it is a device");
    return Texts::tr("it is not a regular file");
}

Refusal tooLargeFile()
{
    return {Texts::tr("it is larger than the %1 MB limit").arg(kMaxTextFileSize / (1024 * 1024)), Refusal::Cause::TooLarge};
}

QString changingFile()
{
    return Texts::tr("another program kept changing it while it was read");
}

QString cutShortFile()
{
    return Texts::tr("it was cut short while it was read");
}

QString asSentence(const QString& reason)
{
    return reason.isEmpty() ? reason : reason.first(1).toUpper() + reason.sliced(1);
}

Refusal refusalOfType(const QString& path)
{
    const FollowedPath followed = followPath(path);
    struct stat status {};
    if (followed.path.isEmpty() || ::stat(followed.path.constData(), &status) != 0)
        return std::nullopt;
    return notRegularFile(status.st_mode);
}

// The type is looked at before the open, and again on the open descriptor in case the
// path was replaced in between; O_NONBLOCK keeps even that open from waiting. Symbolic
// links are followed by the rule of shared folders (see file_paths.h).
Refusal openRegularFile(const QString& path, QFile& file, QIODevice::OpenMode mode, const std::function<void()>& afterLook)
{
    const FollowedPath followed = followPath(path);
    if (!followed.ok())
        return followed.refusal;
    struct stat status {};
    if (::stat(followed.path.constData(), &status) != 0)
        return Refusal::fromErrno(errno);
    if (Refusal refusal = notRegularFile(status.st_mode))
        return refusal;
    if (afterLook)
        afterLook();
    const int fd = openFollowed(followed, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Refusal::fromErrno(errno);
    Refusal refusal = ::fstat(fd, &status) != 0 ? Refusal::fromErrno(errno) : notRegularFile(status.st_mode);
    if (!refusal && !file.open(fd, mode, QFileDevice::AutoCloseHandle))
        refusal = file.errorString();
    if (refusal)
        ::close(fd);
    return refusal;
}

FileIdentity identityFrom(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size), qint64(status.st_mtim.tv_sec),
            qint64(status.st_mtim.tv_nsec)};
}

std::optional<FileIdentity> identityOf(const QFileDevice& file)
{
    struct stat status {};
    if (file.handle() < 0) {
        errno = EBADF; // as fstat says of a closed file, for the caller that reports errno
        return std::nullopt;
    }
    if (::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return identityFrom(status);
}

std::optional<FileIdentity> identityOf(const QString& path) { return versionOf(path).identity; }

FileVersion versionOf(const QString& path)
{
    FileVersion version;
    const FollowedPath followed = followPath(path);
    struct stat status {};
    if (!followed.ok())
        version.refusal = followed.refusal;
    else if (::stat(followed.path.constData(), &status) != 0)
        version.refusal = Refusal::fromErrno(errno);
    else
        version.identity = identityFrom(status);
    return version;
}

bool FileVersion::gone() const { return refusal.systemError() == ENOENT || refusal.systemError() == ENOTDIR; }

// A rename replaces a file whatever its own permissions say: the mode bits are looked
// at as well as what the current user may do.
bool isReadOnlyFile(const QString& path, int* systemError)
{
    if (systemError)
        *systemError = 0;
    const FollowedPath followed = followPath(path);
    struct stat status {};
    if (followed.path.isEmpty() || ::stat(followed.path.constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    const bool writable = ::access(followed.path.constData(), W_OK) == 0;
    const int why = writable ? 0 : errno;
    if (systemError && (why == EROFS || (why != 0 && (status.st_mode & 0222) != 0)))
        *systemError = why;
    return !writable || (status.st_mode & 0222) == 0;
}

bool statusOf(const QString& path, int stream, struct stat& status)
{
    if (path == QLatin1String("-"))
        return ::fstat(stream, &status) == 0;
    const FollowedPath followed = followPath(path);
    return !followed.path.isEmpty() && ::stat(followed.path.constData(), &status) == 0;
}

bool isSameFile(const QString& input, const QString& output)
{
    struct stat in {}, out {};
    return statusOf(input, STDIN_FILENO, in) && statusOf(output, STDOUT_FILENO, out) && S_ISREG(out.st_mode)
        && sameFile(in, out);
}

qint64 readFully(QIODevice& device, char* into, qint64 count)
{
    qint64 filled = 0;
    while (filled < count) {
        const qint64 size = device.read(into + filled, count - filled);
        if (size < 0)
            return -1;
        if (size == 0)
            break;
        filled += size;
    }
    return filled;
}

Refusal readUpTo(QIODevice& device, QByteArray& bytes, qsizetype count)
{
    const qsizetype at = bytes.size();
    if (at >= count)
        return std::nullopt;
    bytes.resize(count);
    const qint64 size = readFully(device, bytes.data() + at, count - at);
    if (size < 0) {
        bytes.truncate(at);
        return device.errorString();
    }
    bytes.truncate(at + qsizetype(size));
    return std::nullopt;
}

Refusal readToEnd(QIODevice& device, QByteArray& bytes, qint64 expected)
{
    constexpr qsizetype kFirstGuess = 64 * 1024;
    constexpr qsizetype kMost = qsizetype(kMaxTextFileSize) + 1; // one more tells a text over the limit
    // One more byte than expected, so that the end is found without growing the buffer.
    qsizetype target = std::min(kMost, bytes.size() + (expected > 0 ? qsizetype(expected) + 1 : kFirstGuess));
    for (;;) {
        if (Refusal refusal = readUpTo(device, bytes, target))
            return refusal;
        if (bytes.size() > kMaxTextFileSize)
            return tooLargeFile();
        if (bytes.size() < target)
            return std::nullopt;
        target = std::min(kMost, 2 * target);
    }
}

Refusal readFileVersion(const QString& path, QByteArray& bytes, std::optional<FileIdentity>& version,
                        const AfterRead& afterRead)
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QFile file;
        if (Refusal refusal = openRegularFile(path, file))
            return refusal;
        const std::optional<FileIdentity> before = identityOf(file);
        if (!before)
            return Refusal::fromErrno(errno);
        if (before->size > kMaxTextFileSize)
            return tooLargeFile();
        bytes.clear();
        if (Refusal refusal = readToEnd(file, bytes, before->size))
            return refusal;
        if (afterRead)
            afterRead(attempt);
        // Still the file at `path`, as it was when the read began: a change gives another
        // size or time. A file of the system may hold less than it says.
        if (identityOf(file) == before && identityOf(path) == before) {
            version = before;
            return std::nullopt;
        }
    }
    bytes.clear();
    return changingFile();
}

WholeInput::~WholeInput()
{
    if (mapped_)
        ::munmap(mapped_, mappedSize_);
}

Refusal WholeInput::open(const QString& path)
{
    if (path == QLatin1String("-")) {
        if (!file_.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            return file_.errorString();
        // Standard input may be a file as well, mapped like a named one.
    } else if (Refusal refusal = openRegularFile(path, file_, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return refusal;
    }
    identity_ = identityOf(file_);
    struct stat status {};
    const bool regular = ::fstat(file_.handle(), &status) == 0 && S_ISREG(status.st_mode);
    const qint64 start = regular ? std::max<qint64>(::lseek(file_.handle(), 0, SEEK_CUR), 0) : 0;
    const qint64 size = regular ? std::max<qint64>(qint64(status.st_size) - start, 0) : 0;
    if (size > kMaxTextFileSize)
        return tooLargeFile();
    // A file of the system may say any size: where it cannot be mapped, it is read. The
    // pages are not filled in advance: that took the system 5 ms for 100 MB on the calling
    // thread, where the UTF-8 check, which first reads them, touches them on every core.
    if (size > 0) {
        const std::size_t length = std::size_t(start + size);
        void* const mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file_.handle(), 0);
        if (mapped != MAP_FAILED) {
            mapped_ = static_cast<char*>(mapped);
            mappedSize_ = length;
            bytes_ = QByteArrayView(mapped_ + start, qsizetype(size));
            return std::nullopt;
        }
    }
    if (path != QLatin1String("-")) {
        file_.close();
        if (Refusal refusal = readFileVersion(path, read_, identity_))
            return refusal;
    } else if (Refusal refusal = readToEnd(file_, read_, size)) {
        return refusal;
    }
    bytes_ = read_;
    return std::nullopt;
}

bool WholeInput::unchanged() const
{
    return !mapped_ || identityOf(file_) == identity_;
}

} // namespace kbc
