// "Add Zeros" and "Format text" on any bytes: the byte form, the UTF-16 form of the same
// characters and a plain line-by-line reference written here must all agree.

#include "tests/fuzz/fuzz_check.h"
#include "transforms/statement_transforms.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Lines end in CR LF only; the rest after the last CR LF is a line too.
QByteArray referenceAddZeros(const QByteArray& text, qsizetype& filled)
{
    QByteArray out;
    filled = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype crLf = text.indexOf("\r\n", from);
        const qsizetype end = crLf < 0 ? text.size() : crLf;
        QByteArray line = text.mid(from, end - from);
        const QByteArray value = line.mid(4);
        const bool tagged = line.startsWith(":25:") || line.startsWith(":28:");
        bool digits = !value.isEmpty() && value.size() < 10;
        for (const char c : value)
            digits = digits && c >= '0' && c <= '9';
        if (tagged && digits) {
            line = line.left(4) + QByteArray(10 - value.size(), '0') + value;
            ++filled;
        }
        out += line;
        if (crLf < 0)
            return out;
        out += "\r\n";
        from = crLf + 2;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Every byte as one UTF-16 unit: the rules look only at ASCII, so both forms match.
    const QString wide = QString::fromLatin1(bytes);

    qsizetype referenceFilled = 0;
    const QByteArray expectedZeros = referenceAddZeros(bytes, referenceFilled);
    const auto byteZeros = kbc::AddZeros(QByteArrayView(bytes));
    const auto wideZeros = kbc::AddZeros(QStringView(wide));
    KBC_FUZZ_CHECK(byteZeros.text == expectedZeros);
    KBC_FUZZ_CHECK(byteZeros.valuesFilled == referenceFilled);
    KBC_FUZZ_CHECK(wideZeros.text.toLatin1() == expectedZeros);
    KBC_FUZZ_CHECK(wideZeros.valuesFilled == referenceFilled);

    const bool holdsCrLf = bytes.contains("\r\n");
    const auto byteDos = kbc::Unix2Dos(QByteArrayView(bytes));
    const auto wideDos = kbc::Unix2Dos(QStringView(wide));
    KBC_FUZZ_CHECK(byteDos.refused == holdsCrLf);
    KBC_FUZZ_CHECK(wideDos.refused == holdsCrLf);
    if (!holdsCrLf) {
        QByteArray expectedDos = bytes;
        expectedDos.replace("\n", "\r\n");
        KBC_FUZZ_CHECK(byteDos.text == expectedDos);
        KBC_FUZZ_CHECK(wideDos.text.toLatin1() == expectedDos);
        KBC_FUZZ_CHECK(byteDos.lineEndsConverted == bytes.count('\n'));
        KBC_FUZZ_CHECK(wideDos.lineEndsConverted == bytes.count('\n'));
    }
    return 0;
}
