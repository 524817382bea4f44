#include "platform/text_file.h"

#include "transforms/line_rules.h"
#include "core/huge_pages.h"
#include "core/number_text.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QThread>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <thread>
#include <string_view>
#include <vector>

namespace kbc {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::platform)
};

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
    case TextEncoding::Utf16LENoBom:
    case TextEncoding::Utf16BENoBom:
    case TextEncoding::Latin2:
    case TextEncoding::Windows1250:
    case TextEncoding::Windows1252:
    case TextEncoding::Cp852:
        break;
    }
    return {};
}

QStringConverter::Encoding qtUtf16Encoding(TextEncoding encoding)
{
    const bool littleEndian = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16LENoBom;
    return littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

// UTF-16 of mostly ASCII and Latin-1 text has a zero high byte in nearly every code
// unit, where UTF-8 and ISO-8859-1 text has a zero byte only for a NUL character.
// Nine units in ten with a zero byte on one side tell UTF-16 without BOM, and at most
// one in ten with a zero on the other side, so that a run of NULs is neither. Two
// units are the least that can show a pattern.
std::optional<TextEncoding> utf16ByZeroBytes(QByteArrayView head)
{
    constexpr qsizetype kFewestUnits = 2;
    const qsizetype units = std::min(head.size(), kEncodingSampleSize) / 2;
    if (units < kFewestUnits)
        return std::nullopt;
    qsizetype zerosFirst = 0;
    qsizetype zerosSecond = 0;
    for (qsizetype unit = 0; unit < units; ++unit) {
        zerosFirst += head[2 * unit] == 0;
        zerosSecond += head[2 * unit + 1] == 0;
    }
    const auto nearlyAll = [units](qsizetype zeros) { return zeros * 10 >= units * 9; };
    const auto few = [units](qsizetype zeros) { return zeros * 10 <= units; };
    if (nearlyAll(zerosSecond) && few(zerosFirst))
        return TextEncoding::Utf16LENoBom;
    if (nearlyAll(zerosFirst) && few(zerosSecond))
        return TextEncoding::Utf16BENoBom;
    return std::nullopt;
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

// Where the first byte of 0x80 or above is at or after `at`, or the end: 32 bytes at a
// time, which the compiler turns into a few vector instructions.
qsizetype firstHighByte(QByteArrayView bytes, qsizetype at)
{
    constexpr qsizetype kBlock = 32;
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    for (; at + kBlock <= bytes.size(); at += kBlock) {
        quint64 words[kBlock / 8];
        std::memcpy(words, bytes.data() + at, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0)
            break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

// One piece, which starts where a sequence may: the runs of ASCII are skipped, and the
// letters between them told sequence by sequence. Where that finds a fault, the decoder
// has the last word, on one slice through one small buffer (a 100 MB file is never
// turned into 200 MB of UTF-16 only to be checked). The stateless decoder reports a
// sequence cut short at the end of a slice, which the default decoder would keep for the
// next call and, at the very end, drop silently.
bool isValidUtf8Piece(QByteArrayView bytes)
{
    constexpr qsizetype kSlice = 4096;
    constexpr qsizetype kLongestSequence = 4;
    std::vector<QChar> buffer;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    for (qsizetype at = firstHighByte(bytes, 0); at < bytes.size(); at = firstHighByte(bytes, at)) {
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= 0x80) {
            const QByteArrayView rest = bytes.sliced(at);
            if (const qsizetype length = utf8SequenceLength(rest.first(std::min(rest.size(), kLongestSequence)))) {
                at += length;
                continue;
            }
            buffer.resize(kSlice);
            const qsizetype end = std::max<qsizetype>(sliceEnd(rest, kSlice), 1);
            decoder.appendToBuffer(buffer.data(), rest.first(end));
            if (decoder.hasError())
                return false;
            at += end;
        }
    }
    return true;
}

// A large text in slices, one a core and each at least a megabyte, gone through at the
// same time; each cut before a lead byte, so that valid UTF-8 never has a sequence cut
// in two. A small text is one slice.
std::vector<QByteArrayView> coreSlices(QByteArrayView bytes)
{
    constexpr qsizetype kLeastPiece = qsizetype(1) << 20;
    constexpr unsigned kMostPieces = 16;
    if (bytes.size() < 2 * kLeastPiece)
        return {bytes};
    // The cores this process may use, as the check counts them (taskset, a container's share).
    const unsigned cores = unsigned(std::clamp(QThread::idealThreadCount(), 1, int(kMostPieces)));
    const unsigned pieces = unsigned(std::clamp<qsizetype>(bytes.size() / kLeastPiece, 1, cores));
    std::vector<QByteArrayView> parts;
    for (unsigned piece = 0; piece < pieces; ++piece) {
        const qsizetype end = piece + 1 == pieces ? bytes.size() : sliceEnd(bytes, bytes.size() / (pieces - piece));
        parts.push_back(bytes.first(end));
        bytes = bytes.sliced(end);
    }
    return parts;
}

// work(i) for every slice i, the first on this thread.
template <typename Work>
void onEverySlice(std::size_t slices, const Work& work)
{
    std::vector<std::jthread> workers;
    for (std::size_t slice = 1; slice < slices; ++slice)
        workers.emplace_back([&work, slice] { work(slice); });
    work(0);
}

bool isValidUtf8(QByteArrayView bytes)
{
    const std::vector<QByteArrayView> parts = coreSlices(bytes);
    std::vector<char> valid(parts.size(), 0);
    onEverySlice(parts.size(), [&](std::size_t part) { valid[part] = isValidUtf8Piece(parts[part]); });
    return std::all_of(valid.begin(), valid.end(), [](char ok) { return ok != 0; });
}

// How many bytes of 0x80 or above `bytes` holds, eight at a time.
qsizetype highBytes(QByteArrayView bytes)
{
    constexpr qsizetype kWord = 8;
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    qsizetype high = 0;
    qsizetype at = 0;
    for (; at + kWord <= bytes.size(); at += kWord) {
        quint64 word = 0;
        std::memcpy(&word, bytes.data() + at, kWord);
        // Each high bit moved to the bottom of its byte, and the eight bytes added up in
        // the top one by the multiplication: std::popcount is a library call here.
        high += qsizetype(((word & kHighBits) >> 7) * 0x0101010101010101ULL >> 56);
    }
    return high + std::count_if(bytes.begin() + at, bytes.end(), [](char c) { return c & 0x80; });
}

// One slice of ISO-8859-1 written as UTF-8 from `out` on; the runs of ASCII eight bytes
// at a time.
void writeLatin1AsUtf8(QByteArrayView latin1, char* out)
{
    constexpr qsizetype kWord = 8;
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    qsizetype at = 0;
    while (at < latin1.size()) {
        quint64 word = kHighBits;
        if (at + kWord <= latin1.size())
            std::memcpy(&word, latin1.data() + at, kWord);
        if ((word & kHighBits) == 0) {
            std::memcpy(out, &word, kWord);
            out += kWord;
            at += kWord;
            continue;
        }
        const auto byte = static_cast<unsigned char>(latin1[at++]);
        if (byte < 0x80) {
            *out++ = char(byte);
        } else {
            *out++ = char(0xC0 | (byte >> 6));
            *out++ = char(0x80 | (byte & 0x3F));
        }
    }
}

// ISO-8859-1 bytes are the first 256 code points: one byte below 0x80 stays as it is,
// one above becomes two UTF-8 bytes. A large text is written in slices at the same time,
// each where the bytes above 0x80 of the slices before put it.
QByteArray latin1ToUtf8(QByteArrayView latin1)
{
    const std::vector<QByteArrayView> parts = coreSlices(latin1);
    std::vector<qsizetype> high(parts.size(), 0);
    onEverySlice(parts.size(), [&](std::size_t part) { high[part] = highBytes(parts[part]); });
    QByteArray utf8(latin1.size() + std::accumulate(high.begin(), high.end(), qsizetype(0)), Qt::Uninitialized);
    adviseHugePages(utf8.data(), std::size_t(utf8.size()));
    std::vector<char*> starts;
    for (std::size_t part = 0, at = 0; part < parts.size(); at += std::size_t(parts[part].size() + high[part]), ++part)
        starts.push_back(utf8.data() + at);
    onEverySlice(parts.size(), [&](std::size_t part) { writeLatin1AsUtf8(parts[part], starts[part]); });
    return utf8;
}

// 1-based, counting the LF units before `position`: lines end in CR LF or LF, as the
// window counts them.
qsizetype lineNumberAt(QByteArrayView text, qsizetype position)
{
    return 1 + std::count(text.begin(), text.begin() + position, '\n');
}

Refusal characterRefusal(QByteArrayView utf8, qsizetype at, const QString& encodingName)
{
    constexpr qsizetype kLongestSequence = 4;
    const auto sequence = utf8.sliced(at).first(std::min(kLongestSequence, utf8.size() - at));
    const char32_t codePoint = QString::fromUtf8(sequence).toUcs4().value(0);
    return Texts::tr("Line %1 holds the character \"%2\" (U+%3), which %4 cannot hold")
        .arg(countText(lineNumberAt(utf8, at)))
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
        result.refusal = characterRefusal(utf8, i, encodingName(TextEncoding::Latin1));
        return result;
    }
    result.bytes.truncate(out - result.bytes.constData());
    return result;
}

// Qt's name of a code page we offer; empty for UTF-8, UTF-16 and ISO-8859-1, which are
// written here without Qt's help.
QByteArray codePageOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Latin2:
        return QByteArrayLiteral("ISO-8859-2");
    case TextEncoding::Windows1250:
        return QByteArrayLiteral("windows-1250");
    case TextEncoding::Windows1252:
        return QByteArrayLiteral("windows-1252");
    case TextEncoding::Cp852:
        return QByteArrayLiteral("IBM852");
    default:
        return {};
    }
}

// Refuses, naming the line, a character the code page has no byte for: the encoder
// would put a "?" in its place.
EncodedText utf8ToCodePage(QByteArrayView utf8, const QByteArray& codePage, const QString& name)
{
    EncodedText result;
    const QString text = QString::fromUtf8(utf8);
    QStringEncoder encoder(codePage.constData(), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder(text);
    QStringDecoder decoder(codePage.constData(), QStringConverter::Flag::Stateless);
    const QString back = decoder(bytes);
    if (back == text && !encoder.hasError()) {
        result.bytes = std::move(bytes);
        return result;
    }
    qsizetype at = 0;
    while (at < text.size() && at < back.size() && text[at] == back[at])
        ++at;
    result.refusal = characterRefusal(utf8, QString(text.first(at)).toUtf8().size(), name);
    return result;
}

DecodedText refusedText(const QString& why)
{
    DecodedText result;
    result.refusal = why;
    return result;
}

DecodedText decodedText(QByteArray utf8, TextEncoding encoding)
{
    DecodedText result;
    result.utf8 = std::move(utf8);
    result.encoding = encoding;
    return result;
}

// A UTF-16 file that does not decode cleanly is refused: saving it again would not
// give back the same bytes, and reading it as another encoding would show its zero
// bytes as text for Format text to change.
DecodedText decodeUtf16(QByteArrayView content, TextEncoding encoding)
{
    // "is marked as" after a BOM, "looks like" where the zero bytes told.
    const QString seen = bomOf(encoding).empty() ? Texts::tr("looks like") : Texts::tr("is marked as");
    if (content.size() % 2 != 0)
        return refusedText(
            Texts::tr("The file %1 %2 but holds an odd number of bytes").arg(seen, encodingName(encoding)));
    // The BOM has been taken off already: a U+FEFF that follows it is text.
    constexpr auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder(qtUtf16Encoding(encoding), flags);
    const QString text = decoder(content);
    QStringEncoder encoder(QStringConverter::Utf8, flags);
    QByteArray utf8 = encoder(text);
    if (decoder.hasError() || encoder.hasError())
        return refusedText(Texts::tr("The file %1 %2 but is not valid UTF-16 (a surrogate without its pair)")
                               .arg(seen, encodingName(encoding)));
    return decodedText(std::move(utf8), encoding);
}

DecodedText decodeOwned(QByteArray bytes)
{
    const std::optional<TextEncoding> marked = encodingOfHead(bytes);
    if (marked == TextEncoding::Utf8Bom) {
        bytes.remove(0, qsizetype(kUtf8Bom.size()));
        if (!isValidUtf8(bytes))
            return refusedText(Texts::tr("The file starts with a UTF-8 byte order mark but is not valid UTF-8"));
        return decodedText(std::move(bytes), TextEncoding::Utf8Bom);
    }
    if (marked)
        return decodeUtf16(QByteArrayView(bytes).sliced(qsizetype(bomOf(*marked).size())), *marked);
    if (isValidUtf8(bytes))
        return decodedText(std::move(bytes), TextEncoding::Utf8);
    return decodedText(latin1ToUtf8(bytes), TextEncoding::Latin1);
}

TextFileRead failedRead(const Refusal& why)
{
    TextFileRead result;
    result.refusal = why;
    return result;
}

TextFileWrite writeBytes(const QString& path, QByteArrayView bom, QByteArrayView content)
{
    if (path.isEmpty())
        return Texts::tr("No file name was given");
    FileReplacement file(path);
    if (!file.open())
        return file.refusal();
    QIODevice& device = file.device();
    const bool written =
        device.write(bom.data(), bom.size()) == bom.size() && device.write(content.data(), content.size()) == content.size();
    if (!written || !file.commit())
        return file.refusal();
    return std::nullopt;
}

TextFileRead decodedRead(QByteArray bytes)
{
    DecodedText decoded = decodeOwned(std::move(bytes));
    if (!decoded.ok())
        return failedRead(decoded.refusal);
    TextFileRead result;
    result.lineEnds = lineEndsOf(decoded.utf8);
    result.encoding = decoded.encoding;
    result.utf8 = std::move(decoded.utf8);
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
    case TextEncoding::Utf16LENoBom:
        return QStringLiteral("UTF-16LE without BOM");
    case TextEncoding::Utf16BENoBom:
        return QStringLiteral("UTF-16BE without BOM");
    case TextEncoding::Latin1:
        return QStringLiteral("ISO-8859-1");
    case TextEncoding::Latin2:
        return QStringLiteral("ISO-8859-2");
    case TextEncoding::Windows1250:
        return QStringLiteral("Windows-1250");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case TextEncoding::Cp852:
        return QStringLiteral("CP852");
    }
    return {};
}

std::span<const TextEncoding> chosenEncodings()
{
    static constexpr TextEncoding kChosen[] = {TextEncoding::Utf8,        TextEncoding::Latin1,      TextEncoding::Latin2,
                                               TextEncoding::Windows1250, TextEncoding::Windows1252, TextEncoding::Cp852};
    return kChosen;
}

bool isUtf16(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16LENoBom:
    case TextEncoding::Utf16BENoBom:
        return true;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
    case TextEncoding::Latin1:
    case TextEncoding::Latin2:
    case TextEncoding::Windows1250:
    case TextEncoding::Windows1252:
    case TextEncoding::Cp852:
        break;
    }
    return false;
}

QString lineEndsName(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::CrLf:
        return QStringLiteral("CR LF");
    case LineEnds::Lf:
        return QStringLiteral("LF");
    // CR LF and LF are the names every language uses; these two are words.
    case LineEnds::Mixed:
        //: The line ends of a document: "Line ends: mixed" in the status bar.
        return Texts::tr("mixed");
    case LineEnds::None:
        //: The line ends of a document without any: "Line ends: none".
        return Texts::tr("none");
    }
    return {};
}

DecodedText decodeText(QByteArrayView bytes)
{
    return decodeOwned(bytes.toByteArray());
}

DecodedView decodeView(QByteArrayView bytes)
{
    DecodedView view;
    const std::optional<TextEncoding> marked = encodingOfHead(bytes);
    if (!marked || marked == TextEncoding::Utf8Bom) {
        const QByteArrayView content = marked ? bytes.sliced(qsizetype(kUtf8Bom.size())) : bytes;
        if (isValidUtf8(content)) {
            view.decoded.encoding = marked.value_or(TextEncoding::Utf8);
            view.utf8 = content;
            return view;
        }
    }
    view.decoded = marked ? decodeText(bytes) : decodedText(latin1ToUtf8(bytes), TextEncoding::Latin1);
    view.utf8 = view.decoded.utf8;
    return view;
}

DecodedText decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    DecodedText decoded;
    if (encoding == TextEncoding::Utf8) {
        if (!isValidUtf8(bytes))
            return refusedText(Texts::tr("The file is not valid UTF-8"));
        decoded = decodedText(bytes.toByteArray(), encoding);
    } else if (encoding == TextEncoding::Latin1)
        decoded = decodedText(latin1ToUtf8(bytes), encoding);
    else
        decoded = decodeText(bytes, codePageOf(encoding));
    decoded.encoding = encoding;
    return decoded;
}

DecodedText decodeText(QByteArrayView bytes, const QByteArray& codePage)
{
    QStringDecoder decoder(codePage.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return refusedText(Texts::tr("%1 is not an encoding known here").arg(QString::fromLatin1(codePage)));
    const QString text = decoder(bytes);
    QStringEncoder encoder(codePage.constData(), QStringConverter::Flag::Stateless);
    if (decoder.hasError() || QByteArrayView(QByteArray(encoder(text))) != bytes)
        return refusedText(Texts::tr("The file does not read as %1 byte for byte: saving it would change it")
                               .arg(QString::fromLatin1(codePage)));
    return decodedText(text.toUtf8(), TextEncoding::Utf8);
}

bool isKnownCodePage(const QByteArray& codePage)
{
    return QStringDecoder(codePage.constData()).isValid();
}

std::optional<CodePageHint> otherCodePageHint(QByteArrayView utf8)
{
    // Signs of ISO-8859-1 that ISO-8859-2 has as letters: Ą Ł Ś Ź Ż ą ł ś ź ż ¹ ¿ ...
    constexpr std::string_view kPolishSigns = "\xA1\xA3\xA6\xAC\xAF\xB1\xB3\xB6\xB9\xBC\xBF";
    const auto isLetter = [](char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xFF); };
    char32_t previous = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        // Runs of ASCII skipped a block at a time: only the character before a sign counts.
        if (const qsizetype high = firstHighByte(utf8, i); high > i) {
            if (high == utf8.size())
                break;
            previous = static_cast<unsigned char>(utf8[high - 1]);
            i = high;
        }
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= utf8.size()) {
            previous = lead;
            continue;
        }
        const char32_t code = char32_t(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        const char32_t next = i + 2 < utf8.size() ? static_cast<unsigned char>(utf8[i + 2]) : 0;
        // The next character: ASCII, a letter of U+00C0 up (lead byte C3), or a sign.
        const char32_t nextLatin1 = next < 0x80 ? next : (next == 0xC3 ? 0xC0 : 0);
        const bool control = code >= 0x80 && code <= 0x9F;
        const bool sign = kPolishSigns.find(char(code)) != std::string_view::npos && (isLetter(previous) || isLetter(nextLatin1));
        if (control || sign) {
            return CodePageHint{lineNumberAt(utf8, i),
                                Texts::tr("the file is not UTF-8 and was read as ISO-8859-1, but its byte 0x%1 suggests %2")
                                    .arg(QString::number(uint(code), 16).toUpper(),
                                         control ? Texts::tr("Windows-1250 or CP852") : Texts::tr("ISO-8859-2 or Windows-1250"))};
        }
        previous = code;
        ++i;
    }
    return std::nullopt;
}

EncodedText encodeText(QByteArrayView utf8, TextEncoding encoding)
{
    EncodedText result;
    if (encoding == TextEncoding::Latin1)
        return utf8ToLatin1(utf8);
    if (const QByteArray codePage = codePageOf(encoding); !codePage.isEmpty())
        return utf8ToCodePage(utf8, codePage, encodingName(encoding));
    const std::string_view bom = bomOf(encoding);
    if (!isUtf16(encoding)) {
        result.bytes = withBom(bom, utf8);
        return result;
    }
    // A U+FEFF at the start is text here: the BOM is written apart.
    constexpr auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder(QStringConverter::Utf8, flags);
    const QString text = decoder(utf8);
    if (decoder.hasError()) {
        result.refusal = Texts::tr("The text is not valid UTF-8");
        return result;
    }
    QStringEncoder encoder(qtUtf16Encoding(encoding), flags);
    result.bytes = withBom(bom, QByteArray(encoder(text)));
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

std::optional<TextEncoding> encodingOfHead(QByteArrayView head)
{
    if (const std::optional<TextEncoding> bom = encodingOfBom(head))
        return bom;
    return utf16ByZeroBytes(head);
}

FileBytesRead readFileBytes(const QString& path, const AfterRead& afterRead)
{
    FileBytesRead result;
    if (const Refusal refusal = readFileVersion(path, result.bytes, result.version, afterRead))
        result.refusal = asSentence(*refusal);
    return result;
}

namespace {

template <typename Decode>
TextFileRead readFile(const QString& path, const AfterRead& afterRead, const Decode& decode)
{
    FileBytesRead bytes = readFileBytes(path, afterRead);
    if (!bytes.ok())
        return failedRead(bytes.refusal);
    TextFileRead read = decode(std::move(bytes.bytes));
    read.version = bytes.version;
    return read;
}

} // namespace

TextFileRead readTextFile(const QString& path, const AfterRead& afterRead)
{
    return readFile(path, afterRead, [](QByteArray bytes) { return decodedRead(std::move(bytes)); });
}

TextFileRead readTextFile(const QString& path, TextEncoding encoding)
{
    return readFile(path, {}, [encoding](const QByteArray& bytes) {
        DecodedText decoded = decodeText(bytes, encoding);
        if (!decoded.ok())
            return failedRead(decoded.refusal);
        TextFileRead result;
        result.lineEnds = lineEndsOf(decoded.utf8);
        result.encoding = encoding;
        result.utf8 = std::move(decoded.utf8);
        return result;
    });
}

TextFileWrite writeTextFile(const QString& path, QByteArrayView utf8, TextEncoding encoding)
{
    // UTF-8 files take the document bytes as they are, without a copy.
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom) {
        const std::string_view bom = bomOf(encoding);
        return writeBytes(path, QByteArrayView(bom.data(), qsizetype(bom.size())), utf8);
    }
    const EncodedText encoded = encodeText(utf8, encoding);
    if (!encoded.ok())
        return encoded.refusal;
    return writeBytes(path, {}, encoded.bytes);
}

} // namespace kbc
