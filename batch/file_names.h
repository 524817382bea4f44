#pragma once

// File names as the command line gives them: bytes. Qt takes file names to be UTF-8 on
// Linux, whatever the locale, and turns a byte that is not UTF-8 into U+FFFD, so a file
// named in ISO-8859-1 ("M\xFCller.txt") could not be opened by the name it was given.
// Here each such byte is kept as the lone surrogate U+DC80..U+DCFF, from which it comes
// back exactly; and a file with such a name is reached through another name that Qt can
// carry.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <sys/stat.h>

namespace kbc::batch {

// The bytes of a command-line argument as text: UTF-8 decoded, every other byte kept.
QString fileNameFromBytes(QByteArrayView bytes);
// The exact inverse: the bytes a name came from. Also how messages that hold names are
// written, so that a terminal shows a name as it shows it in a listing.
QByteArray fileNameBytes(QStringView name);

// Another name, one that Qt can carry, for a file named by bytes that are not UTF-8; a
// name that is UTF-8 (or "-") stands for itself. For reading, or for a pipe or a device,
// the other name is /proc/self/fd/N of the file itself. A regular file that is to be
// written gets a second name in its own folder (a hard link, or a name not yet taken for
// a new file); once written under it, publish() gives the new file the original name in
// one rename.
class FileNameAlias {
public:
    enum class Use {
        Read,    // an input
        Rewrite, // an input rewritten in place
        Write,   // an output, which need not exist yet
    };

    FileNameAlias(const QString& name, Use use);
    ~FileNameAlias(); // a second name still there is removed
    FileNameAlias(const FileNameAlias&) = delete;
    FileNameAlias& operator=(const FileNameAlias&) = delete;

    // What Qt may open; empty when there is none (see error()).
    const QString& path() const { return path_; }
    // Why there is no other name, for the file's error line.
    const QString& error() const { return error_; }
    // After a conversion that succeeded: a file written under the second name takes the
    // original name, provided the original is still the file that was linked. Empty, or why not.
    QString publish();

private:
    int takeSecondName(); // 0, or the system's error number

    QString path_;
    QString error_;
    int folder_ = -1;
    int file_ = -1;
    QByteArray base_;   // the last part of the original name
    QByteArray second_; // the second name in the folder
    bool linked_ = false;
    struct stat original_ {};
};

} // namespace kbc::batch
