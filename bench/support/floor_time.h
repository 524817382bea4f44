#pragma once

// The floor an export is measured against: reading its input from a file as cat does, and
// copying its output into a new file, both from the page cache.

#include <QByteArray>
#include <QString>

namespace kbc::bench {

// Reads `file` (of `size` bytes) whole into a reused buffer, as cat does; stops the
// benchmark when it is not that size.
void catOnce(const QString& file, qint64 size);
// Seconds a copy of `bytes` into a new file takes (written, from the page cache), the
// fastest of three: the floor of an export that writes them.
double copySeconds(const QByteArray& bytes);
// The same for the bytes of `file`, which may be larger than memory holds twice.
double copySeconds(const QString& file);

} // namespace kbc::bench
