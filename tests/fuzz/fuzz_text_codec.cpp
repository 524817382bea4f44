// The text file layer on any bytes: whatever a file holds, decoding it and encoding the
// result in the encoding found gives the file back byte for byte (a save of an unedited
// document changes nothing), the same for a file read again in a code page the user
// chose, and text encoded in any encoding decodes to itself.

#include "platform/text_file.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

constexpr kbc::TextEncoding kEncodings[] = {
    kbc::TextEncoding::Utf8,         kbc::TextEncoding::Utf8Bom,      kbc::TextEncoding::Utf16LE,
    kbc::TextEncoding::Utf16BE,      kbc::TextEncoding::Latin1,       kbc::TextEncoding::Utf16LENoBom,
    kbc::TextEncoding::Utf16BENoBom,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const kbc::DecodedText decoded = kbc::decodeText(bytes);
    if (decoded.ok()) {
        const kbc::EncodedText encoded = kbc::encodeText(decoded.utf8, decoded.encoding);
        KBC_FUZZ_CHECK(encoded.ok());
        KBC_FUZZ_CHECK(encoded.bytes == bytes);
    }

    // Read again in an encoding the user chose: what is read saves back byte for byte.
    for (const kbc::TextEncoding encoding : kbc::chosenEncodings()) {
        const kbc::DecodedText chosen = kbc::decodeText(bytes, encoding);
        if (!chosen.ok())
            continue;
        const kbc::EncodedText saved = kbc::encodeText(chosen.utf8, encoding);
        KBC_FUZZ_CHECK(saved.ok());
        KBC_FUZZ_CHECK(saved.bytes == bytes);
    }
    if (decoded.ok() && decoded.encoding == kbc::TextEncoding::Latin1)
        (void)kbc::otherCodePageHint(decoded.utf8);

    // The document the bytes would be in the editor, written in every encoding: what can
    // be written with a BOM reads back as the same text. Without a BOM the bytes may read
    // as another encoding (a text that starts with the bytes of a BOM, say, or UTF-16
    // that is not mostly ASCII); when they read as the same one, the text is the same.
    const QByteArray utf8 = decoded.ok() ? decoded.utf8 : QByteArray();
    for (const kbc::TextEncoding encoding : kEncodings) {
        const kbc::EncodedText encoded = kbc::encodeText(utf8, encoding);
        if (!encoded.ok())
            continue;
        const kbc::DecodedText again = kbc::decodeText(encoded.bytes);
        if (!kbc::byteOrderMark(encoding).isEmpty()) {
            KBC_FUZZ_CHECK(again.ok());
            KBC_FUZZ_CHECK(again.encoding == encoding);
        }
        if (again.ok() && again.encoding == encoding)
            KBC_FUZZ_CHECK(again.utf8 == utf8);
    }
    return 0;
}
