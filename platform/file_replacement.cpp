#include "platform/file_replacement.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kbc {

namespace {

// ".statement.txt.kbc-save-Xy3kQ9": hidden, so that a script's "*" never picks it up,
// and cut to fit the longest file name the system takes.
constexpr std::string_view kTemporaryMark = ".kbc-save-";
constexpr qsizetype kRandomLength = 6;
constexpr qsizetype kLongestStem = 200;

QByteArray temporaryPrefix(const QByteArray& name)
{
    return '.' + name.left(kLongestStem) + QByteArray(kTemporaryMark.data(), qsizetype(kTemporaryMark.size()));
}

QByteArray randomName(const QByteArray& prefix)
{
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = prefix;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(quint32(kLetters.size()))];
    return name;
}

// ".NAME.kbc-save-XXXXXX", of any file.
bool isTemporaryName(std::string_view name)
{
    const std::size_t random = std::size_t(kRandomLength);
    if (!name.starts_with('.') || name.size() < 2 + kTemporaryMark.size() + random)
        return false;
    const std::string_view tail = name.substr(name.size() - random);
    return name.substr(name.size() - random - kTemporaryMark.size(), kTemporaryMark.size()) == kTemporaryMark
        && std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A folder is looked at once in a process: a look at a folder of 2,000 statements for
// each of them would cost more system time than rewriting them. It is known by its
// name as well, since a folder made anew may get the number of one removed.
bool firstVisitOf(int folder, const QByteArray& path)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0)
        return false;
    static std::mutex mutex;
    static std::set<std::tuple<dev_t, ino_t, QByteArray>> visited;
    const std::lock_guard lock(mutex);
    return visited.emplace(status.st_dev, status.st_ino, path).second;
}

FileIdentity identityFrom(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size), qint64(status.st_mtim.tv_sec),
            qint64(status.st_mtim.tv_nsec)};
}

// The lock of a temporary file lasts as long as its writer: one that can be taken is
// a leftover. The name is checked to be still that file before it goes.
void removeIfAbandoned(int folder, const char* name)
{
    int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) // it has its file's mode, which may not let its owner read
        fd = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino)
        (void)::unlinkat(folder, name, 0);
    ::close(fd);
}

// A folder that may not be listed keeps its leftovers.
void removeLeftovers(int folder, const QByteArray& path)
{
    if (!firstVisitOf(folder, path))
        return;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryName(entry->d_name))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    for (const std::string& name : leftovers)
        removeIfAbandoned(folder, name.c_str());
}

// What the system may refuse to give the new file although the old one has it: a
// security label or a capability the user may not set, a name space or a size its
// file system does not take. Such an attribute is left behind rather than the save
// failed; any other failure (a full disk, say) fails it.
bool isRefusedAttribute(int error)
{
    return error == EPERM || error == EACCES || error == ENOTSUP || error == EOPNOTSUPP || error == E2BIG
        || error == ERANGE || error == EINVAL;
}

// Reads what `get` gives into `buffer`, growing it while the value does not fit.
template <typename Get>
ssize_t readGrowing(std::vector<char>& buffer, Get get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size <= 0)
            return size;
        buffer.resize(std::size_t(size));
        const ssize_t read = get(buffer.data(), buffer.size());
        if (read >= 0 || errno != ERANGE) // ERANGE: it grew in between
            return read;
    }
}

// Extended attributes, the access ACL (system.posix_acl_access) among them, from the
// old file to its replacement. They are copied after the owner and the mode, which
// would clear a capability and recompute an ACL's mask.
int copyAttributes(const char* from, int to)
{
    std::vector<char> names;
    const ssize_t namesSize =
        readGrowing(names, [&](char* buffer, std::size_t capacity) { return ::listxattr(from, buffer, capacity); });
    if (namesSize < 0) // none kept by the file system, or no old file any more
        return errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOENT ? 0 : errno;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + namesSize; name += std::strlen(name) + 1) {
        const ssize_t size =
            readGrowing(value, [&](char* buffer, std::size_t capacity) { return ::getxattr(from, name, buffer, capacity); });
        if (size < 0) {
            if (errno == ENODATA || isRefusedAttribute(errno)) // gone meanwhile, or not the user's to read
                continue;
            return errno;
        }
        if (::fsetxattr(to, name, value.data(), std::size_t(size), 0) != 0 && !isRefusedAttribute(errno))
            return errno;
    }
    return 0;
}

// Why a file of this type is not replaced by a regular one: a named pipe or a device
// would stop being one, and a program reading it would be cut off.
QString notReplaced(mode_t mode)
{
    if (S_ISDIR(mode))
        return qt_error_string(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("This is a named pipe (FIFO), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("This is a device, not a regular file");
    return QStringLiteral("This is not a regular file");
}

// The file that a save replaces: a symbolic link is followed to its target, so the
// link itself stays in place.
QString saveTargetOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

} // namespace

bool DescriptorWriter::openDescriptor(int fd)
{
    fd_ = fd;
    failed_ = false;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void DescriptorWriter::close()
{
    QIODevice::close();
    fd_ = -1;
}

// All of it or a failure: a short write is followed by another for the rest.
qint64 DescriptorWriter::writeData(const char* data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const ssize_t result = ::write(fd_, data + written, std::size_t(size - written));
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0) {
            failed_ = true;
            setErrorString(qt_error_string(errno));
            return -1;
        }
        written += result;
    }
    return written;
}

std::optional<FileIdentity> identityOf(const QFileDevice& file)
{
    struct stat status {};
    if (file.handle() < 0 || ::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return identityFrom(status);
}

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return identityFrom(status);
}

// A rename replaces a file whatever its own permissions say.
bool isReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    // The mode bits only: WriteUser tells what the current user may do.
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && !info.isDir() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

FileReplacement::FileReplacement(QString path)
    : path_(std::move(path))
{
}

FileReplacement::~FileReplacement()
{
    if (!temporaryName_.isEmpty())
        (void)::unlinkat(folder_, temporaryName_.constData(), 0);
    close();
    if (folder_ >= 0)
        ::close(folder_);
}

bool FileReplacement::open()
{
    const QString target = saveTargetOf(path_);
    target_ = QFile::encodeName(target);
    const QFileInfo info(target);
    name_ = QFile::encodeName(info.fileName());
    struct stat old {};
    if (::stat(target_.constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return fail(notReplaced(old.st_mode));
        if (::access(target_.constData(), W_OK) != 0 && errno == EROFS)
            return fail(EROFS);
        if (isReadOnlyFile(target))
            return fail(QStringLiteral("The file is read-only"));
        replaces_ = true;
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return fail(errno);
    removeLeftovers(folder_, folder);
    if (!createUnnamed() && !createNamed())
        return false;
    // The permission bits are copied as they are: QFile's view of them, where the
    // owner's bits stand for what the current user may do, would turn 444 into 644 for
    // root. The owner goes first, since changing it clears set-group-ID.
    if (replaces_) {
        (void)::fchown(fd_, old.st_uid, old.st_gid);
        (void)::fchmod(fd_, old.st_mode & 07777);
    }
    return writer_.openDescriptor(fd_);
}

// A file with no name at all until it is complete, where the file system has them.
bool FileReplacement::createUnnamed()
{
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
}

// Elsewhere the named file from the start; between its creation and its lock another
// save may take it for a leftover, and then a new one is made.
bool FileReplacement::createNamed()
{
    close();
    constexpr int kAttempts = 100;
    const QByteArray prefix = temporaryPrefix(name_);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray name = randomName(prefix);
        fd_ = ::openat(folder_, name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        struct stat opened {};
        struct stat named {};
        if (::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &opened) == 0
            && ::fstatat(folder_, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && opened.st_ino == named.st_ino
            && opened.st_dev == named.st_dev) {
            temporaryName_ = name;
            return true;
        }
        close();
    }
    return fail(EEXIST);
}

// Links the unnamed file under a temporary name, the only way to give it one.
bool FileReplacement::giveName()
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray name = randomName(temporaryPrefix(name_));
        int linked = ::linkat(AT_FDCWD, self.constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) // no /proc: the direct way, which needs more rights
            linked = ::linkat(fd_, "", folder_, name.constData(), AT_EMPTY_PATH);
        if (linked == 0) {
            temporaryName_ = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool FileReplacement::commit(const std::optional<FileIdentity>& unchangedSince)
{
    if (fd_ < 0)
        return error_.isEmpty() ? fail(QStringLiteral("The file is not open")) : false;
    if (writer_.failed())
        return fail(writer_.errorString());
    if (replaces_) {
        if (const int error = copyAttributes(target_.constData(), fd_); error != 0)
            return fail(error);
    }
    // The content and its size reach the disk before the rename can show them; the
    // file system's journal keeps the metadata in order.
    if (::fdatasync(fd_) != 0)
        return fail(errno);
    if (unchangedSince) {
        struct stat now {};
        if (::fstatat(folder_, name_.constData(), &now, 0) != 0 || identityFrom(now) != *unchangedSince) {
            targetChanged_ = true;
            return fail(QStringLiteral("The file was changed by another program since it was read"));
        }
    }
    if (temporaryName_.isEmpty() && !giveName())
        return false;
    if (::renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0)
        return fail(errno);
    temporaryName_.clear();
    close();
    return true;
}

QString FileReplacement::errorString() const
{
    return error_.isEmpty() ? writer_.errorString() : error_;
}

bool FileReplacement::fail(int error)
{
    return fail(qt_error_string(error));
}

bool FileReplacement::fail(const QString& why)
{
    error_ = why;
    return false;
}

void FileReplacement::close()
{
    writer_.close();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace kbc
