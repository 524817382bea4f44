#pragma once

// Paths as the system has them, and the symbolic links on them followed safely.
//
// File names are bytes. Qt takes them to be UTF-8 on Linux and turns a byte that is not
// into U+FFFD, so a file named in ISO-8859-1 ("M\xFCller.txt") could not be reached by
// its name. Here each such byte is kept as the lone surrogate U+DC80..U+DCFF, from which
// it comes back exactly; every path this layer hands to the system goes through
// fileNameBytes.

#include "core/refusal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <sys/stat.h>

namespace kbc {

// The length of the well-formed UTF-8 sequence that `bytes` starts with, or 0: no
// overlong forms, no surrogates, nothing beyond U+10FFFF, as the UTF-8 standard says.
qsizetype utf8SequenceLength(QByteArrayView bytes);

// The bytes of a name as text: UTF-8 decoded, every other byte kept.
QString fileNameFromBytes(QByteArrayView bytes);
// The exact inverse: the bytes a name came from.
QByteArray fileNameBytes(QStringView name);

// Whether a symbolic link of that status, in a folder of that status, may be followed:
// the rule of the kernel's fs.protected_symlinks, kept whatever the system is set to.
// In a sticky folder that everyone may write to (/tmp, a shared import folder), a link
// is followed only when it belongs to the folder's owner or to the user running the
// program; anyone else's link there could point a job run as root at any file.
bool mayFollowLink(const struct stat& folder, const struct stat& link);

// A path with every symbolic link on it followed by that rule: absolute, and free of
// links, "." and "..". The last part need not exist (a file about to be made).
struct FollowedPath {
    QByteArray path;  // empty when refused
    bool throughProc = false; // reached through /proc (/dev/stdout): opened as it is
    Refusal refusal;  // why not, in the system's words or the rule's
    bool ok() const { return !refusal; }
};
FollowedPath followPath(const QByteArray& path);
FollowedPath followPath(const QString& path);

// Opens a followed path without following any link a concurrent rename may have put on
// it since (openat2 with RESOLVE_NO_SYMLINKS; O_NOFOLLOW on the last part on older
// systems). -1 and errno on failure.
int openFollowed(const FollowedPath& followed, int flags, mode_t mode = 0);

// "/proc/self/fd/N": the open file itself, for calls that take a path.
QByteArray descriptorPath(int fd);

} // namespace kbc
