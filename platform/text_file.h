#pragma once

// The text file layer: whole files read into the editor's UTF-8 form and written back
// byte for byte in the encoding they came in. The editor keeps its document as UTF-8,
// so the document text crosses this layer as UTF-8 bytes (no UTF-16 round trip of a
// 100 MB statement on every open and save).

#include "platform/file_facts.h"
#include "platform/file_replacement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cstddef>
#include <span>

#include <functional>
#include <optional>

class QFile;

namespace kbc {

// The last four are code pages never told by the bytes alone: a file is read in one
// only when the user chooses it, and is then saved back in it.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Latin1, Utf16LENoBom, Utf16BENoBom,
                          Latin2, Windows1250, Windows1252, Cp852 };

// "UTF-8", "UTF-8 with BOM", "UTF-16LE", "UTF-16BE", "UTF-16LE without BOM",
// "UTF-16BE without BOM", "ISO-8859-1", "ISO-8859-2", "Windows-1250", "Windows-1252", "CP852".
QString encodingName(TextEncoding encoding);
bool isUtf16(TextEncoding encoding);
// The encodings a file can be read again in, as the user chooses: UTF-8 and the code pages.
std::span<const TextEncoding> chosenEncodings();

enum class LineEnds { None, CrLf, Lf, Mixed };

// "CR LF", "LF", "mixed", "none".
QString lineEndsName(LineEnds lineEnds);

struct DecodedText {
    QByteArray utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    Refusal refusal; // why decoding failed, for a detail line
    bool ok() const { return !refusal; }
};

struct EncodedText {
    QByteArray bytes;
    Refusal refusal; // for example the line holding a character the encoding cannot hold
    bool ok() const { return !refusal; }
};

struct TextFileRead {
    QByteArray utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnds lineEnds = LineEnds::None;
    std::optional<FileIdentity> version; // of the file as it was read
    Refusal refusal; // the operating system's reason, or why the file was refused
    bool ok() const { return !refusal; }
};

struct FileBytesRead {
    QByteArray bytes;
    std::optional<FileIdentity> version; // of the file as it was read
    Refusal refusal;
    bool ok() const { return !refusal; }
};

// Nothing, or the system's reason the file was not written.
using TextFileWrite = Refusal;

// A BOM selects UTF-8, UTF-16LE or UTF-16BE; UTF-16 without one is told by its zero
// bytes (see encodingOfHead); otherwise valid UTF-8 is UTF-8, and anything else is
// ISO-8859-1, where every byte is one character. UTF-16 (after a BOM, or told by its
// zero bytes) that does not decode cleanly (an odd length, a lone surrogate) is
// refused, since saving it would change bytes.
DecodedText decodeText(QByteArrayView bytes);
// The same without a copy where the bytes are UTF-8 already (after a UTF-8 BOM too): the
// text is then a view of `bytes`, which must outlive it; otherwise of the result's own.
struct DecodedView {
    DecodedText decoded; // encoding and refusal; utf8 only where the text had to be converted
    QByteArrayView utf8;
};
DecodedView decodeView(QByteArrayView bytes);
// In the encoding the user chose (one of chosenEncodings()): refused where the bytes do
// not decode, or would not be given back byte for byte when saved in it.
DecodedText decodeText(QByteArrayView bytes, TextEncoding encoding);
// The same in any code page Qt's decoders know by name ("ISO-8859-2", "windows-1250",
// "IBM852"); the result's encoding is then not one of ours and left as UTF-8.
DecodedText decodeText(QByteArrayView bytes, const QByteArray& codePage);
bool isKnownCodePage(const QByteArray& codePage);

// Text read as ISO-8859-1 (as UTF-8, the editor's form) whose characters suggest another
// code page: a C1 control character (bytes 0x80-0x9F, which Windows-1250 and CP852 use
// for letters), or one of the signs ISO-8859-2 uses for Polish and Czech letters
// (0xA3 0xB3 0xB1 0xB6 0xBF 0xBC 0xB9 ...) next to a letter. Names the first such
// byte and what the file may be in; nothing when nothing suggests it.
struct CodePageHint {
    qsizetype line = 0;
    QString message;
};
std::optional<CodePageHint> otherCodePageHint(QByteArrayView utf8);
// The exact inverse of decodeText for the same encoding; fails rather than replace
// a character the encoding cannot hold.
EncodedText encodeText(QByteArrayView utf8, TextEncoding encoding);

LineEnds lineEndsOf(QByteArrayView text);
// The same from counts of CR LF and of LF not preceded by CR.
LineEnds lineEndsOf(std::size_t crLf, std::size_t bareLf);

// The encoding chosen by a byte order mark at the start of `bytes` (UTF-8 with BOM,
// UTF-16LE or UTF-16BE), or nothing when there is none.
std::optional<TextEncoding> encodingOfBom(QByteArrayView bytes);
// The byte order mark written before text in `encoding`; empty for UTF-8, ISO-8859-1
// and UTF-16 without BOM.
QByteArrayView byteOrderMark(TextEncoding encoding);

// How many bytes from the start of a file encodingOfHead looks at.
inline constexpr qsizetype kEncodingSampleSize = 4096;
// The encoding that the first kEncodingSampleSize bytes of a file show by themselves:
// a byte order mark, or UTF-16 without one, whose text of mostly ASCII and Latin-1
// characters has a zero byte in nearly every code unit, on the same side. Nothing for
// UTF-8 and ISO-8859-1, which only the whole text tells apart. decodeText decodes the
// whole text by the same choice, and refuses UTF-16 that does not decode.
std::optional<TextEncoding> encodingOfHead(QByteArrayView head);

// Regular files only (see openRegularFile), at most kMaxTextFileSize bytes, read to
// their end (a file of the system may say it is empty, or larger than it is, and still
// hold text). A file that another program changes while it is read is read again, a few
// times, and then refused: the text shown is always one version of the file.
TextFileRead readTextFile(const QString& path, const AfterRead& afterRead = {});
// The same file's bytes as they are, for files that are converted rather than shown.
FileBytesRead readFileBytes(const QString& path, const AfterRead& afterRead = {});
// The same, decoded in the encoding the user chose (see decodeText).
TextFileRead readTextFile(const QString& path, TextEncoding encoding);
// Atomic, through FileReplacement (see there what the new file keeps): on failure the
// old file is left exactly as it was, and the error is the system's reason.
TextFileWrite writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding);

} // namespace kbc
