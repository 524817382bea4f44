/*
 * Writes statements and problems as JSON text straight into an Output, without building a tree
 * first. The visitor from jsonStatementWriter() adds one object for each statement, and
 * writeJsonProblems() then closes their array and the whole document, so it has to come last and
 * once. Neither writes the opening of that array. Absent values are written as null, so that a
 * reader finds the same keys whether or not a value was given; only the keys special to camt
 * depend on the kind of statement.
 */
#include "statements/json_writer.h"

#include "statements/export_bytes.h"
#include "statements/export_texts.h"

#include <span>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

// ", \"name\": " for a key known when the program is built: a dozen keys are written for
// every entry, each with one copy of a constant.
template <std::size_t N>
struct JsonKey {
    // N counts the literal's closing zero, which is not copied. For "line" N is 5: the name fills
    // 3 to 6, the closing quote is at 7, and the whole is N + 5 = 10 bytes. The name is not
    // escaped, so it must hold nothing that JSON would need escaped.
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
    // Public because a type used as a template argument, as in key<"line">(), may have no private
    // members.
    char text[N + 5] = {};
};

class JsonWriter {
public:
    explicit JsonWriter(Output& out) : out_(out) {}

    // Every statement after a comma: the pieces are joined, and the first comma of all dropped.
    void statement(const Statement& s)
    {
        out_.put(",\n{\"line\": ");
        putNumber(out_, s.line);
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
        out_.put('[');
        for (const Balance& forward : s.forward) {
            // The first element is told by its address, not its value, so a balance equal to the
            // first still gets its comma. The loop must therefore go by reference; the other lists
            // here do the same.
            if (&forward != &s.forward.front())
                out_.put(", ");
            balance(forward);
        }
        out_.put(']');
        key<"transactions">();
        out_.put('[');
        // Worked out once for the statement and passed to each of its entries.
        const std::string_view currency = currencyOf(s);
        for (const Transaction& entry : s.transactions) {
            out_.put(&entry == &s.transactions.front() ? "\n"sv : ",\n"sv);
            transaction(s, entry, currency);
        }
        out_.put(s.transactions.empty() ? "]"sv : "\n]"sv);
        key<"message">();
        optionalString(s.message);
        // A message name marks a statement read from camt. Without one these keys are left out
        // altogether, not written as null; transaction() makes its choice by the same test.
        if (!s.message.empty())
            camtStatement(s);
        key<"information">();
        lines(s, s.information);
        out_.put('}');
    }

    // The end of the statements and the list of problems.
    void problems(const std::vector<Problem>& problems)
    {
        // Closes the array of statements, which statement() leaves open after each object.
        out_.put("\n],\n\"problems\": [");
        for (const Problem& problem : problems) {
            out_.put(&problem == &problems.front() ? "\n"sv : ",\n"sv);
            out_.put("{\"line\": ");
            putNumber(out_, problem.line);
            key<"severity">();
            string(problem.severity == Severity::Error ? "error"sv : "warning"sv);
            key<"rule">();
            // The temporary UTF-8 bytes live until the end of this statement, and string() has
            // copied them by then.
            string(problem.rule.toUtf8());
            key<"message">();
            string(problem.message.toUtf8());
            out_.put('}');
        }
        out_.put(problems.empty() ? "]}\n"sv : "\n]}\n"sv);
    }

private:
    void transaction(const Statement& s, const Transaction& entry, std::string_view currency)
    {
        out_.put("{\"line\": ");
        putNumber(out_, entry.line);
        key<"value_date">();
        date(entry.valueDate);
        key<"entry_date">();
        date(entry.entryDate);
        key<"mark">();
        optionalString(entry.mark);
        key<"status">();
        string(statusName(entry.status));
        key<"funds_code">();
        optionalString(entry.fundsCode);
        key<"amount">();
        amount(entry.amount);
        key<"currency">();
        optionalString(currencyOr(entry.currency, currency));
        // Both branches write the same keys, except that camt adds bank_transaction_code. An MT940
        // entry has an empty list of details, so a reader can loop over it without asking for the
        // format.
        if (s.message.empty()) {
            key<"type">();
            optionalString(entry.type);
            key<"customer_reference">();
            optionalString(entry.customerReference);
            key<"bank_reference">();
            optionalString(entry.bankReference);
            key<"supplementary_details">();
            lines(s, entry.supplementaryDetails);
            key<"details">();
            out_.put("[]"sv);
            key<"information">();
            lines(s, entry.information);
        } else {
            camtEntry(s, entry);
        }
        out_.put('}');
    }

    // What camt says of the statement beyond what MT940 has.
    void camtStatement(const Statement& s)
    {
        key<"created_at">();
        field(s.createdAt);
        key<"electronic_sequence">();
        field(s.electronicSequence);
        key<"legal_sequence">();
        field(s.legalSequence);
        key<"last_page">();
        out_.put(s.lastPage ? "true"sv : "false"sv);
        key<"account_currency">();
        optionalString(s.accountCurrency);
        key<"account_owner">();
        optionalString(s.accountOwner);
        key<"servicer_bic">();
        optionalString(s.servicerBic);
        key<"zip_member">();
        optionalString(s.member);
    }

    void camtEntry(const Statement& s, const Transaction& entry)
    {
        // Supplies the type, customer reference and information lines with their fallbacks. Its
        // counterparty is not used here, as the details below give the parties of each transaction
        // in full.
        const EntryTexts texts(s, entry);
        key<"type">();
        optionalString(texts.type);
        key<"customer_reference">();
        optionalString(texts.customerReference);
        key<"bank_reference">();
        optionalString(entry.bankReference);
        key<"supplementary_details">();
        lines(s.lines(entry.supplementaryDetails));
        key<"bank_transaction_code">();
        code(entry.code);
        key<"details">();
        out_.put('[');
        for (const TransactionDetails& d : s.details(entry)) {
            // s.details() gives a view of the same stored elements at each call, so the addresses
            // can be compared.
            if (&d != s.details(entry).data())
                out_.put(", ");
            details(s, d);
        }
        out_.put(']');
        key<"information">();
        lines(texts.information);
    }

    void details(const Statement& s, const TransactionDetails& d)
    {
        out_.put("{\"line\": ");
        putNumber(out_, d.line);
        key<"amount">();
        amount(d.amount);
        key<"currency">();
        optionalString(d.currency);
        key<"end_to_end_id">();
        optionalString(d.endToEndId);
        key<"instruction_id">();
        optionalString(d.instructionId);
        key<"mandate_id">();
        optionalString(d.mandateId);
        key<"creditor_id">();
        optionalString(d.creditorId);
        key<"account_servicer_reference">();
        optionalString(d.accountServicerReference);
        key<"bank_transaction_code">();
        code(d.code);
        key<"debtor">();
        party(d.debtor);
        key<"creditor">();
        party(d.creditor);
        key<"ultimate_debtor">();
        party(d.ultimateDebtor);
        key<"ultimate_creditor">();
        party(d.ultimateCreditor);
        key<"remittance">();
        lines(s, d.remittance);
        key<"creditor_reference">();
        optionalString(d.creditorReference);
        key<"purpose">();
        optionalString(d.purpose);
        key<"additional_info">();
        optionalString(d.additionalInfo);
        key<"return_reason">();
        optionalString(d.returnReason);
        out_.put('}');
    }

    // A code with nothing in it is null as a whole; one filled in part is an object with null for
    // the rest. party() works the same way.
    void code(const TransactionCode& c)
    {
        if (c.empty()) {
            null();
            return;
        }
        out_.put("{\"domain\": ");
        optionalString(c.domain);
        key<"family">();
        optionalString(c.family);
        key<"sub_family">();
        optionalString(c.subFamily);
        key<"proprietary">();
        optionalString(c.proprietary);
        key<"issuer">();
        optionalString(c.issuer);
        out_.put('}');
    }

    void party(const Party& p)
    {
        if (p.empty()) {
            null();
            return;
        }
        out_.put("{\"name\": ");
        optionalString(p.name);
        key<"iban">();
        optionalString(p.iban);
        key<"other_account">();
        optionalString(p.otherAccount);
        key<"bic">();
        optionalString(p.bic);
        out_.put('}');
    }

    void balance(const Balance& b)
    {
        if (!b.present()) {
            null();
            return;
        }
        out_.put("{\"line\": ");
        putNumber(out_, b.line);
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
        out_.put('}');
    }

    // The key brings its own leading comma, so it cannot open an object: the first member is
    // written by hand together with the brace.
    template <JsonKey Name>
    void key()
    {
        out_.put(Name.view());
    }

    void null() { out_.put("null"sv); }

    // A field that is present but empty gives "", an absent one null. optionalString() has only
    // the text to go by and gives null for both.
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
        out_.put('"');
        putIsoDate(out_, *d);
        out_.put('"');
    }

    // A string rather than a JSON number, so the decimals survive as written: 900 units with 2
    // decimals stay "9.00" where a number could be read back as 9.
    void amount(const std::optional<Amount>& a)
    {
        if (!a) {
            null();
            return;
        }
        out_.put('"');
        putAmount(out_, *a);
        out_.put('"');
    }

    // Lines joined with LF.
    void lines(const Statement& s, TextLines text) { lines(s.lines(text)); }
    void lines(std::span<const std::string_view> all)
    {
        // No lines at all give null, but a single empty line gives "".
        if (all.empty()) {
            null();
            return;
        }
        out_.put('"');
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Put as the two characters of the JSON escape, past escaped(), which would double the
            // backslash.
            if (i > 0)
                out_.put("\\n");
            escaped(all[i]);
        }
        out_.put('"');
    }

    // The text has to be UTF-8 already, since bytes from 0x80 up are passed through unchanged.
    void string(std::string_view text)
    {
        out_.put('"');
        escaped(text);
        out_.put('"');
    }
    void string(const QByteArray& text) { string(std::string_view(text.constData(), std::size_t(text.size()))); }

    // Quotes, backslashes and control characters escaped, every other byte as it is.
    // Room for the most a slice can take (six bytes a byte) is asked for once; a short
    // text, as most fields are, is copied a byte at a time, and a longer one in runs
    // between the bytes to escape.
    void escaped(std::string_view text)
    {
        // Limits the room asked for at once to 6 * 4096 = 24576 bytes, however long the text. A
        // cut inside a UTF-8 character does no harm, as its bytes still follow one another in the
        // output.
        constexpr std::size_t kSlice = 4096;
        for (; text.size() > kSlice; text.remove_prefix(kSlice))
            escapedSlice(text.substr(0, kSlice));
        escapedSlice(text);
    }

    void escapedSlice(std::string_view text)
    {
        // Nothing else may write to out_ between this and advance(), which gives back the room not
        // used.
        char* at = out_.room(6 * text.size());
        // Shorter than the sixteen bytes findSpecial() takes at a time, so its block search could
        // not start.
        if (text.size() < 16) {
            for (const char c : text) {
                if (isJsonSpecial(c))
                    at = escape(c, at);
                else
                    *at++ = c;
            }
            out_.advance(at);
            return;
        }
        const char* const end = text.data() + text.size();
        for (const char* from = text.data(); from != end;) {
            // The two tests must pick out the same bytes: the block test covers full sixteens and
            // the other the remainder. With `ab"cd` at the front of a text, the run "ab" is
            // copied, the quote escaped, and the search goes on from "cd". Two such bytes in a row
            // give an empty run between them.
            const char* const special = findSpecial(from, end, jsonSpecials, isJsonSpecial);
            at = std::copy(from, special, at);
            if (special == end)
                break;
            at = escape(*special, at);
            from = special + 1;
        }
        out_.advance(at);
    }

    static char* escape(char c, char* at)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(c);
        *at++ = '\\';
        if (byte < 0x20) {
            at = std::copy_n("u00", 3, at);
            *at++ = kHex[byte >> 4];
            *at++ = kHex[byte & 0xF];
        } else {
            *at++ = c;
        }
        return at;
    }

    Output& out_;
};

} // namespace

StatementVisitor jsonStatementWriter(Output& out)
{
    // The visitor owns its writer, but the writer only refers to `out`, which must outlive it. The
    // lambda is mutable because statement() is not const.
    return [writer = JsonWriter(out)](const Statement& s) mutable { writer.statement(s); };
}

// A fresh writer will do, since a JsonWriter keeps nothing between calls but the reference to its
// output.
void writeJsonProblems(Output& out, const std::vector<Problem>& problems) { JsonWriter(out).problems(problems); }

} // namespace kbc::statements
