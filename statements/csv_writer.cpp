/*
 * Turns statements into CSV rows, one an entry, in twenty columns, and works out from a locale how
 * a spreadsheet wants them written. csvStatementWriter() wraps a CsvWriter in a visitor, which
 * writes cell by cell straight into the Output. Text goes through lines(), where quotes and
 * apostrophes are decided; numbers, dates and amounts bypass it and are never quoted, so their
 * signs must differ from the separator. Header and rows agree only when csvHeader() and the writer
 * are given the same style.
 */
#include "statements/csv_writer.h"

#include "core/number_text.h"
#include "statements/export_bytes.h"
#include "statements/export_texts.h"

#include <algorithm>
#include <span>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

// RFC 4180: fields with a comma, a quote or a line end are quoted, quotes doubled,
// rows end in CR LF.
class CsvWriter {
public:
    CsvWriter(Output& out, const CsvStyle& style) : out_(out), style_(style) {}

    void statement(const Statement& s)
    {
        const std::string_view currency = currencyOf(s);
        // The statement's own cells, the same in every row, are written once and then
        // copied. Room for the most they can take is asked for first, so that they are
        // in one block; blocks do not move.
        std::string_view statementCells;
        for (const Transaction& entry : s.transactions) {
            if (statementCells.empty()) {
                // Twice the sizes covers text made of quotes alone, each doubled. The 12 is four
                // more for each of three cells: two enclosing quotes, an apostrophe and the
                // separator. With less, a cell could start a new block and the view below would
                // not be one piece.
                const char* const from = out_.room(2 * (s.account.value.size() + s.number.value.size() + s.sequence.size()) + 12);
                text(s.account.value);
                comma();
                text(s.number.value);
                comma();
                text(s.sequence);
                comma();
                // room(0) asks for nothing and gives the place reached. The view holds at least
                // three separators, so later entries do not find it empty.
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
                putAmount(out_, *entry.amount, style_.decimalMark);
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
                // The views informationTexts() returns may point into texts_, so it is emptied
                // before the call and left alone until the row is written.
                texts_.clear();
                const InformationTexts texts = informationTexts(s, entry, texts_);
                lines(texts.information);
                comma();
                out_.put("booked"sv);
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
            // counterparty() puts a separator before each of its cells, so an empty party still
            // gives three cells and the columns stay in place.
            counterparty(texts.counterparty ? *texts.counterparty : Party());
            // camt has no :86: as written.
            comma();
            out_.put("\r\n"sv);
        }
    }

private:
    void comma() { out_.put(style_.separator); }

    void counterparty(const Party& other)
    {
        for (const std::string_view value : {other.name, other.iban.empty() ? other.otherAccount : other.iban, other.bic}) {
            comma();
            text(value);
        }
    }

    void date(const std::optional<Date>& d)
    {
        if (!d)
            return;
        if (style_.dateOrder[0] == 0) {
            putIsoDate(out_, *d);
            return;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (i > 0)
                out_.put(style_.dateSeparator);
            const char field = style_.dateOrder[i];
            // 5 March 2024 comes out as 05.03.2024 in the order d, M, y with padding, and as
            // 3/5/2024 in the order M, d, y without.
            const int value = field == 'd' ? d->day : field == 'M' ? d->month : d->year;
            if (field == 'y' || (style_.datePadded[i] && value < 10))
                putDigits(value, field == 'y' ? 4 : 2);
            else
                putNumber(out_, value);
        }
    }

    void putDigits(int value, int count)
    {
        out_.advance(writeDigits(out_.room(std::size_t(count)), value, count));
    }

    void text(std::string_view value) { lines(std::span(&value, 1)); }

    // A text cell, its lines joined with LF. One that a spreadsheet would take for a
    // formula (=, +, -, @, or a tab or CR before one) gets a leading apostrophe, which
    // spreadsheets show as text. Only text cells: amounts keep their minus sign.
    void lines(std::span<const std::string_view> lines)
    {
        if (lines.empty())
            return;
        // A comma calls for quotes even when cells are separated by semicolons; the second test
        // adds the separator, which the fixed set lacks.
        const auto needsQuotes = [this](std::string_view line) {
            const char* const end = line.data() + line.size();
            return findSpecial(line.data(), end, csvSpecials, isCsvSpecial) != end
                || (style_.separator != ',' && line.find(style_.separator) != std::string_view::npos);
        };
        const std::string_view first = lines.front();
        if (style_.digitsAsText && lines.size() == 1 && !first.empty()
            && std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            out_.put("=\"");
            out_.put(first);
            out_.put('"');
            return;
        }
        // Lines are joined with LF, which must stand inside quotes, so two or more are quoted
        // whatever they hold.
        const bool quoted = lines.size() > 1 || std::any_of(lines.begin(), lines.end(), needsQuotes);
        if (quoted)
            out_.put('"');
        // The blank stands in for an empty first line, whose front() must not be read; it is
        // compared but not written.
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
            // Copies up to each quote and doubles it: a"b goes out as a""b. After the last quote,
            // substr() with npos takes all that is left.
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
    const CsvStyle style_;
    TextArena texts_; // the :86: texts joined for an entry
};

} // namespace

CsvStyle spreadsheetCsvStyle(const QLocale& locale)
{
    CsvStyle style;
    style.digitsAsText = true;
    if (const QString mark = locale.decimalPoint(); mark == u",")
        style.decimalMark = ',';
    // Spreadsheets separate list items with a comma only where numbers group thousands with
    // one (English); elsewhere, Swiss settings too, with a semicolon.
    if (locale.groupSeparator() != u",")
        style.separator = ';';
    // "dd.MM.yy", "dd-MM-yyyy", "M/d/yy": runs of d, M and y, one and the same sign between them.
    const QString form = locale.dateFormat(QLocale::ShortFormat);
    // Filled in as the form is read, while style keeps its empty date order, so that every early
    // return gives YYYY-MM-DD with the separator and decimal mark already set.
    CsvStyle dated = style;
    int runs = 0;
    // Even runs are fields and odd ones signs: "dd.MM.yy" is runs 0 to 4 and leaves the count at
    // 5.
    for (qsizetype at = 0; at < form.size(); ++runs) {
        const QChar c = form[at];
        const qsizetype start = at;
        while (at < form.size() && form[at] == c)
            ++at;
        const qsizetype length = at - start;
        const char letter = c.unicode() < 0x80 ? char(c.unicode()) : '\0';
        if (runs % 2 == 0) {
            const bool field = ((letter == 'd' || letter == 'M') && length <= 2) || (letter == 'y' && (length == 2 || length == 4));
            // A fourth field would be run 6 and so index 3, past the end of both arrays.
            if (!field || runs > 4)
                return style;
            dated.dateOrder[std::size_t(runs / 2)] = letter;
            dated.datePadded[std::size_t(runs / 2)] = length == 2;
        } else {
            // date() writes its cell without quotes, so a sign equal to the separator would split
            // the date in two.
            const bool sign = length == 1 && letter != '\0' && !c.isLetterOrNumber() && letter != style.separator;
            if (!sign || (runs > 1 && letter != dated.dateSeparator))
                return style;
            dated.dateSeparator = letter;
        }
    }
    const std::array<char, 3>& order = dated.dateOrder;
    // Five runs are three fields; with one d and one M, the third is y. "dd.MM" stops at 3 runs
    // and a closing dot makes 6, and both fall back to YYYY-MM-DD.
    const bool eachOnce = runs == 5 && std::count(order.begin(), order.end(), 'd') == 1 && std::count(order.begin(), order.end(), 'M') == 1;
    return eachOnce ? dated : style;
}

std::string csvHeader(const CsvStyle& style)
{
    std::string header(kCsvHeader);
    std::replace(header.begin(), header.end(), ',', style.separator);
    return header;
}

StatementVisitor csvStatementWriter(Output& out, const CsvStyle& style)
{
    // The visitor owns the writer but only refers to `out`, which must outlive it.
    return [writer = CsvWriter(out, style)](const Statement& s) mutable { writer.statement(s); };
}

} // namespace kbc::statements
