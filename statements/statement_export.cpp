#include "statements/statement_export.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

void append(QByteArray& out, std::string_view text) { out.append(text.data(), qsizetype(text.size())); }

QByteArray isoDate(const Date& date)
{
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return QByteArray(text, 10);
}

// The currency the statement's entries are in.
std::string_view currencyOf(const Statement& statement)
{
    return statement.opening.currency.empty() ? statement.closing.currency : statement.opening.currency;
}

class JsonWriter {
public:
    explicit JsonWriter(QByteArray& out) : out_(out) {}

    void statement(const Statement& s)
    {
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        out_ += "{\"line\": " + QByteArray::number(s.line);
        key("reference");
        field(s.reference);
        key("related_reference");
        field(s.relatedReference);
        key("account");
        field(s.account);
        key("number");
        field(s.number);
        key("sequence");
        optionalString(s.sequence);
        key("opening_balance");
        balance(s.opening);
        key("closing_balance");
        balance(s.closing);
        key("available_balance");
        balance(s.available);
        key("forward_balances");
        out_ += '[';
        for (const Balance& forward : s.forward) {
            if (&forward != &s.forward.front())
                out_ += ", ";
            balance(forward);
        }
        out_ += ']';
        key("transactions");
        out_ += '[';
        const std::string_view currency = currencyOf(s);
        for (const Transaction& entry : s.transactions) {
            out_ += &entry == &s.transactions.front() ? "\n" : ",\n";
            transaction(s, entry, currency);
        }
        out_ += s.transactions.empty() ? "]" : "\n]";
        key("information");
        lines(s, s.information);
        out_ += '}';
    }

    void finish(const std::vector<Problem>& problems)
    {
        out_ += first_ ? "],\n\"problems\": [" : "\n],\n\"problems\": [";
        for (const Problem& problem : problems) {
            out_ += &problem == &problems.front() ? "\n" : ",\n";
            out_ += "{\"line\": " + QByteArray::number(problem.line);
            key("severity");
            string(problem.severity == Severity::Error ? "error"sv : "warning"sv);
            key("rule");
            string(problem.rule.toUtf8());
            key("message");
            string(problem.message.toUtf8());
            out_ += '}';
        }
        out_ += problems.empty() ? "]}\n" : "\n]}\n";
    }

private:
    void transaction(const Statement& s, const Transaction& entry, std::string_view currency)
    {
        out_ += "{\"line\": " + QByteArray::number(entry.line);
        key("value_date");
        date(entry.valueDate);
        key("entry_date");
        date(entry.entryDate);
        key("mark");
        optionalString(entry.mark);
        key("funds_code");
        optionalString(entry.fundsCode);
        key("amount");
        amount(entry.amount);
        key("currency");
        optionalString(currency);
        key("type");
        optionalString(entry.type);
        key("customer_reference");
        optionalString(entry.customerReference);
        key("bank_reference");
        optionalString(entry.bankReference);
        key("supplementary_details");
        lines(s, entry.supplementaryDetails);
        key("information");
        lines(s, entry.information);
        out_ += '}';
    }

    void balance(const Balance& b)
    {
        if (!b.present()) {
            null();
            return;
        }
        out_ += "{\"line\": " + QByteArray::number(b.line);
        key("kind");
        string(b.final ? "final"sv : "intermediate"sv);
        key("mark");
        optionalString(b.mark);
        key("date");
        date(b.date);
        key("currency");
        optionalString(b.currency);
        key("amount");
        amount(b.amount);
        out_ += '}';
    }

    void key(std::string_view name)
    {
        out_ += ", \"";
        append(out_, name);
        out_ += "\": ";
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
        if (d)
            string(isoDate(*d));
        else
            null();
    }

    void amount(const std::optional<Amount>& a)
    {
        if (a)
            string(plainText(*a).toLatin1());
        else
            null();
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

    void escaped(std::string_view text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                out_ += "\\u00";
                out_ += kHex[byte >> 4];
                out_ += kHex[byte & 0xF];
            } else {
                out_ += c;
            }
        }
    }

    QByteArray& out_;
    bool first_ = true;
};

// RFC 4180: fields with a comma, a quote or a line end are quoted, quotes doubled,
// rows end in CR LF.
class CsvWriter {
public:
    explicit CsvWriter(QByteArray& out) : out_(out)
    {
        // The byte order mark makes spreadsheets read the file as UTF-8 rather than
        // in the local code page.
        out_ += "\xEF\xBB\xBF"
                "account,number,sequence,line,value_date,entry_date,mark,funds_code,amount,currency,type,"
                "customer_reference,bank_reference,supplementary_details,information\r\n";
    }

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
            out_ += QByteArray::number(entry.line);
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
                out_ += plainText(*entry.amount).toLatin1();
            comma();
            text(currency);
            comma();
            text(entry.type);
            comma();
            text(entry.customerReference);
            comma();
            text(entry.bankReference);
            comma();
            lines(s, entry.supplementaryDetails);
            comma();
            lines(s, entry.information);
            out_ += "\r\n";
        }
    }

private:
    void comma() { out_ += ','; }

    void date(const std::optional<Date>& d)
    {
        if (d)
            out_ += isoDate(*d);
    }

    void text(std::string_view value)
    {
        cell_.clear();
        append(cell_, value);
        put();
    }

    void lines(const Statement& s, TextLines text)
    {
        cell_.clear();
        const std::span<const std::string_view> all = s.lines(text);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i > 0)
                cell_ += '\n';
            append(cell_, all[i]);
        }
        put();
    }

    // A text cell that a spreadsheet would take for a formula (=, +, -, @, or a tab or
    // CR before one) gets a leading apostrophe, which spreadsheets show as text. Only
    // text cells: amounts keep their minus sign.
    void put()
    {
        if (!cell_.isEmpty() && QByteArrayView("=+-@\t\r").contains(cell_.front()))
            cell_.prepend('\'');
        const bool quoted = cell_.contains(',') || cell_.contains('"') || cell_.contains('\n') || cell_.contains('\r');
        if (!quoted) {
            out_ += cell_;
            return;
        }
        out_ += '"';
        out_ += cell_.replace("\"", "\"\"");
        out_ += '"';
    }

    QByteArray& out_;
    QByteArray cell_;
};

} // namespace

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems)
{
    StatementExport result;
    // Nearly as long as the text in either form; reserving spares copies of a large one.
    result.text.reserve(utf8.size() + utf8.size() / 2 + 256);
    if (format == ExportFormat::Json) {
        result.text += "{\"statements\": [";
        JsonWriter writer(result.text);
        result.check = checkStatementText(utf8, maxProblems, [&](const Statement& s) { writer.statement(s); });
        writer.finish(result.check.problems);
    } else {
        CsvWriter writer(result.text);
        result.check = checkStatementText(utf8, maxProblems, [&](const Statement& s) { writer.statement(s); });
    }
    return result;
}

} // namespace kbc::statements
