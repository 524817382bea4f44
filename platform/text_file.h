#pragma once

// The text file layer: whole files read into the editor's UTF-8 form and written back
// byte for byte in the encoding they came in. The editor keeps its document as UTF-8,
// so the document text crosses this layer as UTF-8 bytes (no UTF-16 round trip of a
// 100 MB statement on every open and save).

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cstddef>

#include <optional>

class QFile;
class QSaveFile;

namespace kbc {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Latin1 };

// "UTF-8", "UTF-8 with BOM", "UTF-16LE", "UTF-16BE", "ISO-8859-1".
QString encodingName(TextEncoding encoding);

enum class LineEnds { None, CrLf, Lf, Mixed };

// "CR LF", "LF", "mixed", "none".
QString lineEndsName(LineEnds lineEnds);

// Files larger than this are refused: the editor holds the whole text in memory.
inline constexpr qint64 kMaxTextFileSize = qint64(512) * 1024 * 1024;

struct DecodedText {
    bool ok = false;
    QByteArray utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    QString error; // why decoding failed, for a detail line
};

struct EncodedText {
    bool ok = false;
    QByteArray bytes;
    QString error; // for example the line holding a character the encoding cannot hold
};

struct TextFileRead {
    bool ok = false;
    QByteArray utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnds lineEnds = LineEnds::None;
    QString error; // the operating system's reason, or why the file was refused
};

struct TextFileWrite {
    bool ok = false;
    QString error;
};

// A BOM selects UTF-8, UTF-16LE or UTF-16BE; otherwise valid UTF-8 is UTF-8, and
// anything else is ISO-8859-1, where every byte is one character. Text after a BOM
// that does not decode cleanly is refused, since saving it would change bytes.
DecodedText decodeText(QByteArrayView bytes);
// The exact inverse of decodeText for the same encoding; fails rather than replace
// a character the encoding cannot hold.
EncodedText encodeText(QByteArrayView utf8, TextEncoding encoding);

LineEnds lineEndsOf(QByteArrayView text);
// The same from counts of CR LF and of LF not preceded by CR.
LineEnds lineEndsOf(std::size_t crLf, std::size_t bareLf);

// The encoding chosen by a byte order mark at the start of `bytes` (UTF-8 with BOM,
// UTF-16LE or UTF-16BE), or nothing when there is none.
std::optional<TextEncoding> encodingOfBom(QByteArrayView bytes);
// The byte order mark written before text in `encoding`; empty for UTF-8 and ISO-8859-1.
QByteArrayView byteOrderMark(TextEncoding encoding);

// Opens `path` for reading only when it names a regular file (a symbolic link to one
// included); empty, or why not. Never waits: not on a FIFO put in the file's place
// after its type was looked at, nor on a file another program holds a lease on.
QString openRegularFile(const QString& path, QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);
// A file that nobody may write (or that the current user may not) is read-only on
// purpose: it is not replaced, even by root, whom the system would let replace it.
bool isReadOnlyFile(const QString& path);
// Opens `file` for writing the whole new content of the file it names. A file that is
// replaced keeps its permission bits exactly, which QSaveFile alone does not do for root.
bool openReplacement(QSaveFile& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Regular files only, at most kMaxTextFileSize bytes, read in one go.
TextFileRead readTextFile(const QString& path);
// Atomic: on failure the old file is left exactly as it was. A symbolic link is
// followed, so its target is written and the link kept. A file that nobody may
// write is not replaced; a replaced file keeps its permissions.
TextFileWrite writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding);

} // namespace kbc
