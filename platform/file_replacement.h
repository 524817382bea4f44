#pragma once

// A file replaced as a whole: the new content goes to a new file next to the old one,
// which is renamed over it only when complete and on disk, so that a reader (or a
// crash) finds the old file or the new one and never a part of either.

#include "platform/file_facts.h"
#include "platform/file_paths.h"

#include <QFile>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

#include <sys/stat.h>

namespace kbc {

// A read lease on a file open for reading only: the system breaks it when another
// program opens the file to write to it (or truncates it). The lease is then given up at
// once, so that the other program goes on, and broken() says so. Granted to the file's
// owner and to root, and only while nobody has the file open for writing.
class ReadLease {
public:
    ReadLease() = default;
    ~ReadLease(); // given up
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;

    // False when the system does not grant one; the file is then only looked at.
    bool take(int fd);
    bool held() const { return fd_ >= 0; }
    bool broken() const;

private:
    int fd_ = -1;
};

// The version of an old file that was read, for a commit that replaces only that one.
struct ReadVersion {
    FileIdentity identity;
    int descriptor = -1;              // the file as read, still open: its name must still be this file
    const ReadLease* lease = nullptr; // and its lease, where held, unbroken
};

// The calls that put a new file's content on disk, in the order they must come.
enum class DiskCall { Write, FlushFile, Rename, FlushFolder };

// An open file as an unbuffered device whose failed write says why in the system's
// own words (QFile on a descriptor says "Unknown error").
class DescriptorWriter final : public QIODevice {
public:
    // `written`, when given, is told of each write that reached the system.
    bool openDescriptor(int fd, std::function<void()> written = {});
    void close() override;
    bool isSequential() const override { return true; }
    bool failed() const { return failed_; }
    int systemError() const { return systemError_; } // the failed write's errno
    qint64 written() const { return position_; }
    // `bytes` written over those from `offset` on (room a writer kept for what it knows
    // last); false, with the reason of a failed write, when they cannot be.
    bool writeAt(qint64 offset, std::string_view bytes);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Less than this is left to the flush: a call for each small write would cost more
    // than it saves.
    static constexpr qint64 kWriteBackStep = 256 * 1024;
    void startWriteBack(qint64 written);
    void fail();

    int fd_ = -1;
    bool failed_ = false;
    int systemError_ = 0;
    qint64 position_ = 0;    // bytes written since the descriptor was opened
    qint64 writtenBack_ = 0; // of those, the ones already handed to the disk
    std::function<void()> written_;
};

// What tests set to show how the replacement does on file systems unlike theirs.
struct FileSystemSeams {
    bool unnamedFiles = true; // false: as without O_TMPFILE
    bool locks = true;        // false: as on NFS without its lock service (ENOLCK)
    std::function<void()> beforeRename = {}; // what another program does at the last moment
    std::function<void()> afterRename = {};  // or halfway through the rename
    std::function<void(DiskCall)> called = {}; // told of each call that succeeded, in order
    std::function<int(DiskCall)> flushFails = {}; // an errno a flush fails with instead of being made, or 0
};

// What the new file keeps of the old one, as it is when the new one takes its place
// (a change of mode or owner made meanwhile included): its permission bits exactly,
// its owner and group where the system allows (as root; a member of the group keeps
// the group), and its extended attributes, ACLs among them, where the system lets the
// user set them. Not its hard links. A symbolic link is followed: its target is
// replaced and the link stays.
//
// Only a regular file (or a name not yet taken) is replaced: a named pipe, a device
// or a directory is refused, and so is a file that is read-only when the replacement
// opens or when it commits. A name that was not taken when it opened is not taken
// over from a file that appeared meanwhile.
//
// The new file has no name until it is complete; then, for the moment before the
// rename, it is ".NAME.kbc-save-XXXXXX", marked as a temporary file and locked while
// its writer lives. A replacement of NAME removes such names of NAME whose lock is
// free and that bear the mark: the leftover of a writer that died in that moment.
// After the rename the folder is flushed to disk as well.
class FileReplacement {
public:
    explicit FileReplacement(QString path, FileSystemSeams seams = {});
    ~FileReplacement(); // a replacement not committed is dropped, the old file kept
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open();
    // Unbuffered: every write reaches the system at once and reports its own failure.
    QIODevice& device() { return writer_; }
    // The new file, for what is set on it before it takes its name (a modification time).
    int handle() const { return fd_; }
    // Puts the new file in place of the old one. With `unchangedSince`, only while
    // the old file is still that version; otherwise it is left as it is. That is looked
    // at last, after every other step that can fail, just before the rename, and again
    // after it: an old file written to in between, that still has another name (a
    // backup), is put back in its place.
    bool commit(const std::optional<ReadVersion>& unchangedSince = std::nullopt);

    // Why open, a write or commit failed, in the system's own words, with errno where the
    // system refused. The cause ChangedMeanwhile: the commit found the file changed since
    // the given version, and left it as the other program made it.
    Refusal refusal() const;
    QString errorString() const; // its text

private:
    struct OldFile;
    bool stillTheVersion(const OldFile& old, const ReadVersion& version) const;
    bool stillUnchanged(const OldFile& old, const ReadVersion& version) const;
    bool putBack(const OldFile& old);
    bool fail(int error);
    bool fail(Refusal why);
    bool changedMeanwhile();
    void tell(DiskCall call) const;
    bool flush(DiskCall call, int fd) const;
    bool openFolder(const FollowedPath& folder);
    bool lock();
    mode_t creationMode() const;
    bool createUnnamed();
    bool createNamed();
    bool giveName();
    bool putInPlace(bool overOldFile);
    void dropName();
    void close();

    QString path_;
    QByteArray target_;  // the file replaced, a symbolic link followed
    QByteArray name_;    // its name within its folder
    int folder_ = -1;    // where target_ is, so that the new file goes on its disk
    bool folderReadable_ = false; // else opened for paths only, and not flushed
    FileSystemSeams seams_;
    int fd_ = -1;        // the new file
    QByteArray temporaryName_; // empty while the new file has no name
    bool replaces_ = false;    // an old file is there
    bool locked_ = false;      // else the file system has no locks, and leftovers stay
    Refusal error_;
    DescriptorWriter writer_;
};

} // namespace kbc
