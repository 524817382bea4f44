// The camt reader on any bytes, as XML or as a ZIP file: it never crashes, hangs or reads
// outside them; what it refuses it says why; it gives out as many statements as it
// counts; and their JSON export is valid JSON.

#include "iso20022/camt_reader.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kMaxProblems = 20;
// Small enough that a ZIP member inflating past it costs the fuzzer little.
constexpr kbc::iso20022::CamtLimits kLimits{qint64(1) << 20};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kbc;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    iso20022::CamtRead read;
    qsizetype visited = 0;
    qsizetype entries = 0;
    const statements::StatementExport json = statements::exportStatements(
        [&](const statements::PieceVisitors& visitorFor) {
            const statements::StatementVisitor visit = visitorFor(0, {});
            return statements::checkStatements(
                [&](statements::ProblemList& problems, const statements::StatementVisitor& checked) {
                    read = iso20022::readCamt(bytes, problems, checked, kLimits);
                },
                kMaxProblems, [&](const statements::Statement& s) {
                    ++visited;
                    entries += qsizetype(s.transactions.size());
                    visit(s);
                });
        },
        statements::ExportFormat::Json);

    KBC_FUZZ_CHECK(read.ok() || !read.refusal->isEmpty());
    KBC_FUZZ_CHECK(!read.ok() || (read.statements == visited && read.entries == entries));
    KBC_FUZZ_CHECK(json.check.problems.size() <= kMaxProblems);
    QJsonParseError error;
    QJsonDocument::fromJson(json.joined(), &error);
    KBC_FUZZ_CHECK(error.error == QJsonParseError::NoError);
    return 0;
}
