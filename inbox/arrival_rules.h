#pragma once

// Which names in INBOX are arrivals, when a file being written has arrived, and what its
// output is called: pure rules, so that the watcher, --once and the tests agree. Names
// are the bytes of the system (see platform/file_paths.h), kept as they are.

#include "core/refusal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace kbc::inbox {

// Hidden names (every temporary and lock of this program is one), downloaders' temporary
// names (".part", ".tmp", ".crdownload", a "~" at the end) and anything but a regular
// file (the archive and refused folders live in INBOX) are left alone.
bool isLeftAlone(QByteArrayView name);

// A file has arrived once nothing changed it for `settleMs`: `lastChangeMs` is the later
// of its modification time and the last change the watcher was told of.
bool hasSettled(qint64 nowMs, qint64 lastChangeMs, int settleMs);
// When to look again at a file not settled yet.
qint64 settlesAt(qint64 lastChangeMs, int settleMs);

// What --name PATTERN may say about an output.
struct NameFields {
    QString account;  // the first statement's :25:
    QString date;     // its closing balance date, YYYY-MM-DD
    QString number;   // its :28C: statement number
    QString source;   // the arrival's (or ZIP member's) base name, without its last extension
    QString kind;     // "940" or "942"
};

inline const QString kDefaultNamePattern = QStringLiteral("{source}.sta");

// What is wrong with a --name pattern (an unknown field, a '/', nothing left), or nothing.
Refusal patternFault(const QString& pattern);
// The pattern with its fields filled; characters a file name cannot hold ('/', NUL) and
// leading dots (an output would be hidden from the import) become '_'.
QString outputName(const QString& pattern, const NameFields& fields);
// `name`, or "name-2.sta", "name-3.sta" ... where `taken` says a name is in use: an
// existing file is never replaced.
QString freeName(const QString& name, const std::function<bool(const QString&)>& taken);

// The base name of an arrival or ZIP member without its last extension: "stmt.zip" is "stmt".
QString sourceName(const QString& fileName);

// INBOX/archive/2027-01 for a file archived on that day.
QString archiveFolder(const QString& inbox, QDate day);

} // namespace kbc::inbox
