#include "platform/file_paths.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kbc {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::platform)
};

constexpr char16_t kFirstKeptByte = 0xDC80; // U+DC80 keeps the byte 0x80, up to U+DCFF for 0xFF
// As many links as the kernel follows on one path before it says ELOOP.
constexpr int kMostLinks = 40;

FollowedPath refused(const Refusal& why)
{
    FollowedPath followed;
    followed.refusal = why;
    return followed;
}

FollowedPath refusedBy(int error)
{
    return refused(Refusal::fromErrno(error));
}

QString linkRefusal(const QByteArray& link)
{
    return Texts::tr("The symbolic link %1 belongs to another user in a folder that everyone may write to, "
                          "and is not followed")
        .arg(fileNameFromBytes(link));
}

// The parts of a path, in order, without the empty ones that slashes in a row make.
QList<QByteArray> partsOf(QByteArrayView path)
{
    QList<QByteArray> parts;
    for (const QByteArray& part : path.toByteArray().split('/')) {
        if (!part.isEmpty() && part != ".")
            parts.append(part);
    }
    return parts;
}

bool onProc(const QByteArray& folder)
{
    struct statfs system {};
    return ::statfs(folder.isEmpty() ? "/" : folder.constData(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

QByteArray readLink(const QByteArray& path)
{
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t size = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        if (size < 0)
            return {};
        if (size < target.size())
            return target.first(size);
        target.resize(target.size() * 2);
    }
}

} // namespace

qsizetype utf8SequenceLength(QByteArrayView bytes)
{
    const auto unit = [bytes](qsizetype at) { return char32_t(uchar(bytes[at])); };
    const char32_t lead = unit(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype at = 1; at < length; ++at) {
        if ((unit(at) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (unit(at) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        if (const qsizetype length = utf8SequenceLength(bytes.sliced(at)); length > 0) {
            name += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        } else {
            name += QChar(char16_t(kFirstKeptByte + uchar(bytes[at]) - 0x80));
            ++at;
        }
    }
    return name;
}

QByteArray fileNameBytes(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0; // the start of the text not yet written
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < name.size() && name[at + 1].isLowSurrogate()) {
            ++at; // a pair is a character, whatever its low half
        } else if (unit >= kFirstKeptByte && unit <= 0xDCFF) {
            bytes += name.sliced(run, at - run).toUtf8();
            bytes += char(unit - kFirstKeptByte + 0x80);
            run = at + 1;
        }
    }
    bytes += name.sliced(run).toUtf8();
    return bytes;
}

bool mayFollowLink(const struct stat& folder, const struct stat& link)
{
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Part by part, as the kernel walks a path, so that the rule is applied to every link
// on it, not only to the last part. What is resolved so far has no links, so ".." is
// its folder.
FollowedPath followPath(const QByteArray& path)
{
    if (path.isEmpty())
        return refusedBy(ENOENT);
    QList<QByteArray> pending = partsOf(path);
    QByteArray resolved; // "" is the root
    if (!path.startsWith('/')) {
        char* current = ::getcwd(nullptr, 0);
        if (!current)
            return refusedBy(errno);
        resolved = current;
        std::free(current);
        if (resolved == "/")
            resolved.clear();
    }
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray part = pending.takeFirst();
        if (part == "..") {
            resolved.truncate(std::max<qsizetype>(resolved.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray candidate = resolved + '/' + part;
        struct stat status {};
        if (::lstat(candidate.constData(), &status) != 0) {
            if (errno == ENOENT && pending.isEmpty()) { // a name not yet taken
                resolved = candidate;
                break;
            }
            return refusedBy(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            if (!pending.isEmpty() && !S_ISDIR(status.st_mode))
                return refusedBy(ENOTDIR);
            resolved = candidate;
            continue;
        }
        struct stat folder {};
        if (::stat(resolved.isEmpty() ? "/" : resolved.constData(), &folder) != 0)
            return refusedBy(errno);
        if (!mayFollowLink(folder, status))
            return refused(linkRefusal(candidate));
        if (++links > kMostLinks)
            return refusedBy(ELOOP);
        const QByteArray target = readLink(candidate);
        const int readError = target.isEmpty() ? errno : 0;
        // The files of /proc (/dev/stdout, /proc/self/fd/1) lead to open files, which may
        // have no name at all ("pipe:[4711]"): from there the path is used as it is.
        const QByteArray absolute = target.startsWith('/') ? target : resolved + '/' + target;
        if (onProc(resolved) && (target.isEmpty() || ::access(absolute.constData(), F_OK) != 0)) {
            FollowedPath followed;
            followed.path = candidate;
            for (const QByteArray& rest : pending)
                followed.path += '/' + rest;
            followed.throughProc = true;
            return followed;
        }
        if (target.isEmpty())
            return refusedBy(readError == 0 ? ENOENT : readError);
        if (target.startsWith('/'))
            resolved.clear();
        pending = partsOf(target) + pending;
    }
    FollowedPath followed;
    followed.path = resolved.isEmpty() ? QByteArray("/") : resolved;
    return followed;
}

FollowedPath followPath(const QString& path)
{
    return followPath(fileNameBytes(path));
}

int openFollowed(const FollowedPath& followed, int flags, mode_t mode)
{
    if (followed.path.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    if (followed.throughProc)
        return ::open(followed.path.constData(), flags, mode);
    open_how how {};
    how.flags = quint64(flags);
    how.mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? quint64(mode) : 0;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, followed.path.constData(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return int(fd);
    // Without openat2 (or where a sandbox forbids it) the last part at least is not followed.
    return ::open(followed.path.constData(), flags | O_NOFOLLOW, mode);
}

QByteArray descriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

} // namespace kbc
