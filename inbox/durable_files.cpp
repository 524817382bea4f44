/*
 * Wraps the system calls that create, move, sync and lock files, and hands their errors back as
 * values. writeNewFile syncs a file's bytes and moveNoReplace gives a file another name, but
 * neither syncs the folder: the caller does that with syncFolder, after the name is made, for the
 * name itself to survive a crash.
 */
#include "inbox/durable_files.h"

#include "platform/file_facts.h"

#include <QCryptographicHash>

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kbc::inbox {

namespace {

// `to` names the very file `from` names: a link made before a crash, whose unlink was not.
bool sameFileAt(const QByteArray& from, const QByteArray& to)
{
    // lstat looks at the names themselves: a symbolic link to the file is not taken for the file.
    struct stat fromStatus {}, toStatus {};
    return ::lstat(from.constData(), &fromStatus) == 0 && ::lstat(to.constData(), &toStatus) == 0
        && sameFile(fromStatus, toStatus);
}

// The name `to` taken: by another file, or by this one already, whose old name is then dropped.
MoveResult taken(const QByteArray& from, const QByteArray& to)
{
    if (!sameFileAt(from, to))
        return {Moved::NameTaken, std::nullopt};
    if (::unlink(from.constData()) != 0)
        return {Moved::Failed, Refusal::fromErrno(errno)};
    return {};
}

} // namespace

Refusal writeNewFile(const QByteArray& path, QByteArrayView bytes)
{
    // O_EXCL refuses a name that exists, so the unlink after a later error removes a file this
    // call made.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Refusal::fromErrno(errno);
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero bytes written sets no errno; taking it for a full disk ends a loop that would not
        // advance.
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        at += written;
        left -= written;
    }
    // Synced before closing, so that a late write error is still reported; the first error is the
    // one kept.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(path.constData());
        return Refusal::fromErrno(error);
    }
    return std::nullopt;
}

MoveResult moveNoReplace(const QByteArray& from, const QByteArray& to)
{
    // Checks and renames in one step, so that no other process can take `to` in between.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EEXIST)
        return taken(from, to);
    if (errno != EINVAL && errno != ENOSYS)
        return {Moved::Failed, Refusal::fromErrno(errno)};
    // A file system without RENAME_NOREPLACE: link() never replaces either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno == EEXIST ? taken(from, to) : MoveResult{Moved::Failed, Refusal::fromErrno(errno)};
    // Until this succeeds the file has both names. After a stop here, a later call with the same
    // names finds `to` taken, and `taken` drops the old name.
    if (::unlink(from.constData()) != 0)
        return {Moved::Failed, Refusal::fromErrno(errno)};
    return {};
}

Refusal syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Refusal::fromErrno(errno);
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error == 0 ? Refusal() : Refusal::fromErrno(error);
}

Refusal makeFolders(const QByteArray& folder)
{
    struct stat status {};
    if (::stat(folder.constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? Refusal() : Refusal::fromErrno(ENOTDIR);
    const qsizetype slash = folder.lastIndexOf('/');
    // "a/b/c" makes "a", then "a/b", then itself. A slash at 0 is the root, which needs no making.
    if (slash > 0) {
        if (const Refusal above = makeFolders(folder.left(slash)))
            return above;
    }
    // EEXIST is no failure: another process may have made the folder since the stat, and for
    // "a/b/" the call above just did.
    if (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST)
        return Refusal::fromErrno(errno);
    return std::nullopt;
}

FileLock takeLock(const QByteArray& path)
{
    FileLock lock;
    // Opened without O_TRUNC, since the file may hold the pid of the process that has the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock.refusal = Refusal::fromErrno(errno);
        return lock;
    }
    // The lock goes with the open descriptor, not with the file being there: a file left behind by
    // an ended process holds nobody up.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t got = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        lock.holder = QString::fromLatin1(pid, got > 0 ? qsizetype(got) : 0).trimmed();
        return lock;
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Emptied first, as a shorter pid would leave old digits behind it: "99" written over "12345"
    // would leave "45" on a second line.
    const ssize_t wrote = ::ftruncate(fd, 0) != 0 ? -1 : ::pwrite(fd, pid.constData(), std::size_t(pid.size()), 0);
    if (wrote != pid.size()) {
        // A short write sets no errno: the disk is taken to be full, as for a new file.
        lock.refusal = Refusal::fromErrno(wrote < 0 ? errno : ENOSPC);
        ::close(fd);
        return lock;
    }
    // The descriptor stays open for as long as the lock is needed; closing it gives the lock up.
    lock.fd = fd;
    return lock;
}

bool exists(const QByteArray& path)
{
    // With lstat a symbolic link that leads nowhere still counts, as its name is in use.
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

QByteArray sha256Hex(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

} // namespace kbc::inbox
