#pragma once

// The inbox's messages with the priorities the journal files them under. Where standard
// error goes to the journal (systemd says so in JOURNAL_STREAM), each line starts with
// "<N>", which systemd reads as its priority (SyslogLevelPrefix=, on by default), so that
// `journalctl -p warning` shows refusals and warnings and not every published file; on a
// terminal or in a file the lines are as they are.

#include <QString>

#include <cstdio>

namespace kbc::inbox {

// syslog's numbers, as journald takes them.
enum class Priority { Critical = 2, Error = 3, Warning = 4, Notice = 5, Info = 6 };

// Whether `stream` is the journal's stream that systemd named in JOURNAL_STREAM.
bool goesToJournal(std::FILE* stream);
// `lines` with "<N>" before each of them.
QString withPriority(Priority priority, const QString& lines);
// Prints `lines` to `stream`, with their priority where it goes to the journal.
bool printLogged(std::FILE* stream, Priority priority, const QString& lines);

} // namespace kbc::inbox
