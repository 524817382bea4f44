#include "platform/text_file.h"

#include "transforms/line_rules.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kbc {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

bool startsWith(QByteArrayView bytes, std::string_view prefix)
{
    return bytes.startsWith(QByteArrayView(prefix.data(), qsizetype(prefix.size())));
}

QByteArray withBom(std::string_view bom, QByteArrayView content)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(bom.size()) + content.size());
    bytes.append(bom.data(), qsizetype(bom.size()));
    bytes.append(content);
    return bytes;
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

std::string_view bomOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return kUtf8Bom;
    case TextEncoding::Utf16LE:
        return kUtf16LEBom;
    case TextEncoding::Utf16BE:
        return kUtf16BEBom;
    case TextEncoding::Utf8:
    case TextEncoding::Latin1:
        break;
    }
    return {};
}

QStringConverter::Encoding qtUtf16Encoding(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where a slice of at most `limit` bytes may end: before a lead byte, so that valid
// UTF-8 never has a sequence cut in two.
qsizetype sliceEnd(QByteArrayView bytes, qsizetype limit)
{
    constexpr qsizetype kLongestSequence = 4;
    qsizetype end = std::min(limit, bytes.size());
    for (qsizetype back = 1; back < kLongestSequence && end < bytes.size() && isContinuationByte(bytes[end]); ++back)
        --end;
    return end;
}

// Validates in slices through one small buffer, so that a 100 MB file is not turned
// into 200 MB of UTF-16 only to be checked. The stateless decoder reports a sequence
// cut short at the end of a slice, which the default decoder would keep for the next
// call and, at the very end, drop silently.
bool isValidUtf8(QByteArrayView bytes)
{
    constexpr qsizetype kSlice = 64 * 1024;
    std::vector<QChar> buffer(kSlice);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    while (!bytes.isEmpty()) {
        const qsizetype end = sliceEnd(bytes, kSlice);
        decoder.appendToBuffer(buffer.data(), bytes.first(end));
        if (decoder.hasError())
            return false;
        bytes = bytes.sliced(end);
    }
    return true;
}

// ISO-8859-1 bytes are the first 256 code points: one byte below 0x80 stays as it is,
// one above becomes two UTF-8 bytes.
QByteArray latin1ToUtf8(QByteArrayView latin1)
{
    const auto high = std::count_if(latin1.begin(), latin1.end(), [](char c) { return c & 0x80; });
    QByteArray utf8(latin1.size() + high, Qt::Uninitialized);
    char* out = utf8.data();
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            *out++ = c;
        } else {
            *out++ = char(0xC0 | (byte >> 6));
            *out++ = char(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// 1-based, counting the LF units before `position`: lines end in CR LF or LF, as the
// window counts them.
qsizetype lineNumberAt(QByteArrayView text, qsizetype position)
{
    return 1 + std::count(text.begin(), text.begin() + position, '\n');
}

QString characterRefusal(QByteArrayView utf8, qsizetype at, const QString& encodingName)
{
    constexpr qsizetype kLongestSequence = 4;
    const auto sequence = utf8.sliced(at).first(std::min(kLongestSequence, utf8.size() - at));
    const char32_t codePoint = QString::fromUtf8(sequence).toUcs4().value(0);
    return QStringLiteral("Line %1 holds the character \"%2\" (U+%3), which %4 cannot hold")
        .arg(lineNumberAt(utf8, at))
        .arg(QString::fromUcs4(&codePoint, 1),
             QString::number(uint(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0')), encodingName);
}

EncodedText utf8ToLatin1(QByteArrayView utf8)
{
    EncodedText result;
    result.bytes.resize(utf8.size());
    char* out = result.bytes.data();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            *out++ = char(byte);
            continue;
        }
        // U+0080 to U+00FF are the two-byte sequences with lead byte C2 or C3.
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size() && isContinuationByte(utf8[i + 1])) {
            *out++ = char(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
            continue;
        }
        result.bytes.clear();
        result.error = characterRefusal(utf8, i, encodingName(TextEncoding::Latin1));
        return result;
    }
    result.bytes.truncate(out - result.bytes.constData());
    result.ok = true;
    return result;
}

DecodedText refusedText(const QString& why)
{
    DecodedText result;
    result.error = why;
    return result;
}

DecodedText decodedText(QByteArray utf8, TextEncoding encoding)
{
    DecodedText result;
    result.ok = true;
    result.utf8 = std::move(utf8);
    result.encoding = encoding;
    return result;
}

// A UTF-16 file that does not decode cleanly is refused: saving it again would not
// give back the same bytes.
DecodedText decodeUtf16(QByteArrayView content, TextEncoding encoding)
{
    if (content.size() % 2 != 0)
        return refusedText(QStringLiteral("The file is marked as %1 but holds an odd number of bytes")
                               .arg(encodingName(encoding)));
    // The BOM has been taken off already: a U+FEFF that follows it is text.
    constexpr auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder(qtUtf16Encoding(encoding), flags);
    const QString text = decoder(content);
    QStringEncoder encoder(QStringConverter::Utf8, flags);
    QByteArray utf8 = encoder(text);
    if (decoder.hasError() || encoder.hasError())
        return refusedText(
            QStringLiteral("The file is marked as %1 but is not valid %1 (a surrogate without its pair)")
                .arg(encodingName(encoding)));
    return decodedText(std::move(utf8), encoding);
}

DecodedText decodeOwned(QByteArray bytes)
{
    if (startsWith(bytes, kUtf8Bom)) {
        bytes.remove(0, qsizetype(kUtf8Bom.size()));
        if (!isValidUtf8(bytes))
            return refusedText(QStringLiteral("The file starts with a UTF-8 byte order mark but is not valid UTF-8"));
        return decodedText(std::move(bytes), TextEncoding::Utf8Bom);
    }
    if (startsWith(bytes, kUtf16LEBom))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), TextEncoding::Utf16LE);
    if (startsWith(bytes, kUtf16BEBom))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), TextEncoding::Utf16BE);
    if (isValidUtf8(bytes))
        return decodedText(std::move(bytes), TextEncoding::Utf8);
    return decodedText(latin1ToUtf8(bytes), TextEncoding::Latin1);
}

TextFileRead failedRead(const QString& why)
{
    TextFileRead result;
    result.error = why;
    return result;
}

TextFileWrite failedWrite(const QString& why)
{
    TextFileWrite result;
    result.error = why;
    return result;
}

QString tooLarge(qint64 size)
{
    return QStringLiteral("The file is too large: %1 bytes, and at most %2 bytes can be opened")
        .arg(size)
        .arg(kMaxTextFileSize);
}

QString notARegularFile()
{
    return QStringLiteral("This is not a regular file");
}

// The file that a save replaces: a symbolic link is followed to its target, so the
// link itself stays in place.
QString saveTargetOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

TextFileWrite writeBytes(const QString& path, QByteArrayView bom, QByteArrayView content)
{
    if (path.isEmpty())
        return failedWrite(QStringLiteral("No file name was given"));
    const QString target = saveTargetOf(path);
    if (isReadOnlyFile(target))
        return failedWrite(QStringLiteral("The file is read-only"));
    QSaveFile file(target);
    if (!openReplacement(file))
        return failedWrite(file.errorString());
    const bool written = file.write(bom.data(), bom.size()) == bom.size()
        && file.write(content.data(), content.size()) == content.size();
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failedWrite(why);
    }
    if (!file.commit())
        return failedWrite(file.errorString());
    TextFileWrite result;
    result.ok = true;
    return result;
}

} // namespace

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 with BOM");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TextEncoding::Latin1:
        return QStringLiteral("ISO-8859-1");
    }
    return {};
}

QString lineEndsName(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::CrLf:
        return QStringLiteral("CR LF");
    case LineEnds::Lf:
        return QStringLiteral("LF");
    case LineEnds::Mixed:
        return QStringLiteral("mixed");
    case LineEnds::None:
        return QStringLiteral("none");
    }
    return {};
}

DecodedText decodeText(QByteArrayView bytes)
{
    return decodeOwned(bytes.toByteArray());
}

EncodedText encodeText(QByteArrayView utf8, TextEncoding encoding)
{
    EncodedText result;
    if (encoding == TextEncoding::Latin1)
        return utf8ToLatin1(utf8);
    const std::string_view bom = bomOf(encoding);
    if (!isUtf16(encoding)) {
        result.bytes = withBom(bom, utf8);
        result.ok = true;
        return result;
    }
    // A U+FEFF at the start is text here: the BOM is written apart.
    constexpr auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder(QStringConverter::Utf8, flags);
    const QString text = decoder(utf8);
    if (decoder.hasError()) {
        result.error = QStringLiteral("The text is not valid UTF-8");
        return result;
    }
    QStringEncoder encoder(qtUtf16Encoding(encoding), flags);
    result.bytes = withBom(bom, QByteArray(encoder(text)));
    result.ok = true;
    return result;
}

LineEnds lineEndsOf(QByteArrayView text)
{
    const rules::LineEndCount count = rules::countLineEnds(std::string_view(text.data(), std::size_t(text.size())));
    return lineEndsOf(count.crLf, count.bareLf);
}

LineEnds lineEndsOf(std::size_t crLf, std::size_t bareLf)
{
    if (crLf > 0 && bareLf > 0)
        return LineEnds::Mixed;
    if (crLf > 0)
        return LineEnds::CrLf;
    return bareLf > 0 ? LineEnds::Lf : LineEnds::None;
}

std::optional<TextEncoding> encodingOfBom(QByteArrayView bytes)
{
    for (const TextEncoding encoding : {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        if (startsWith(bytes, bomOf(encoding)))
            return encoding;
    }
    return std::nullopt;
}

QByteArrayView byteOrderMark(TextEncoding encoding)
{
    const std::string_view bom = bomOf(encoding);
    return {bom.data(), qsizetype(bom.size())};
}

// A FIFO would block the program and a device may never end. The type is looked at
// before the open, and again on the open descriptor in case the path was replaced in
// between; O_NONBLOCK keeps even that open from waiting.
QString openRegularFile(const QString& path, QFile& file, QIODevice::OpenMode mode)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return qt_error_string(errno);
    if (!S_ISREG(status.st_mode))
        return notARegularFile();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return notARegularFile();
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("No such file or directory");
    if (!info.isFile())
        return notARegularFile();
    if (!file.open(mode))
        return file.errorString();
    return {};
#endif
}

// QSaveFile replaces a file by renaming a new one over it, which the file's own
// permissions do not stop.
bool isReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    // The mode bits only: WriteUser tells what the current user may do.
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && !info.isDir() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

// QSaveFile gives the new file the old one's permissions as QFile sees them, where the
// owner's bits stand for what the current user may do: root would turn 444 into 644.
// The bits are copied as they are instead; a file system that keeps no such bits
// refuses the copy, and the write goes on as QSaveFile left it. The new file is also
// given the old one's owner and group where that is allowed (as root, or a group the
// user is in), so that a file rewritten by a scheduled job run as root stays its
// owner's to edit. The owner goes first, since changing it clears set-group-ID.
bool openReplacement(QSaveFile& file, QIODevice::OpenMode mode)
{
#ifdef Q_OS_UNIX
    struct stat old {};
    const bool replaces = ::stat(QFile::encodeName(file.fileName()).constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (!file.open(mode))
        return false;
    if (replaces) {
        (void)::fchown(file.handle(), old.st_uid, old.st_gid);
        (void)::fchmod(file.handle(), old.st_mode & 07777);
    }
    return true;
#else
    return file.open(mode);
#endif
}

TextFileRead readTextFile(const QString& path)
{
    QFile file;
    if (const QString refusal = openRegularFile(path, file); !refusal.isEmpty())
        return failedRead(refusal);
    if (file.size() > kMaxTextFileSize)
        return failedRead(tooLarge(file.size()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failedRead(file.errorString());
    if (bytes.size() > kMaxTextFileSize) // it grew while being read
        return failedRead(tooLarge(bytes.size()));

    DecodedText decoded = decodeOwned(std::move(bytes));
    if (!decoded.ok)
        return failedRead(decoded.error);
    TextFileRead result;
    result.ok = true;
    result.lineEnds = lineEndsOf(decoded.utf8);
    result.encoding = decoded.encoding;
    result.utf8 = std::move(decoded.utf8);
    return result;
}

TextFileWrite writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding)
{
    // UTF-8 files take the document bytes as they are, without a copy.
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom) {
        const std::string_view bom = bomOf(encoding);
        return writeBytes(path, QByteArrayView(bom.data(), qsizetype(bom.size())), utf8);
    }
    const EncodedText encoded = encodeText(utf8, encoding);
    if (!encoded.ok)
        return failedWrite(encoded.error);
    return writeBytes(path, {}, encoded.bytes);
}

} // namespace kbc
