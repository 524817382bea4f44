#include "statements/statement_export.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <span>
#include <string_view>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kCsvHeader =
    "\xEF\xBB\xBF" // the byte order mark makes spreadsheets read UTF-8 rather than the local code page
    "account,number,sequence,line,value_date,entry_date,mark,funds_code,amount,currency,type,"
    "customer_reference,bank_reference,supplementary_details,information\r\n";

// The export is written to std::string, whose appends cost a few instructions: it
// writes a dozen pieces for every entry of a text that may have millions. Numbers,
// dates and amounts go through a small buffer on the stack.
void appendNumber(std::string& out, qint64 number)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, std::size_t(written.ptr - digits));
}

void appendIsoDate(std::string& out, const Date& date)
{
    char text[10] = {char('0' + date.year / 1000 % 10), char('0' + date.year / 100 % 10), char('0' + date.year / 10 % 10),
                     char('0' + date.year % 10),        '-',
                     char('0' + date.month / 10),        char('0' + date.month % 10),
                     '-',                                char('0' + date.day / 10),
                     char('0' + date.day % 10)};
    out.append(text, sizeof text);
}

// "-11.59", "9": a point and the decimals as written.
void appendAmount(std::string& out, Amount amount)
{
    if (amount.units < 0)
        out += '-';
    char digits[24];
    const std::uint64_t magnitude = amount.units < 0 ? 0 - std::uint64_t(amount.units) : std::uint64_t(amount.units);
    const auto written = std::to_chars(digits, digits + sizeof digits, magnitude);
    const std::string_view all(digits, std::size_t(written.ptr - digits));
    const std::size_t decimals = std::size_t(amount.decimals);
    if (all.size() <= decimals) {
        out += "0.";
        out.append(decimals - all.size(), '0');
        out += all;
        return;
    }
    out += all.substr(0, all.size() - decimals);
    if (decimals > 0) {
        out += '.';
        out += all.substr(all.size() - decimals);
    }
}

// The currency the statement's entries are in.
std::string_view currencyOf(const Statement& statement)
{
    return statement.opening.currency.empty() ? statement.closing.currency : statement.opening.currency;
}

// ", \"name\": " for a key known when the program is built: a dozen keys are written for
// every entry, each with one copy of a constant.
template <std::size_t N>
struct JsonKey {
    constexpr JsonKey(const char (&name)[N]) // NOLINT: made from a string literal on purpose
    {
        text[0] = ',';
        text[1] = ' ';
        text[2] = '"';
        for (std::size_t i = 0; i + 1 < N; ++i)
            text[3 + i] = name[i];
        text[N + 2] = '"';
        text[N + 3] = ':';
        text[N + 4] = ' ';
    }
    std::string_view view() const { return {text, N + 5}; }
    char text[N + 5] = {};
};

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    // Every statement after a comma: the pieces are joined, and the first comma of all dropped.
    void statement(const Statement& s)
    {
        out_ += ",\n{\"line\": ";
        appendNumber(out_, s.line);
        key<"reference">();
        field(s.reference);
        key<"related_reference">();
        field(s.relatedReference);
        key<"account">();
        field(s.account);
        key<"number">();
        field(s.number);
        key<"sequence">();
        optionalString(s.sequence);
        key<"opening_balance">();
        balance(s.opening);
        key<"closing_balance">();
        balance(s.closing);
        key<"available_balance">();
        balance(s.available);
        key<"forward_balances">();
        out_ += '[';
        for (const Balance& forward : s.forward) {
            if (&forward != &s.forward.front())
                out_ += ", ";
            balance(forward);
        }
        out_ += ']';
        key<"transactions">();
        out_ += '[';
        const std::string_view currency = currencyOf(s);
        for (const Transaction& entry : s.transactions) {
            out_ += &entry == &s.transactions.front() ? "\n" : ",\n";
            transaction(s, entry, currency);
        }
        out_ += s.transactions.empty() ? "]" : "\n]";
        key<"information">();
        lines(s, s.information);
        out_ += '}';
    }

    // The end of the statements and the list of problems.
    void problems(const std::vector<Problem>& problems)
    {
        out_ += "\n],\n\"problems\": [";
        for (const Problem& problem : problems) {
            out_ += &problem == &problems.front() ? "\n" : ",\n";
            out_ += "{\"line\": ";
            appendNumber(out_, problem.line);
            key<"severity">();
            string(problem.severity == Severity::Error ? "error"sv : "warning"sv);
            key<"rule">();
            string(problem.rule.toUtf8());
            key<"message">();
            string(problem.message.toUtf8());
            out_ += '}';
        }
        out_ += problems.empty() ? "]}\n" : "\n]}\n";
    }

private:
    void transaction(const Statement& s, const Transaction& entry, std::string_view currency)
    {
        out_ += "{\"line\": ";
        appendNumber(out_, entry.line);
        key<"value_date">();
        date(entry.valueDate);
        key<"entry_date">();
        date(entry.entryDate);
        key<"mark">();
        optionalString(entry.mark);
        key<"funds_code">();
        optionalString(entry.fundsCode);
        key<"amount">();
        amount(entry.amount);
        key<"currency">();
        optionalString(currency);
        key<"type">();
        optionalString(entry.type);
        key<"customer_reference">();
        optionalString(entry.customerReference);
        key<"bank_reference">();
        optionalString(entry.bankReference);
        key<"supplementary_details">();
        lines(s, entry.supplementaryDetails);
        key<"information">();
        lines(s, entry.information);
        out_ += '}';
    }

    void balance(const Balance& b)
    {
        if (!b.present()) {
            null();
            return;
        }
        out_ += "{\"line\": ";
        appendNumber(out_, b.line);
        key<"kind">();
        string(b.final ? "final"sv : "intermediate"sv);
        key<"mark">();
        optionalString(b.mark);
        key<"date">();
        date(b.date);
        key<"currency">();
        optionalString(b.currency);
        key<"amount">();
        amount(b.amount);
        out_ += '}';
    }

    template <JsonKey Name>
    void key()
    {
        out_ += Name.view();
    }

    void null() { out_ += "null"; }

    void field(const Field& f)
    {
        if (f.present())
            string(f.value);
        else
            null();
    }

    void optionalString(std::string_view text)
    {
        if (text.empty())
            null();
        else
            string(text);
    }

    void date(const std::optional<Date>& d)
    {
        if (!d) {
            null();
            return;
        }
        out_ += '"';
        appendIsoDate(out_, *d);
        out_ += '"';
    }

    void amount(const std::optional<Amount>& a)
    {
        if (!a) {
            null();
            return;
        }
        out_ += '"';
        appendAmount(out_, *a);
        out_ += '"';
    }

    // Lines joined with LF.
    void lines(const Statement& s, TextLines text)
    {
        if (text.count == 0) {
            null();
            return;
        }
        out_ += '"';
        const std::span<const std::string_view> all = s.lines(text);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i > 0)
                out_ += "\\n";
            escaped(all[i]);
        }
        out_ += '"';
    }

    void string(std::string_view text)
    {
        out_ += '"';
        escaped(text);
        out_ += '"';
    }
    void string(const QByteArray& text) { string(std::string_view(text.constData(), std::size_t(text.size()))); }

    // Runs of plain characters are copied whole; quotes, backslashes and control
    // characters are escaped.
    void escaped(std::string_view text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        const auto special = [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; };
        for (auto from = text.begin(); from != text.end();) {
            const auto at = std::find_if(from, text.end(), special);
            out_.append(from, at);
            if (at == text.end())
                return;
            const auto byte = static_cast<unsigned char>(*at);
            if (byte < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
                out_.append(escape, sizeof escape);
            } else {
                out_ += '\\';
                out_ += *at;
            }
            from = at + 1;
        }
    }

    std::string& out_;
};

// RFC 4180: fields with a comma, a quote or a line end are quoted, quotes doubled,
// rows end in CR LF.
class CsvWriter {
public:
    explicit CsvWriter(std::string& out) : out_(out) {}

    void statement(const Statement& s)
    {
        const std::string_view currency = currencyOf(s);
        for (const Transaction& entry : s.transactions) {
            text(s.account.value);
            comma();
            text(s.number.value);
            comma();
            text(s.sequence);
            comma();
            appendNumber(out_, entry.line);
            comma();
            date(entry.valueDate);
            comma();
            date(entry.entryDate);
            comma();
            text(entry.mark);
            comma();
            text(entry.fundsCode);
            comma();
            if (entry.amount)
                appendAmount(out_, *entry.amount);
            comma();
            text(currency);
            comma();
            text(entry.type);
            comma();
            text(entry.customerReference);
            comma();
            text(entry.bankReference);
            comma();
            lines(s.lines(entry.supplementaryDetails));
            comma();
            lines(s.lines(entry.information));
            out_ += "\r\n";
        }
    }

private:
    void comma() { out_ += ','; }

    void date(const std::optional<Date>& d)
    {
        if (d)
            appendIsoDate(out_, *d);
    }

    void text(std::string_view value) { lines(std::span(&value, 1)); }

    // A text cell, its lines joined with LF. One that a spreadsheet would take for a
    // formula (=, +, -, @, or a tab or CR before one) gets a leading apostrophe, which
    // spreadsheets show as text. Only text cells: amounts keep their minus sign.
    void lines(std::span<const std::string_view> lines)
    {
        if (lines.empty())
            return;
        const auto needsQuotes = [](std::string_view line) {
            return std::any_of(line.begin(), line.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
        };
        const bool quoted = lines.size() > 1 || std::any_of(lines.begin(), lines.end(), needsQuotes);
        const std::string_view first = lines.front();
        if (quoted)
            out_ += '"';
        const char lead = first.empty() ? ' ' : first.front();
        if (lead == '=' || lead == '+' || lead == '-' || lead == '@' || lead == '\t' || lead == '\r')
            out_ += '\'';
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                out_ += '\n';
            if (!quoted) {
                out_ += lines[i];
                continue;
            }
            for (std::string_view rest = lines[i];;) {
                const std::size_t quote = rest.find('"');
                out_ += rest.substr(0, quote);
                if (quote == std::string_view::npos)
                    break;
                out_ += "\"\"";
                rest.remove_prefix(quote + 1);
            }
        }
        if (quoted)
            out_ += '"';
    }

    std::string& out_;
};

} // namespace

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems, ReadSettings settings)
{
    StatementExport result;
    std::deque<std::string>& buffers = result.buffers_;
    buffers.emplace_back(format == ExportFormat::Json ? "{\"statements\": ["sv : kCsvHeader);
    // Each piece of the text is written to its own buffer while it is read. Deques keep
    // the writers and the buffers where they are as they grow.
    std::deque<JsonWriter> jsonWriters;
    std::deque<CsvWriter> csvWriters;
    const auto visitorFor = [&](std::size_t, std::string_view text) -> StatementVisitor {
        std::string& out = buffers.emplace_back();
        // What the generated statements of the benchmark grow to, so that few grow again.
        out.reserve(text.size() * (format == ExportFormat::Json ? 3 : 1) + 4096);
        if (format == ExportFormat::Json)
            return [&writer = jsonWriters.emplace_back(out)](const Statement& s) { writer.statement(s); };
        return [&writer = csvWriters.emplace_back(out)](const Statement& s) { writer.statement(s); };
    };
    result.check = checkStatementText(utf8, maxProblems, visitorFor, settings);
    if (format == ExportFormat::Json)
        JsonWriter(buffers.emplace_back()).problems(result.check.problems);

    bool anyStatement = false;
    for (const std::string& buffer : buffers) {
        std::string_view part = buffer;
        // Every statement is written after a comma; the first of all has none.
        if (format == ExportFormat::Json && &buffer != &buffers.front() && !anyStatement && part.starts_with(','))
            part.remove_prefix(1);
        anyStatement = anyStatement || (&buffer != &buffers.front() && !part.empty());
        result.parts.push_back(part);
    }
    return result;
}

QByteArray StatementExport::joined() const
{
    QByteArray text;
    for (const std::string_view part : parts)
        text.append(part.data(), qsizetype(part.size()));
    return text;
}

} // namespace kbc::statements
