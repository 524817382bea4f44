#include "platform/file_replacement.h"

#include "platform/file_facts.h"
#include "platform/file_paths.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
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
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::platform)
};

// ".statement.txt.kbc-save-Xy3kQ9": hidden, so that a script's "*" never picks it up,
// and cut to fit the longest file name the system takes.
constexpr std::string_view kTemporaryMark = ".kbc-save-";
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr qsizetype kRandomLength = 6;
constexpr qsizetype kLongestStem = 200;
// Set on a temporary file before it has a name, so that a user's file of a like name
// is never taken for one.
constexpr const char* kTemporaryAttribute = "user.kbc-save";

QByteArray temporaryPrefix(const QByteArray& name)
{
    return '.' + name.left(kLongestStem) + QByteArray(kTemporaryMark.data(), qsizetype(kTemporaryMark.size()));
}

QByteArray randomName(const QByteArray& prefix)
{
    QByteArray name = prefix;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(quint32(kLetters.size()))];
    return name;
}

// `prefix` and the letters randomName adds.
bool isTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + std::size_t(kRandomLength) || !name.starts_with(prefix))
        return false;
    const std::string_view tail = name.substr(prefix.size());
    return std::all_of(tail.begin(), tail.end(), [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

// ".NAME.kbc-save-XXXXXX", of any NAME: what a listing keeps for the files saved later.
bool mayBeTemporaryName(std::string_view name)
{
    const std::size_t random = std::size_t(kRandomLength);
    return name.starts_with('.') && name.size() >= 2 + kTemporaryMark.size() + random
        && isTemporaryName(name.substr(name.size() - random - kTemporaryMark.size()), kTemporaryMark);
}

// A failed mark leaves a leftover that is never removed, which loses nothing.
void markAsTemporary(int fd)
{
    (void)::fsetxattr(fd, kTemporaryAttribute, "", 0, 0);
}

// A file system without attributes of users cannot bear the mark: there the exact
// name of a temporary file of NAME, and its free lock, have to tell.
bool isMarkedAsTemporary(int fd)
{
    return ::fgetxattr(fd, kTemporaryAttribute, nullptr, 0) >= 0 || errno == ENOTSUP || errno == EOPNOTSUPP;
}

// `name` in `folder` is still the open file `fd`.
bool stillNamed(int folder, const char* name, int fd)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0
        && sameFile(opened, named);
}

// The lock of a temporary file lasts as long as its writer: one that can be taken is
// a leftover. The name is checked to be still that file before it goes.
void removeIfAbandoned(int folder, const char* name)
{
    int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) // it may have its file's mode, which may not let its owner read
        fd = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && isMarkedAsTemporary(fd) && stillNamed(folder, name, fd))
        (void)::unlinkat(folder, name, 0);
    ::close(fd);
}

std::vector<std::string> temporaryNamesIn(int folder)
{
    std::vector<std::string> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (mayBeTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    return names;
}

// A folder is listed once in a process, at its first replacement: a look at a folder
// of 2,000 statements for each of them would cost more system time than rewriting
// them. Each replacement then takes the names of its own file from that list. A
// folder is known by its name as well, since a folder made anew may get the number of
// one removed. A folder that may not be listed keeps its leftovers.
void removeLeftovers(int folder, const QByteArray& path, const QByteArray& prefix)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0)
        return;
    static std::mutex mutex;
    static std::map<std::tuple<dev_t, ino_t, QByteArray>, std::vector<std::string>> listed;
    std::vector<std::string> own;
    {
        const std::lock_guard lock(mutex);
        const auto [at, first] = listed.try_emplace({status.st_dev, status.st_ino, path});
        if (first)
            at->second = temporaryNamesIn(folder);
        const auto isOwn = [&](const std::string& name) {
            return isTemporaryName(name, std::string_view(prefix.constData(), std::size_t(prefix.size())));
        };
        std::copy_if(at->second.begin(), at->second.end(), std::back_inserter(own), isOwn);
        std::erase_if(at->second, isOwn);
    }
    for (const std::string& name : own)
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
// would clear a capability and recompute an ACL's mask. `from` is the old file's own
// descriptor (O_PATH, which the f*xattr calls do not take, hence its /proc path): a
// name looked up again could meanwhile be a link to another file.
int copyAttributes(int from, int to)
{
    const QByteArray path = descriptorPath(from);
    std::vector<char> names;
    const ssize_t namesSize = readGrowing(
        names, [&](char* buffer, std::size_t capacity) { return ::listxattr(path.constData(), buffer, capacity); });
    if (namesSize < 0) // none kept by the file system (or no /proc, where none are copied)
        return errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOENT ? 0 : errno;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + namesSize; name += std::strlen(name) + 1) {
        if (std::strcmp(name, kTemporaryAttribute) == 0) // left by a writer that died after its rename
            continue;
        const ssize_t size = readGrowing(
            value, [&](char* buffer, std::size_t capacity) { return ::getxattr(path.constData(), name, buffer, capacity); });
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

// Why the old file, open as `fd`, of that status, is not replaced; nothing when it may
// be. The same test as isReadOnlyFile, on what was just looked at.
Refusal refusalOf(int fd, const struct stat& old)
{
    if (S_ISLNK(old.st_mode))
        return Texts::tr("Another program put a symbolic link in the file's place");
    // A named pipe or a device would stop being one, and a program reading it be cut off.
    if (const Refusal refusal = notRegularFile(old.st_mode))
        return asSentence(*refusal);
    const bool writable = ::access(descriptorPath(fd).constData(), W_OK) == 0;
    const int why = writable ? 0 : errno;
    if (why == EROFS)
        return Refusal::fromErrno(EROFS);
    if ((old.st_mode & 0222) == 0)
        return Texts::tr("The file is read-only");
    // Another user's file that someone may write, only not this user: the system's words.
    if (!writable)
        return Refusal::fromErrno(why);
    return {};
}

// The permission bits are copied as they are: QFile's view of them, where the owner's
// bits stand for what the current user may do, would turn 444 into 644 for root. The
// owner goes first, since changing it clears set-group-ID. A user who may not give the
// file away (anyone but root) keeps at least its group, where a member of it.
bool keepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid); // otherwise the user's own group, as for any new file
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

QString madeMeanwhile()
{
    return Texts::tr("Another program made a file of this name while this one was being written");
}

} // namespace

// An old file opened once, by its name and without following a link, so that all
// that is taken from it comes from the one file.
struct FileReplacement::OldFile {
    int fd = -1;
    struct stat status {};
    int error = 0; // ENOENT: no old file

    OldFile(int folder, const char* name)
    {
        fd = ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::fstat(fd, &status) != 0)
            error = errno;
    }
    ~OldFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OldFile(const OldFile&) = delete;
    OldFile& operator=(const OldFile&) = delete;
    bool exists() const { return error == 0; }
};

namespace {

// Leases by descriptor, for the signal that tells of a broken one: lock-free, since
// the handler may run on any thread at any moment.
constexpr int kMostLeasedDescriptors = 4096;
std::atomic<bool> leased[kMostLeasedDescriptors];
std::atomic<bool> leaseBroken[kMostLeasedDescriptors];

// The system tells of a broken lease with a signal that names the file (F_SETSIG). The
// lease is given up at once, so that the program that broke it does not wait for the
// end of the conversion (up to /proc/sys/fs/lease-break-time, 45 seconds); the commit
// then sees it broken and backs out.
void onLeaseBroken(int, siginfo_t* info, void*)
{
    const int fd = info->si_fd;
    if (fd < 0 || fd >= kMostLeasedDescriptors || !leased[fd].load())
        return;
    const int saved = errno;
    (void)::fcntl(fd, F_SETLEASE, F_UNLCK);
    errno = saved;
    leaseBroken[fd].store(true);
}

// SIGIO, which nothing else here asks for; a program that handles SIGIO itself gets no leases.
bool handleLeaseSignal()
{
    static const bool handled = [] {
        struct sigaction current {};
        if (::sigaction(SIGIO, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0
            || current.sa_handler != SIG_DFL)
            return false;
        struct sigaction action {};
        action.sa_sigaction = onLeaseBroken;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGIO, &action, nullptr) == 0;
    }();
    return handled;
}

} // namespace

bool DescriptorWriter::openDescriptor(int fd, std::function<void()> written)
{
    fd_ = fd;
    failed_ = false;
    systemError_ = 0;
    position_ = 0;
    writtenBack_ = 0;
    written_ = std::move(written);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void DescriptorWriter::close()
{
    QIODevice::close();
    fd_ = -1;
}

// What has been written goes to the disk while the rest is still being made, so that the
// flush before the rename waits only for the last of it. Only a hint: the flush is what
// makes the content durable, so a file system that cannot do this loses nothing.
void DescriptorWriter::startWriteBack(qint64 written)
{
    position_ += written;
    if (position_ - writtenBack_ < kWriteBackStep)
        return;
    (void)::sync_file_range(fd_, writtenBack_, position_ - writtenBack_, SYNC_FILE_RANGE_WRITE);
    writtenBack_ = position_;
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
            fail();
            return -1;
        }
        written += result;
        if (written_)
            written_();
    }
    startWriteBack(written);
    return written;
}

bool DescriptorWriter::writeAt(qint64 offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t result = ::pwrite(fd_, bytes.data(), bytes.size(), off_t(offset));
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0) {
            fail();
            return false;
        }
        bytes.remove_prefix(std::size_t(result));
        offset += result;
    }
    return true;
}

void DescriptorWriter::fail()
{
    failed_ = true;
    systemError_ = errno;
    setErrorString(qt_error_string(errno));
}

bool ReadLease::take(int fd)
{
    if (fd < 0 || fd >= kMostLeasedDescriptors || held() || !handleLeaseSignal())
        return false;
    leaseBroken[fd].store(false);
    leased[fd].store(true);
    if (::fcntl(fd, F_SETSIG, SIGIO) != 0 || ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) {
        leased[fd].store(false);
        return false;
    }
    fd_ = fd;
    return true;
}

bool ReadLease::broken() const
{
    return held() && (leaseBroken[fd_].load() || ::fcntl(fd_, F_GETLEASE) != F_RDLCK);
}

ReadLease::~ReadLease()
{
    if (!held())
        return;
    leased[fd_].store(false);
    (void)::fcntl(fd_, F_SETLEASE, F_UNLCK);
}

FileReplacement::FileReplacement(QString path, FileSystemSeams seams)
    : path_(std::move(path))
    , seams_(seams)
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
    // A symbolic link is followed to its target, so the link itself stays in place; by
    // the rule of shared folders, or not at all.
    const FollowedPath followed = followPath(path_);
    if (!followed.ok())
        return fail(followed.refusal);
    target_ = followed.path;
    const qsizetype slash = target_.lastIndexOf('/');
    name_ = target_.sliced(slash + 1);
    FollowedPath folder = followed;
    folder.path = slash == 0 ? QByteArray("/") : target_.first(slash);
    if (name_.isEmpty() || name_ == "..")
        return fail(EISDIR);
    if (!openFolder(folder))
        return false;
    const FileReplacement::OldFile old(folder_, name_.constData());
    if (old.exists()) {
        if (const Refusal refusal = refusalOf(old.fd, old.status))
            return fail(refusal);
        replaces_ = true;
    } else if (old.error != ENOENT) {
        return fail(old.error);
    }
    if (!createUnnamed() && !createNamed())
        return false;
    // Where locks fail, a running writer's file cannot be told from a leftover.
    if (locked_)
        removeLeftovers(folder_, folder.path, temporaryPrefix(name_));
    if (!seams_.called)
        return writer_.openDescriptor(fd_);
    return writer_.openDescriptor(fd_, [this] { seams_.called(DiskCall::Write); });
}

// Readable, so that it can be flushed to disk after the rename; a folder that the
// user may write to but not list is only used by its paths.
bool FileReplacement::openFolder(const FollowedPath& folder)
{
    folder_ = openFollowed(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folderReadable_ = folder_ >= 0;
    if (folder_ < 0 && errno == EACCES)
        folder_ = openFollowed(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folder_ >= 0 || fail(errno);
}

bool FileReplacement::lock()
{
    if (!seams_.locks) {
        errno = ENOLCK;
        return false;
    }
    int result = 0;
    do
        result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// The new file gets the old one's owner and mode at the commit; until then it is the
// writer's alone. A file with a new name gets the mode of any new file.
mode_t FileReplacement::creationMode() const
{
    return replaces_ ? 0600 : 0666;
}

// A file with no name at all until it is complete, where the file system has them.
// Where locks fail (NFS without its lock service) it goes on without one.
bool FileReplacement::createUnnamed()
{
    if (!seams_.unnamedFiles)
        return false;
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creationMode());
    if (fd_ < 0)
        return false;
    locked_ = lock();
    markAsTemporary(fd_); // now, while its mode lets its owner set the mark
    return true;
}

// Elsewhere the named file from the start; before its lock and its mark another save
// may take it for a leftover, and then a new one is made.
bool FileReplacement::createNamed()
{
    close();
    constexpr int kAttempts = 100;
    const QByteArray prefix = temporaryPrefix(name_);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray name = randomName(prefix);
        fd_ = ::openat(folder_, name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                       creationMode());
        if (fd_ < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        locked_ = lock();
        markAsTemporary(fd_);
        if (stillNamed(folder_, name.constData(), fd_)) {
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

// Over the old file, or where there was none, never over one that another program
// made meanwhile. A file system that cannot rename without replacing (EINVAL) gets
// the plain rename.
bool FileReplacement::putInPlace(bool overOldFile)
{
    const char* from = temporaryName_.constData();
    const char* to = name_.constData();
    if (overOldFile)
        return ::renameat(folder_, from, folder_, to) == 0 || fail(errno);
    if (::renameat2(folder_, from, folder_, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return fail(madeMeanwhile());
    return (errno == EINVAL && ::renameat(folder_, from, folder_, to) == 0) || fail(errno);
}

bool FileReplacement::commit(const std::optional<ReadVersion>& unchangedSince)
{
    if (fd_ < 0)
        return error_ ? false : fail(Texts::tr("The file is not open"));
    if (writer_.failed())
        return fail(Refusal::fromErrno(writer_.systemError()));
    // The content and its size reach the disk before the rename can show them; the
    // file system's journal keeps the metadata in order.
    if (!flush(DiskCall::FlushFile, fd_))
        return fail(errno);
    // The old file as it is now, just before it is replaced: its mode or owner may
    // have been changed while the new file was written. Owner, mode and attributes
    // come from this one descriptor.
    const FileReplacement::OldFile old(folder_, name_.constData());
    if (!old.exists() && old.error != ENOENT)
        return fail(old.error);
    if (old.exists() && !replaces_)
        return fail(madeMeanwhile());
    if (old.exists()) {
        if (const Refusal refusal = refusalOf(old.fd, old.status))
            return fail(refusal);
        if (!keepOwnerAndMode(fd_, old.status))
            return fail(errno);
        if (const int error = copyAttributes(old.fd, fd_); error != 0)
            return fail(error);
    }
    if (temporaryName_.isEmpty() && !giveName())
        return false;
    if (seams_.beforeRename)
        seams_.beforeRename();
    // The last look, after every step that could still back out: the old file is still
    // the version read, under its name, and no other program has opened it to write.
    if (unchangedSince && !stillTheVersion(old, *unchangedSince)) {
        dropName();
        return changedMeanwhile();
    }
    if (!putInPlace(old.exists())) {
        dropName();
        return false;
    }
    tell(DiskCall::Rename);
    temporaryName_.clear();
    // The file is in place. The mark would only be a stray attribute now, and the folder
    // is written back by the file system soon even if this flush fails.
    (void)::fremovexattr(fd_, kTemporaryAttribute);
    if (folderReadable_)
        (void)flush(DiskCall::FlushFolder, folder_);
    if (seams_.afterRename)
        seams_.afterRename();
    if (unchangedSince && old.exists() && !stillUnchanged(old, *unchangedSince))
        return putBack(old);
    close();
    return true;
}

void FileReplacement::tell(DiskCall call) const
{
    if (seams_.called)
        seams_.called(call);
}

// The file's data, or the folder, to disk; errno says why not. Both go through here so
// that a test can make either fail and see the call was made.
bool FileReplacement::flush(DiskCall call, int fd) const
{
    if (const int error = seams_.flushFails ? seams_.flushFails(call) : 0; error != 0) {
        errno = error;
        return false;
    }
    if ((call == DiskCall::FlushFile ? ::fdatasync(fd) : ::fsync(fd)) != 0)
        return false;
    tell(call);
    return true;
}

// The old file, by its own descriptor, is still the version read and nobody opened it to
// write: looked at again after the rename, which a program may have met halfway.
bool FileReplacement::stillUnchanged(const FileReplacement::OldFile& old, const ReadVersion& version) const
{
    struct stat now {};
    return ::fstat(old.fd, &now) == 0 && identityFrom(now) == version.identity
        && !(version.lease && version.lease->broken());
}

// Another program opened the old file to write as it was replaced, and writes to the old
// file, which no longer has this name. Where it still has another (its backup), it takes
// its place again, with what that program wrote, and the replacement counts as not made;
// a file without a name cannot be given one again, so otherwise the replacement stays,
// and fails with the reason.
bool FileReplacement::putBack(const FileReplacement::OldFile& old)
{
    close();
    struct stat now {};
    if (::fstat(old.fd, &now) == 0 && now.st_nlink > 0) {
        const QByteArray name = randomName(temporaryPrefix(name_));
        if (::linkat(AT_FDCWD, descriptorPath(old.fd).constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            if (::renameat(folder_, name.constData(), folder_, name_.constData()) == 0) {
                if (folderReadable_)
                    (void)::fsync(folder_);
                return changedMeanwhile();
            }
            (void)::unlinkat(folder_, name.constData(), 0);
        }
    }
    return fail(Texts::tr("Another program wrote to the file while it was being replaced: it holds the new "
                               "content without what that program wrote"));
}

bool FileReplacement::stillTheVersion(const FileReplacement::OldFile& old, const ReadVersion& version) const
{
    struct stat now {};
    struct stat read {};
    if (!old.exists() || ::fstat(old.fd, &now) != 0 || identityFrom(now) != version.identity
        || !stillNamed(folder_, name_.constData(), old.fd))
        return false;
    if (version.descriptor < 0)
        return true;
    return ::fstat(version.descriptor, &read) == 0 && sameFile(read, now) && !(version.lease && version.lease->broken());
}

Refusal FileReplacement::refusal() const
{
    if (error_)
        return error_;
    if (writer_.failed())
        return Refusal::fromErrno(writer_.systemError());
    return writer_.errorString();
}

QString FileReplacement::errorString() const { return *refusal(); }

bool FileReplacement::fail(int error)
{
    return fail(Refusal::fromErrno(error));
}

bool FileReplacement::fail(Refusal why)
{
    error_ = std::move(why);
    return false;
}

bool FileReplacement::changedMeanwhile()
{
    return fail(Refusal(Texts::tr("The file was changed by another program since it was read"),
                        Refusal::Cause::ChangedMeanwhile));
}

// A commit that backs out after the new file got its name leaves nothing behind.
void FileReplacement::dropName()
{
    if (!temporaryName_.isEmpty())
        (void)::unlinkat(folder_, temporaryName_.constData(), 0);
    temporaryName_.clear();
}

void FileReplacement::close()
{
    writer_.close();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace kbc
