// The camt writer on any :86: information and references: whatever the bytes, a document
// that is written is well-formed XML, and no element holds more than camt's longest text
// (500 characters). The bytes are made UTF-8 first, as every reader of a file does, and
// cut at characters, as the statement reader cuts them.

#include "iso20022/camt_writer.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first line is the customer reference; the rest, wrapped at 65 characters, the :86: lines.
    const qsizetype lineEnd = input.indexOf(u'\n');
    const QByteArray reference = (lineEnd < 0 ? input : input.left(lineEnd)).left(16).toUtf8();
    QString information = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);
    information.replace(u'\r', u' ').replace(u'\n', u' ');
    QByteArray text = ":20:FUZZ\r\n:25:DE89370400440532013000\r\n:28C:1/1\r\n:60F:C191230EUR100,00\r\n"
                      ":61:1912301230DR20,00N192"
        + (reference.isEmpty() ? QByteArray("NONREF") : reference) + "//B1\r\n";
    for (qsizetype at = 0; at < information.size() && at < 6 * 65; at += 65)
        text += (at == 0 ? ":86:" : "") + information.mid(at, 65).toUtf8() + "\r\n";
    text += ":62F:C191230EUR80,00\r\n-\r\n";

    kbc::iso20022::CamtWriteSettings settings;
    settings.createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const kbc::iso20022::CamtExport exported = kbc::iso20022::exportCamt(text, settings);
    if (!exported.ok())
        return 0;
    QXmlStreamReader xml(exported.joined());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            KBC_FUZZ_CHECK(xml.text().toUcs4().size() <= 500 || xml.isWhitespace());
    }
    KBC_FUZZ_CHECK(!xml.hasError());
    return 0;
}
