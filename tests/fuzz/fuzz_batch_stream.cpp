// The command line's streamed path on any bytes, read in pieces of random size by one or
// two threads, from a device or from memory (as a mapped file), against the whole-text
// transforms of the editor in the same order. The first two bytes choose the commands,
// the source, the piece size and the threads; the rest is the statement.

#include "batch/chunk_source.h"
#include "batch/statement_stream.h"
#include "tests/fuzz/fuzz_check.h"
#include "transforms/statement_transforms.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const kbc::batch::Commands commands{(data[0] & 1) != 0, (data[0] & 2) != 0};
    const int workers = (data[0] & 4) != 0 ? 2 : 1;
    const bool inMemory = (data[0] & 8) != 0;
    const int readers = (data[0] & 16) != 0 ? 3 : 1; // Format text's first look, shared out
    const qsizetype chunkSize = 1 + data[1] % 64;
    QByteArray file(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    QByteArray expected = file;
    kbc::batch::TransformReport expectedReport;
    if (commands.formatText) {
        const auto converted = kbc::Unix2Dos(QByteArrayView(expected));
        expectedReport.lineEndsRefused = converted.refused;
        if (!converted.refused) {
            expected = converted.text;
            expectedReport.lineEndsConverted = converted.lineEndsConverted;
        }
    }
    if (commands.addZeros) {
        const auto filled = kbc::AddZeros(QByteArrayView(expected));
        expected = filled.text;
        expectedReport.valuesFilled = filled.valuesFilled;
    }

    QBuffer input(&file);
    KBC_FUZZ_CHECK(input.open(QIODevice::ReadOnly));
    QByteArray output;
    QBuffer sink(&output);
    KBC_FUZZ_CHECK(sink.open(QIODevice::WriteOnly));
    std::optional<kbc::batch::ChunkSource> source;
    if (inMemory)
        source.emplace(QByteArrayView(file), chunkSize);
    else
        source.emplace(input, chunkSize);
    const kbc::batch::StreamPlan plan = kbc::batch::planStatement(*source, commands, readers);
    KBC_FUZZ_CHECK(!plan.readFailed);
    const kbc::batch::StreamResult result = kbc::batch::streamStatement(*source, sink, plan, workers);

    KBC_FUZZ_CHECK(result.failure == kbc::batch::StreamFailure::None);
    KBC_FUZZ_CHECK(output == expected);
    KBC_FUZZ_CHECK(result.report.lineEndsRefused == expectedReport.lineEndsRefused);
    KBC_FUZZ_CHECK(result.report.lineEndsConverted == expectedReport.lineEndsConverted);
    KBC_FUZZ_CHECK(result.report.valuesFilled == expectedReport.valuesFilled);
    return 0;
}
