// The text file layer on any bytes: whatever a file holds, decoding it and encoding the
// result in the encoding found gives the file back byte for byte (a save of an unedited
// document changes nothing), and text encoded in any encoding decodes to itself.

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
