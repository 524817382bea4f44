// The MT940 writer on whatever the reader makes of any text: it never crashes or reads
// outside the statement; what it writes is CR LF lines of the SWIFT set (or
// ISO-8859-1), reads back as as many statements with as many entries, and comes out
// the same when written twice. The first byte chooses the form and the
// characters; the rest is the text.

#include "statements/mt940_writer.h"
#include "statements/problem_list.h"
#include "statements/statement_reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace kbc::statements;

struct Written {
    QByteArray text;
    qsizetype statements = 0;
    qsizetype entries = 0;
};

Written writeAll(std::string_view text, const Mt940Options& options)
{
    Written written;
    ProblemList problems(10);
    readStatements({text}, problems, [&](const Statement& statement) {
        if (writeMt940(statement, options, written.text, problems)) {
            ++written.statements;
            written.entries += qsizetype(statement.transactions.size());
        }
    });
    return written;
}

bool swiftLines(const QByteArray& text, bool latin1)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (c == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
        if (c < ' ' && c != '\r' && c != '\n')
            return false;
        if (!latin1 && c >= 0x7F)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    Mt940Options options;
    options.form = data[0] & 1 ? Mt940Form::Swift : Mt940Form::Sta;
    options.charset = data[0] & 2 ? Mt940Charset::Latin1 : Mt940Charset::Swift;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const Written written = writeAll(text, options);
    KBC_FUZZ_CHECK(swiftLines(written.text, options.charset == Mt940Charset::Latin1));
    KBC_FUZZ_CHECK(writeAll(text, options).text == written.text);

    if (options.charset == Mt940Charset::Swift) {
        ProblemList problems(10);
        qsizetype statements = 0;
        qsizetype entries = 0;
        readStatements({std::string_view(written.text.constData(), std::size_t(written.text.size()))}, problems,
                       [&](const Statement& statement) {
                           ++statements;
                           entries += qsizetype(statement.transactions.size());
                       });
        KBC_FUZZ_CHECK(statements == written.statements);
        KBC_FUZZ_CHECK(entries == written.entries);
    }
    return 0;
}
