#pragma once

// A file replaced as a whole: the new content goes to a new file next to the old one,
// which is renamed over it only when complete and on disk, so that a reader (or a
// crash) finds the old file or the new one and never a part of either.

#include <QFile>
#include <QIODevice>
#include <QString>

#include <optional>

namespace kbc {

// One version of one file: replaced, appended to or written again, it has another.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Of an open file, or of the file a path names (a symbolic link followed); nothing
// when the system cannot tell.
std::optional<FileIdentity> identityOf(const QFileDevice& file);
std::optional<FileIdentity> identityOf(const QString& path);

// A file that nobody may write (or that the current user may not) is read-only on
// purpose: it is not replaced, even by root, whom the system would let replace it.
bool isReadOnlyFile(const QString& path);

// What the new file keeps of the old one: its permission bits exactly, its owner and
// group where the system allows (as root, or a group the user is in), and its extended
// attributes, ACLs among them, where the system lets the user set them. Not its hard
// links. A symbolic link is followed: its target is replaced and the link stays.
//
// Only a regular file (or a name not yet taken) is replaced: a named pipe, a device
// or a directory is refused, and so is a read-only file.
//
// The new file has no name until it is complete; then, for the moment before the
// rename, it is ".NAME.kbc-save-XXXXXX", locked while its writer lives. The first
// replacement in a folder that a process makes removes every such name there whose
// lock is free: the leftover of a writer that died in that moment.
// An open file as an unbuffered device whose failed write says why in the system's
// own words (QFile on a descriptor says "Unknown error").
class DescriptorWriter final : public QIODevice {
public:
    bool openDescriptor(int fd);
    void close() override;
    bool isSequential() const override { return true; }
    bool failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    int fd_ = -1;
    bool failed_ = false;
};

class FileReplacement {
public:
    explicit FileReplacement(QString path);
    ~FileReplacement(); // a replacement not committed is dropped, the old file kept
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open();
    // Unbuffered: every write reaches the system at once and reports its own failure.
    QIODevice& device() { return writer_; }
    // The new file, for what is set on it before it takes its name (a modification time).
    int handle() const { return fd_; }
    // Puts the new file in place of the old one. With `unchangedSince`, only while
    // the old file is still that version; otherwise it is left as it is.
    bool commit(const std::optional<FileIdentity>& unchangedSince = std::nullopt);

    // Why open, a write or commit failed, in the system's own words.
    QString errorString() const;
    // The failed commit found the file changed since the given version.
    bool targetChanged() const { return targetChanged_; }

private:
    bool fail(int error);
    bool fail(const QString& why);
    bool createUnnamed();
    bool createNamed();
    bool giveName();
    void close();

    QString path_;
    QByteArray target_;  // the file replaced, a symbolic link followed
    QByteArray name_;    // its name within its folder
    int folder_ = -1;    // where target_ is, so that the new file goes on its disk
    int fd_ = -1;        // the new file
    QByteArray temporaryName_; // empty while the new file has no name
    bool replaces_ = false;    // an old file is there
    bool targetChanged_ = false;
    QString error_;
    DescriptorWriter writer_;
};

} // namespace kbc
