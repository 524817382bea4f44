#pragma once

// The file steps of publishing, each durable before it returns and none replacing a file:
// a file written whole and synced, a name given to it that no other file has, and the
// folder synced so that the new name survives a power cut. Paths are bytes.

#include "core/refusal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kbc::inbox {

// A new file at `path` (refused if the name is taken) holding `bytes`, synced to the disk.
// On failure nothing is left at `path`.
Refusal writeNewFile(const QByteArray& path, QByteArrayView bytes);

enum class Moved { Done, NameTaken, Failed };
struct MoveResult {
    Moved moved = Moved::Done;
    Refusal refusal; // the system's reason, with Moved::Failed
};

// Renames `from` to `to` unless `to` exists (renameat2 RENAME_NOREPLACE, or link and
// unlink where the file system lacks it): an existing file is never replaced. A `to` that
// is already the file `from` names (a crash between the link and the unlink) is done.
MoveResult moveNoReplace(const QByteArray& from, const QByteArray& to);

// Syncs the folder itself, so that names made or removed in it are on the disk.
Refusal syncFolder(const QByteArray& folder);

// Makes the folder and those above it that are missing.
Refusal makeFolders(const QByteArray& folder);

// An exclusive lock on the file `path` (made when missing), which then holds this
// process's id, for as long as `fd` stays open. Not taken: `holder` is the id the process
// that has it wrote there, or `refusal` says why not.
struct FileLock {
    int fd = -1;
    QString holder;
    Refusal refusal;
    bool taken() const { return fd >= 0; }
};
FileLock takeLock(const QByteArray& path);

bool exists(const QByteArray& path);
QByteArray sha256Hex(QByteArrayView bytes);

} // namespace kbc::inbox
