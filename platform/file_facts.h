#pragma once

// What is known of a file before it is read or replaced, and its reading: whether it is a
// regular file, whether two names are one file, why a file is refused (each reason in one
// wording, for the window and the command line alike), the one loop that reads a device,
// and a whole input held without a copy where the system can map it.

#include "platform/file_paths.h"
#include "core/refusal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace kbc {

// Files larger than this are refused: the editor holds the whole text in memory.
inline constexpr qint64 kMaxTextFileSize = qint64(512) * 1024 * 1024;

// "it is a directory", "it is a named pipe (FIFO)", "it is a device", "it is not a
// regular file"; nothing for a regular file.
Refusal notRegularFile(mode_t mode);
// "it is larger than the 512 MB limit", of the cause TooLarge
Refusal tooLargeFile();
// "another program kept changing it while it was read"
QString changingFile();
// "it was cut short while it was read"
QString cutShortFile();
// A reason as the window's detail line shows it: "It is a directory".
QString asSentence(const QString& reason);

// Why `path` is not read, told by its type before anything opens it (opening a named pipe
// would wait for a writer, and a device has no end); nothing for a regular file, and for
// a path that cannot be looked at, whose open then says why.
Refusal refusalOfType(const QString& path);
// Opens `path` for reading only when it names a regular file (a symbolic link to one
// included). Never waits: not on a FIFO put in the file's place after its type was
// looked at, nor on a file another program holds a lease on. `afterLook`: what another
// program does between that look and the open (a seam for tests).
Refusal openRegularFile(const QString& path, QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly,
                        const std::function<void()>& afterLook = {});

// Two names for one file: a hard link, or a path that was not replaced in between.
inline bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// One version of one file: replaced, appended to or written again, it has another.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Of a file the system describes (lstat included, which describes a link itself).
FileIdentity identityFrom(const struct stat& status);
// Of an open file, or of the file a path names (a symbolic link followed, by the rule
// of shared folders, see file_paths.h); nothing when the system cannot tell.
std::optional<FileIdentity> identityOf(const QFileDevice& file);
std::optional<FileIdentity> identityOf(const QString& path);

// The version of the file a path names now (as identityOf), or why there is none, with
// errno where the system said why.
struct FileVersion {
    std::optional<FileIdentity> identity; // nothing when refused
    Refusal refusal;
    bool ok() const { return !refusal; }
    // No file has the name (ENOENT, ENOTDIR): moved or deleted. Any other refusal (a
    // folder the user may no longer pass, a loop of links) leaves that unknown.
    bool gone() const;
};
FileVersion versionOf(const QString& path);

// A file that nobody may write (or that the current user may not) is read-only on
// purpose: it is not replaced, even by root, whom the system would let replace it.
// `systemError`, when given, is the system's reason where it refuses the write (EROFS
// for a read-only file system, EACCES for another user's file), 0 where only the
// file's own permissions say read-only.
bool isReadOnlyFile(const QString& path, int* systemError = nullptr);

// What the system says of the file `path` names (a symbolic link followed, as above), or
// for "-" of the standard stream `stream` (STDIN_FILENO, STDOUT_FILENO); false, with
// errno, when it cannot tell.
bool statusOf(const QString& path, int stream, struct stat& status);

// Whether the input ("-": standard input) and the output ("-": standard output) are one
// regular file, so that writing the one would destroy the other.
bool isSameFile(const QString& input, const QString& output);

// The one read loop: up to `count` bytes into `into`, fewer only at the device's end (a
// pipe gives less at a time). The number read, or -1 with the device's errorString().
qint64 readFully(QIODevice& device, char* into, qint64 count);
// Appends to `bytes` until it holds `count` bytes or the device ends; why not, or nothing.
Refusal readUpTo(QIODevice& device, QByteArray& bytes, qsizetype count);
// Appends all that is left, whatever size the device says it has (a file of the system
// may say it is empty and still hold text), refusing more than kMaxTextFileSize in all.
// `expected`: the size it says, so that the end is found without growing the buffer.
Refusal readToEnd(QIODevice& device, QByteArray& bytes, qint64 expected = 0);

// Called after each read of a file, before it is checked for changes (a seam for tests).
using AfterRead = std::function<void(int attempt)>;
// A regular file's bytes read whole (see readToEnd), of one version: a file that another
// program changes while it is read is read again, a few times, and then refused.
// `version`: the file as it was read.
Refusal readFileVersion(const QString& path, QByteArray& bytes, std::optional<FileIdentity>& version,
                        const AfterRead& afterRead = {});

// A whole input, held for as long as this lives: a regular file mapped read-only and not
// copied, anything else read (standard input, a pipe, a file of the system whose size is
// not its content). Views into bytes() stay valid while the input lives.
class WholeInput {
public:
    WholeInput() = default;
    ~WholeInput();
    WholeInput(const WholeInput&) = delete;
    WholeInput& operator=(const WholeInput&) = delete;

    // `path` is a file, or "-" for standard input; why it was not read, or nothing.
    Refusal open(const QString& path);
    QByteArrayView bytes() const { return bytes_; }
    bool mapped() const { return mapped_ != nullptr; }
    // False when another program changed a mapped file since it was opened: what was
    // read of it may then be of neither version.
    bool unchanged() const;

private:
    QFile file_;
    std::optional<FileIdentity> identity_;
    char* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    QByteArray read_;
    QByteArrayView bytes_;
};

} // namespace kbc
