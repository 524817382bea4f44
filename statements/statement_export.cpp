#include "statements/statement_export.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <new>
#include <span>
#include <string_view>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kCsvHeader =
    "\xEF\xBB\xBF" // the byte order mark makes spreadsheets read UTF-8 rather than the local code page
    "account,number,sequence,line,value_date,entry_date,mark,funds_code,amount,currency,type,"
    "customer_reference,bank_reference,supplementary_details,information,"
    "status,counterparty_name,counterparty_iban,counterparty_bic\r\n";

// A block of at least `bytes` (which it sets to the size given). A large one in huge
// pages where the system gives them when asked (Linux): 300 MB of export are then a
// few hundred page faults rather than seventy thousand, and are given back as fast.
char* newBlock(std::size_t& bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (bytes >= kHugePage) {
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* const block = std::aligned_alloc(kHugePage, bytes);
        if (!block)
            throw std::bad_alloc();
        madvise(block, bytes, MADV_HUGEPAGE); // only a hint: the block serves as well without
        return static_cast<char*>(block);
    }
#endif
    void* const block = std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    return static_cast<char*>(block);
}

// Where a writer writes: blocks of memory that are never moved or copied once
// written, so that an export of millions of entries does not grow by copying. The
// first block holds what the text is expected to give; should it not, each next block
// is twice the one before. Every write first asks for room, which within a block is
// one comparison: the writers write a dozen small pieces for every entry.
class Output {
public:
    explicit Output(std::size_t expectedBytes) : blockSize_(expectedBytes) { startBlock(0); }

    // At least `bytes` free at the place returned; advance() past what was written there.
    char* room(std::size_t bytes)
    {
        if (std::size_t(end_ - at_) < bytes)
            startBlock(bytes);
        return at_;
    }
    void advance(char* to) { at_ = to; }

    void put(char c)
    {
        *room(1) = c;
        ++at_;
    }
    void put(std::string_view text) { at_ = std::copy(text.begin(), text.end(), room(text.size())); }

    // Hands what was written, in order, to the export that keeps it.
    void moveTo(std::vector<std::string_view>& parts, std::vector<StatementExport::Block>& blocks)
    {
        parts_.emplace_back(blockStart_, std::size_t(at_ - blockStart_));
        parts.insert(parts.end(), parts_.begin(), parts_.end());
        std::move(blocks_.begin(), blocks_.end(), std::back_inserter(blocks));
        blocks_.clear();
        parts_.clear();
        blockStart_ = at_ = end_ = nullptr;
    }

private:
    void startBlock(std::size_t bytes)
    {
        if (!blocks_.empty()) {
            parts_.emplace_back(blockStart_, std::size_t(at_ - blockStart_));
            blockSize_ *= 2;
        }
        blockSize_ = std::max(blockSize_, bytes);
        blocks_.emplace_back(newBlock(blockSize_));
        blockStart_ = at_ = blocks_.back().get();
        end_ = at_ + blockSize_;
    }

    std::size_t blockSize_;

    char* blockStart_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::vector<StatementExport::Block> blocks_;
    std::vector<std::string_view> parts_; // of the blocks before the last
};

void putNumber(Output& out, qint64 number)
{
    char* const at = out.room(24);
    out.advance(std::to_chars(at, at + 24, number).ptr);
}

// YYYY-MM-DD
void putIsoDate(Output& out, const Date& date)
{
    char* const at = out.room(10);
    const auto twoDigits = [](char* to, int value) {
        to[0] = char('0' + value / 10 % 10);
        to[1] = char('0' + value % 10);
    };
    twoDigits(at, date.year / 100);
    twoDigits(at + 2, date.year);
    at[4] = '-';
    twoDigits(at + 5, date.month);
    at[7] = '-';
    twoDigits(at + 8, date.day);
    out.advance(at + 10);
}

// "-11.59", "9": a point and the decimals as written.
void putAmount(Output& out, Amount amount)
{
    char digits[24];
    const std::uint64_t magnitude = amount.units < 0 ? 0 - std::uint64_t(amount.units) : std::uint64_t(amount.units);
    const std::size_t count = std::size_t(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    const std::size_t decimals = std::size_t(amount.decimals);
    const std::size_t whole = count > decimals ? count - decimals : 0;
    char* at = out.room(decimals + whole + 3);
    if (amount.units < 0)
        *at++ = '-';
    if (whole == 0)
        *at++ = '0';
    else
        at = std::copy_n(digits, whole, at);
    if (decimals > 0) {
        *at++ = '.';
        at = std::fill_n(at, decimals - (count - whole), '0');
        at = std::copy(digits + whole, digits + count, at);
    }
    out.advance(at);
}

// The first byte of [at, end) that `special` picks out, or `end`. Every byte of the
// text fields is looked at here, so sixteen at a time where the processor can:
// `block` gives a bit for each of sixteen bytes that `special` picks out.
template <typename Block, typename Special>
const char* findSpecial(const char* at, const char* end, Block block, Special special)
{
#if defined(__SSE2__)
    for (; end - at >= 16; at += 16) {
        if (const unsigned bits = block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))))
            return at + std::countr_zero(bits);
    }
#else
    (void)block;
#endif
    return std::find_if(at, end, special);
}

bool isJsonSpecial(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }
bool isCsvSpecial(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

#if defined(__SSE2__)
unsigned jsonSpecials(__m128i bytes)
{
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes); // unsigned <= 0x1F
    const __m128i quote = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(control, quote)));
}
unsigned csvSpecials(__m128i bytes)
{
    const __m128i commaOrQuote = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    const __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(commaOrQuote, lineEnd)));
}
#else
unsigned jsonSpecials(int) { return 0; }
unsigned csvSpecials(int) { return 0; }
#endif

// The currency the statement's entries are in.
std::string_view currencyOf(const Statement& statement)
{
    return statement.opening.currency.empty() ? statement.closing.currency : statement.opening.currency;
}

std::string_view statusName(EntryStatus status)
{
    switch (status) {
    case EntryStatus::Booked:
        return "booked";
    case EntryStatus::Pending:
        return "pending";
    case EntryStatus::Information:
        break;
    }
    return "information";
}

// What the columns of an MT940 line hold for an entry read from camt, which has no such
// line: the reference of its first transaction, the type of a German proprietary code
// ("NTRF" of "NTRF+166+9310+997"), and its additional information and remittance lines.
// What an entry gives itself comes first.
struct EntryTexts {
    std::string_view customerReference;
    std::string_view type;
    std::vector<std::string_view> information;
    const Party* counterparty = nullptr;

    EntryTexts(const Statement& s, const Transaction& entry)
        : customerReference(entry.customerReference), type(entry.type)
    {
        const std::span<const TransactionDetails> details = s.details(entry);
        const std::span<const std::string_view> own = s.lines(entry.information);
        information.assign(own.begin(), own.end());
        if (type.empty())
            type = swiftType(entry.code.proprietary);
        if (!entry.additionalInfo.empty())
            information.push_back(entry.additionalInfo);
        for (const TransactionDetails& d : details) {
            const std::span<const std::string_view> remittance = s.lines(d.remittance);
            information.insert(information.end(), remittance.begin(), remittance.end());
        }
        if (details.empty())
            return;
        const TransactionDetails& first = details.front();
        if (customerReference.empty())
            customerReference = first.endToEndId.empty() || first.endToEndId == "NOTPROVIDED" ? first.instructionId : first.endToEndId;
        // The other side: who paid a credit, whom a debit paid (a reversal keeps the sides of what it reverses).
        const bool credited = entry.mark == "C" || entry.mark == "RC";
        counterparty = credited ? &first.debtor : &first.creditor;
        if (counterparty->empty())
            counterparty = nullptr;
    }

    static std::string_view swiftType(std::string_view code)
    {
        const auto alphanumeric = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
        if (code.size() >= 4 && (code[0] == 'N' || code[0] == 'F' || code[0] == 'S') && std::all_of(code.begin() + 1, code.begin() + 4, alphanumeric)
            && (code.size() == 4 || code[4] == '+'))
            return code.substr(0, 4);
        return {};
    }
};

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
            if (&forward != &s.forward.front())
                out_.put(", ");
            balance(forward);
        }
        out_.put(']');
        key<"transactions">();
        out_.put('[');
        const std::string_view currency = currencyOf(s);
        for (const Transaction& entry : s.transactions) {
            out_.put(&entry == &s.transactions.front() ? "\n"sv : ",\n"sv);
            transaction(s, entry, currency);
        }
        out_.put(s.transactions.empty() ? "]"sv : "\n]"sv);
        key<"message">();
        optionalString(s.message);
        if (!s.message.empty())
            camtStatement(s);
        key<"information">();
        lines(s, s.information);
        out_.put('}');
    }

    // The end of the statements and the list of problems.
    void problems(const std::vector<Problem>& problems)
    {
        out_.put("\n],\n\"problems\": [");
        for (const Problem& problem : problems) {
            out_.put(&problem == &problems.front() ? "\n"sv : ",\n"sv);
            out_.put("{\"line\": ");
            putNumber(out_, problem.line);
            key<"severity">();
            string(problem.severity == Severity::Error ? "error"sv : "warning"sv);
            key<"rule">();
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
        optionalString(entry.currency.empty() ? currency : entry.currency);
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

    template <JsonKey Name>
    void key()
    {
        out_.put(Name.view());
    }

    void null() { out_.put("null"sv); }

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
        if (all.empty()) {
            null();
            return;
        }
        out_.put('"');
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i > 0)
                out_.put("\\n");
            escaped(all[i]);
        }
        out_.put('"');
    }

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
        constexpr std::size_t kSlice = 4096;
        for (; text.size() > kSlice; text.remove_prefix(kSlice))
            escapedSlice(text.substr(0, kSlice));
        escapedSlice(text);
    }

    void escapedSlice(std::string_view text)
    {
        char* at = out_.room(6 * text.size());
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
            text(entry.currency.empty() ? currency : entry.currency);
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
                lines(s.lines(entry.information));
                out_.put(",booked,,,\r\n"sv);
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
            const Party none;
            const Party& other = texts.counterparty ? *texts.counterparty : none;
            for (const std::string_view value : {other.name, other.iban.empty() ? other.otherAccount : other.iban, other.bic}) {
                comma();
                text(value);
            }
            out_.put("\r\n");
        }
    }

private:
    void comma() { out_.put(','); }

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
};

} // namespace

StatementExport exportStatements(QByteArrayView utf8, ExportFormat format, std::size_t maxProblems, ReadSettings settings)
{
    return exportStatements([&](const PieceVisitors& visitorFor) { return checkStatementText(utf8, maxProblems, visitorFor, settings); },
                            format);
}

StatementExport exportStatements(const CheckedReading& check, ExportFormat format)
{
    // Each piece of the text is written to its own output while it is read; the deque
    // keeps the outputs where they are as it grows.
    std::deque<Output> outputs;
    const auto visitorFor = [&](std::size_t, std::string_view text) -> StatementVisitor {
        // About what the statements of tests/data and of the benchmark give (JSON writes
        // a name for every value, CSV about the text itself); more starts another block.
        const std::size_t expected = format == ExportFormat::Json ? 4 * text.size() : text.size() + text.size() / 2;
        Output& out = outputs.emplace_back(expected + 65536);
        if (format == ExportFormat::Json)
            return [writer = JsonWriter(out)](const Statement& s) mutable { writer.statement(s); };
        return [writer = CsvWriter(out)](const Statement& s) mutable { writer.statement(s); };
    };
    StatementExport result;
    result.check = check(visitorFor);
    if (format == ExportFormat::Json)
        JsonWriter(outputs.emplace_back(65536)).problems(result.check.problems);

    result.parts.push_back(format == ExportFormat::Json ? "{\"statements\": ["sv : kCsvHeader);
    for (Output& out : outputs)
        out.moveTo(result.parts, result.blocks_);
    // Every statement is written after a comma; the first of all has none.
    if (format == ExportFormat::Json) {
        const auto first = std::find_if(result.parts.begin() + 1, result.parts.end(), [](std::string_view part) { return !part.empty(); });
        if (first != result.parts.end() && first->starts_with(','))
            first->remove_prefix(1);
    }
    return result;
}

QByteArray joinedParts(const std::vector<std::string_view>& parts)
{
    QByteArray text;
    for (const std::string_view part : parts)
        text.append(part.data(), qsizetype(part.size()));
    return text;
}

QByteArray StatementExport::joined() const { return joinedParts(parts); }

} // namespace kbc::statements
