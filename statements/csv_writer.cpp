#include "statements/csv_writer.h"

#include "statements/export_bytes.h"
#include "statements/export_texts.h"

#include <span>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

// RFC 4180: fields with a comma, a quote or a line end are quoted, quotes doubled,
// rows end in CR LF.
class CsvWriter {
public:
    explicit CsvWriter(Output& out) : out_(out) {}

    void statement(const Statement& s)
    {
        const std::string_view currency = currencyOf(s);
        // The statement's own cells, the same in every row, are written once and then
        // copied. Room for the most they can take is asked for first, so that they are
        // in one block; blocks do not move.
        std::string_view statementCells;
        for (const Transaction& entry : s.transactions) {
            if (statementCells.empty()) {
                const char* const from = out_.room(2 * (s.account.value.size() + s.number.value.size() + s.sequence.size()) + 12);
                text(s.account.value);
                comma();
                text(s.number.value);
                comma();
                text(s.sequence);
                comma();
                statementCells = std::string_view(from, std::size_t(out_.room(0) - from));
            } else {
                out_.put(statementCells);
            }
            putNumber(out_, entry.line);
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
                putAmount(out_, *entry.amount);
            comma();
            text(currencyOr(entry.currency, currency));
            comma();
            if (s.message.empty()) {
                text(entry.type);
                comma();
                text(entry.customerReference);
                comma();
                text(entry.bankReference);
                comma();
                lines(s.lines(entry.supplementaryDetails));
                comma();
                texts_.clear();
                const InformationTexts texts = informationTexts(s, entry, texts_);
                lines(texts.information);
                out_.put(",booked"sv);
                counterparty(texts.counterparty);
                comma();
                lines(s.lines(entry.information));
                out_.put("\r\n"sv);
                continue;
            }
            const EntryTexts texts(s, entry);
            text(texts.type);
            comma();
            text(texts.customerReference);
            comma();
            text(entry.bankReference);
            comma();
            lines(s.lines(entry.supplementaryDetails));
            comma();
            lines(texts.information);
            comma();
            text(statusName(entry.status));
            counterparty(texts.counterparty ? *texts.counterparty : Party());
            // camt has no :86: as written.
            out_.put(",\r\n"sv);
        }
    }

private:
    void comma() { out_.put(','); }

    void counterparty(const Party& other)
    {
        for (const std::string_view value : {other.name, other.iban.empty() ? other.otherAccount : other.iban, other.bic}) {
            comma();
            text(value);
        }
    }

    void date(const std::optional<Date>& d)
    {
        if (d)
            putIsoDate(out_, *d);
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
            const char* const end = line.data() + line.size();
            return findSpecial(line.data(), end, csvSpecials, isCsvSpecial) != end;
        };
        const bool quoted = lines.size() > 1 || std::any_of(lines.begin(), lines.end(), needsQuotes);
        const std::string_view first = lines.front();
        if (quoted)
            out_.put('"');
        const char lead = first.empty() ? ' ' : first.front();
        if (lead == '=' || lead == '+' || lead == '-' || lead == '@' || lead == '\t' || lead == '\r')
            out_.put('\'');
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                out_.put('\n');
            if (!quoted) {
                out_.put(lines[i]);
                continue;
            }
            for (std::string_view rest = lines[i];;) {
                const std::size_t quote = rest.find('"');
                out_.put(rest.substr(0, quote));
                if (quote == std::string_view::npos)
                    break;
                out_.put("\"\"");
                rest.remove_prefix(quote + 1);
            }
        }
        if (quoted)
            out_.put('"');
    }

    Output& out_;
    TextArena texts_; // the :86: texts joined for an entry
};

} // namespace

StatementVisitor csvStatementWriter(Output& out)
{
    return [writer = CsvWriter(out)](const Statement& s) mutable { writer.statement(s); };
}

} // namespace kbc::statements
