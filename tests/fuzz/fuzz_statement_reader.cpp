// The statement reader, check and export on any text: they never crash, hang or read
// outside the text; a text read in small pieces at the same time gives what it gives
// read whole; and the JSON export of valid UTF-8 is valid JSON. The first two bytes
// choose the pieces; the rest is the text.

#include "statements/statement_check.h"
#include "statements/statement_export.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/strict_json.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kMaxProblems = 20;

bool sameCheck(const kbc::statements::CheckSummary& one, const kbc::statements::CheckSummary& other)
{
    return one.statements == other.statements && one.entries == other.entries && one.errors == other.errors
        && one.warnings == other.warnings && one.balancesAddUp == other.balancesAddUp
        && one.problems == other.problems;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kbc::statements;
    if (size < 2)
        return 0;
    const ReadSettings pieces{1 + data[0] % 64, 1 + data[1] % 4};
    const ReadSettings whole{qsizetype(1) << 40, 1};
    const QByteArrayView text(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    const StatementExport json = exportStatements(text, ExportFormat::Json, kMaxProblems, whole);
    const CheckSummary& check = json.check;
    KBC_FUZZ_CHECK(check.problems.size() <= kMaxProblems);
    KBC_FUZZ_CHECK(qsizetype(check.problems.size()) <= check.errors + check.warnings);
    KBC_FUZZ_CHECK(check.errors > 0 || check.statements > 0); // no statement is an error

    const StatementExport jsonInPieces = exportStatements(text, ExportFormat::Json, kMaxProblems, pieces);
    KBC_FUZZ_CHECK(sameCheck(jsonInPieces.check, check));
    KBC_FUZZ_CHECK(jsonInPieces.joined() == json.joined());
    KBC_FUZZ_CHECK(exportStatements(text, ExportFormat::Csv, kMaxProblems, pieces).joined()
                   == exportStatements(text, ExportFormat::Csv, kMaxProblems, whole).joined());
    KBC_FUZZ_CHECK(sameCheck(checkStatementText(text, kMaxProblems), check));

    if (text.isValidUtf8())
        KBC_FUZZ_CHECK(kbc::test::StrictJson::errorOf(json.joined()).isEmpty());
    return 0;
}
