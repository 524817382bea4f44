#include "statements/statement_reader.h"

#include "statements/problem_list.h"
#include "transforms/line_rules.h"

#include <QCoreApplication>
#include <QList>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kbc::statements {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};
} // namespace
namespace {

// A line of a field holds at most this many characters (its tag not counted).
constexpr std::size_t kLongestLine = 65;
constexpr std::uint32_t kMostInformationLines = 6;
constexpr std::size_t kLongestReference = 16;
constexpr std::size_t kLongestAmount = 15;
constexpr char kDosEndOfFile = '\x1A';

// The SWIFT character set: letters, digits, space and / - ? : ( ) . , ' +
constexpr std::array<bool, 256> kSwiftCharacters = [] {
    std::array<bool, 256> in{};
    for (int c = 'a'; c <= 'z'; ++c)
        in[std::size_t(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
        in[std::size_t(c)] = true;
    for (int c = '0'; c <= '9'; ++c)
        in[std::size_t(c)] = true;
    for (const char c : std::string_view(" /-?:().,'+"))
        in[std::size_t(c)] = true;
    return in;
}();

} // namespace

bool isSwiftCharacter(char32_t c) { return c < kSwiftCharacters.size() && kSwiftCharacters[c]; }

// The check looks at every byte of every field, so this takes sixteen at a time where the
// processor can.
bool allSwiftCharacters(std::string_view text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
#if defined(__SSE2__)
    // Signed byte compares: bytes from 0x80 up are negative and so in no range.
    const auto inRange = [](__m128i bytes, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(char(low - 1))),
                             _mm_cmplt_epi8(bytes, _mm_set1_epi8(char(high + 1))));
    };
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i letters = inRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z');
        const __m128i digitsAndSigns = inRange(bytes, '+', ':'); // + , - . / 0-9 :
        const __m128i quoteAndBrackets = inRange(bytes, '\'', ')');
        const __m128i spaceAndQuestionMark =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('?')));
        const __m128i in = _mm_or_si128(_mm_or_si128(letters, digitsAndSigns), _mm_or_si128(quoteAndBrackets, spaceAndQuestionMark));
        if (_mm_movemask_epi8(in) != 0xFFFF)
            return false;
    }
#endif
    return std::all_of(at, end, [](char c) { return kSwiftCharacters[static_cast<unsigned char>(c)]; });
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}
bool isCurrency(std::string_view text) { return text.size() == 3 && std::all_of(text.begin(), text.end(), isUpper); }

std::string_view trimmedRight(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The first `count` characters of UTF-8 text: SWIFT counts a field's length in
// characters, and a cut inside one would leave half a character in the export.
std::string_view leadingCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

std::optional<Date> dateOf(int year, int month, int day)
{
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (month < 1 || month > 12 || day < 1 || day > kDays[std::size_t(month - 1)] || (month == 2 && day == 29 && !leap))
        return std::nullopt;
    return Date{year, month, day};
}

// YY of a statement date: 00-79 are 20xx, 80-99 are 19xx.
int yearOf(int yy) { return yy < 80 ? 2000 + yy : 1900 + yy; }

struct Tag {
    std::string_view name; // "61", "28C"
    std::string_view value;
};

// ":61:" or ":28C:": two digits and an optional letter between colons, at the start of
// a line. ":940:" headers and ":KO:" inside a text are not tags.
std::optional<Tag> tagOf(std::string_view line)
{
    if (line.size() < 4 || line[0] != ':' || !isDigit(line[1]) || !isDigit(line[2]))
        return std::nullopt;
    if (line[3] == ':')
        return Tag{line.substr(1, 2), line.substr(4)};
    if (line.size() >= 5 && isUpper(line[3]) && line[4] == ':')
        return Tag{line.substr(1, 3), line.substr(5)};
    return std::nullopt;
}

// A line that closes a statement or opens a message block: "-", "-}", "-}{5:...}",
// "{1:...", with the control characters some files wrap around messages.
bool isBlockOrTrailer(std::string_view line)
{
    const auto printable = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    const auto first = std::find_if(line.begin(), line.end(), printable);
    const auto last = std::find_if(line.rbegin(), line.rend(), printable).base();
    if (first >= last)
        return false;
    const std::string_view text(&*first, std::size_t(last - first));
    return text == "-" || text.starts_with("-}") || text[0] == '{' || text[0] == '}';
}

// The "-" that ends a statement, as a line of its own.
bool isDash(std::string_view line)
{
    const std::size_t first = line.find_first_not_of("\x01\x02\x03\x1A\t");
    return first != std::string_view::npos && line[first] == '-' && line.find_first_not_of("\x01\x02\x03\x1A\t", first + 1) == std::string_view::npos;
}

// A :61: line that ends after its mark (and funds code): some banks wrap the line there
// and give the amount on the next.
bool endsBeforeAmount(std::string_view value)
{
    if (value.size() < 7 || !allDigits(value.substr(0, 6)))
        return false;
    std::string_view rest = value.substr(value.size() >= 10 && allDigits(value.substr(6, 4)) ? 10 : 6);
    if (rest.starts_with('R'))
        rest.remove_prefix(1);
    return (rest.size() == 1 || (rest.size() == 2 && isUpper(rest[1]))) && (rest[0] == 'C' || rest[0] == 'D');
}

enum class FieldKind {
    Reference, Related, Account, Number, Opening, Closing, Available, Forward, Entry, Information,
    DateTime, FloorLimit, Debits, Credits, Unknown
};

// The field a tag names, by its number and letter: asked of every tag line, so a
// switch rather than a string compare for each field.
FieldKind kindOf(std::string_view name)
{
    const char letter = name.size() > 2 ? name[2] : '\0';
    const auto only = [letter](FieldKind kind, char a = '\0', char b = '\0') {
        return letter == a || (b != '\0' && letter == b) ? kind : FieldKind::Unknown;
    };
    switch ((name[0] - '0') * 10 + (name[1] - '0')) {
    case 20:
        return only(FieldKind::Reference);
    case 21:
        return only(FieldKind::Related);
    case 25:
        return only(FieldKind::Account, '\0', 'P');
    case 28:
        return only(FieldKind::Number, '\0', 'C');
    case 60:
        return only(FieldKind::Opening, 'F', 'M');
    case 62:
        return only(FieldKind::Closing, 'F', 'M');
    case 64:
        return only(FieldKind::Available);
    case 65:
        return only(FieldKind::Forward);
    case 61:
        return only(FieldKind::Entry);
    case 86:
        return only(FieldKind::Information);
    case 13:
        return only(FieldKind::DateTime, 'D');
    case 34:
        return only(FieldKind::FloorLimit, 'F');
    case 90:
        return letter == 'D' ? FieldKind::Debits : only(FieldKind::Credits, 'C');
    default:
        return FieldKind::Unknown;
    }
}

// A number some field of a statement has, whatever its letter.
bool isFieldNumber(std::string_view name)
{
    switch ((name[0] - '0') * 10 + (name[1] - '0')) {
    case 13: case 20: case 21: case 25: case 28: case 34: case 60: case 61: case 62: case 64: case 65: case 86: case 90:
        return true;
    default:
        return false;
    }
}

bool isEmptyLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' && c != ' '; });
}

class Reader {
public:
    Reader(const TextPiece& piece, ProblemList& problems, const StatementVisitor& visit)
        : piece_(piece), problems_(problems), visit_(visit), lineNumber_(piece.firstLine - 1)
    {
    }

    PieceRead run()
    {
        const char* from = piece_.utf8.data();
        const char* const end = from + piece_.utf8.size();
        // Old Mac files end their lines in a CR alone: with no LF at all, a CR ends a line.
        // Only the whole text tells: a piece of it may be cut after its last LF.
        const bool whole = piece_.firstLine == 1 && piece_.last;
        const bool crOnly =
            whole && piece_.utf8.find('\n') == std::string_view::npos && piece_.utf8.find('\r') != std::string_view::npos;
        if (crOnly) {
            warning(piece_.firstLine, "line-ends", [] {
                return Texts::tr("the lines end in a bare CR instead of CR LF: they are read as lines");
            });
        }
        const char lineEnd = crOnly ? '\r' : '\n';
        while (from != end) {
            const char* const lf = rules::findUnit(from, end, lineEnd);
            const bool crLf = !crOnly && lf != end && lf != from && lf[-1] == '\r';
            ++lineNumber_;
            if (!crOnly && lf != end && !crLf && read_.bareLfs++ == 0)
                read_.firstBareLfLine = lineNumber_;
            line(std::string_view(from, std::size_t((crLf ? lf - 1 : lf) - from)));
            from = lf == end ? end : lf + 1;
        }
        if (colonLine_ > 0)
            wrappedColon({});
        if (open_)
            finishStatement(dashLine_ > 0 ? dashLine_ : lineNumber_ + 1);
        if (strayLine_ > 0 && piece_.last)
            error(strayLine_, "trailing-text", [] { return Texts::tr("text after the last statement is not a trailer"); });
        return read_;
    }

private:
    template <typename Message>
    void error(qsizetype line, const char* rule, Message&& message)
    {
        problems_.add(line, Severity::Error, rule, std::forward<Message>(message));
    }
    template <typename Message>
    void error(const char* rule, Message&& message)
    {
        error(lineNumber_, rule, std::forward<Message>(message));
    }
    template <typename Message>
    void warning(qsizetype line, const char* rule, Message&& message)
    {
        problems_.add(line, Severity::Warning, rule, std::forward<Message>(message));
    }

    void line(std::string_view content)
    {
        if (wrappedLine_ > 0 && wrappedEntry(content))
            return;
        if (colonLine_ > 0 && wrappedColon(content))
            return;
        if (open_ && content == ":") {
            colonLine_ = lineNumber_;
            return;
        }
        // A lone ^Z ends many DOS files; one before more text joins two files.
        if (content.starts_with(kDosEndOfFile) && content.find_first_not_of(kDosEndOfFile) != std::string_view::npos)
            content = dosEndOfFile(content);
        if (const std::optional<Tag> tag = tagOf(content)) {
            // ING wraps :86: text so that a line may start as ":00:00/...": a number no
            // field has goes on with the text.
            if (continued_ && continued_ == informationOf_ && !isFieldNumber(tag->name)) {
                warning(lineNumber_, "continuation", [&] {
                    return Texts::tr("line starts like a field :%1: but goes on with the information before: it is read as its text")
                        .arg(q(tag->name));
                });
                continuation(content);
                return;
            }
            field(*tag, content);
            return;
        }
        if (content.starts_with(":NS:")) {
            nonStandard(content);
            return;
        }
        if (isEmptyLine(content)) {
            continued_ = nullptr;
            return;
        }
        // A trailer line ends even a text that could go on; a "-" before the closing
        // balance may be a separator inside the statement, which the next field tells.
        if (isBlockOrTrailer(content)) {
            if (open_ && dashLine_ == 0 && !statement_.closing.present() && isDash(content)) {
                dashLine_ = lineNumber_;
                continued_ = nullptr;
            } else if (open_)
                finishStatement(dashLine_ > 0 ? dashLine_ : lineNumber_);
            return;
        }
        if (dashLine_ > 0)
            finishStatement(dashLine_);
        plainLine(content);
    }

    // A line of text that no tag, trailer or wrap explains.
    void plainLine(std::string_view content)
    {
        if (continued_)
            continuation(content);
        else if (open_)
            error("stray-text", [] { return Texts::tr("this line belongs to no field"); });
        else
            outside();
    }

    bool startsStatement(FieldKind kind) const
    {
        if (!open_ || kind == FieldKind::Reference)
            return true;
        // After the closing balance only its companions may follow.
        if (!statement_.closing.present())
            return false;
        switch (kind) {
        case FieldKind::Related:
        case FieldKind::Account:
        case FieldKind::Number:
        case FieldKind::Opening:
        case FieldKind::Entry:
        case FieldKind::DateTime:
        case FieldKind::FloorLimit:
            return true;
        default:
            return false;
        }
    }

    // A field of `kind` ends the statement before it when it starts one, or, after a "-",
    // when the statement already holds it; otherwise the "-" was a separator inside it.
    // Done again for the same field, it does nothing.
    void endStatementBefore(FieldKind kind)
    {
        if (dashLine_ > 0) {
            const qsizetype dash = std::exchange(dashLine_, 0);
            if (kind == FieldKind::Reference || heldOnce(kind) > 0)
                finishStatement(dash);
            else
                warning(dash, "separator", [] {
                    return Texts::tr("a \"-\" line inside a statement, before its closing balance: it is read as a separator");
                });
        }
        if (startsStatement(kind) && open_)
            finishStatement(lineNumber_);
    }

    void field(const Tag& tag, std::string_view content)
    {
        const FieldKind kind = kindOf(tag.name);
        endStatementBefore(kind);
        if (startsStatement(kind)) {
            open_ = true;
            strayLine_ = 0;
            statement_.line = lineNumber_;
        }
        continued_ = nullptr;
        informationOf_ = nullptr;
        entryLines_ = 0;
        checkCharacters(tag.value);
        if (rules::zerosForLine(content.data(), content.data() + content.size()) > 0) {
            warning(lineNumber_, "add-zeros", [&] {
                return Texts::tr(":%1: value %2 is shorter than ten digits: \"Add Zeros\" fills it")
                    .arg(q(tag.name), q(tag.value));
            });
        }
        const std::string_view name = tag.name;
        std::string_view value = tag.value;
        // Some banks leave blanks after a value; free text keeps its own.
        if (value.ends_with(' ') && kind != FieldKind::Information) {
            value = trimmedRight(value);
            if (!value.empty()) {
                warning(lineNumber_, "trailing-blanks", [&] {
                    return Texts::tr(":%1: value ends in blanks: it is read without them").arg(q(name));
                });
            }
        }
        switch (kind) {
        case FieldKind::Reference:
            statement_.reference = textField(value, QT_TRANSLATE_NOOP("kbc::statements", ":20: reference"), kLongestReference);
            break;
        case FieldKind::Related:
            if (!givenTwice(statement_.relatedReference.line, name))
                statement_.relatedReference = textField(value, QT_TRANSLATE_NOOP("kbc::statements", ":21: related reference"), kLongestReference);
            break;
        case FieldKind::Account:
            if (!givenTwice(statement_.account.line, name))
                statement_.account = textField(value, QT_TRANSLATE_NOOP("kbc::statements", ":25: account"));
            break;
        case FieldKind::Number:
            if (!givenTwice(statement_.number.line, name))
                statementNumber(value);
            break;
        case FieldKind::Opening:
            if (!givenTwice(statement_.opening.line, name))
                statement_.opening = balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "opening balance"));
            break;
        case FieldKind::Closing:
            if (!givenTwice(statement_.closing.line, name))
                statement_.closing = balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "closing balance"));
            break;
        case FieldKind::Available:
            if (!givenTwice(statement_.available.line, name))
                statement_.available = balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "available balance"));
            break;
        case FieldKind::Forward:
            statement_.forward.push_back(balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "forward balance")));
            break;
        case FieldKind::Entry:
            transaction(value);
            break;
        case FieldKind::Information:
            information(value);
            break;
        case FieldKind::DateTime:
            if (!givenTwice(statement_.dateTime.line, name))
                dateTime(value);
            break;
        case FieldKind::FloorLimit:
            if (!givenTwice(statement_.floorLimit.line, name))
                floorLimit(value);
            break;
        case FieldKind::Debits:
            if (!givenTwice(statement_.debits.line, name))
                statement_.debits = entrySum(value, QT_TRANSLATE_NOOP("kbc::statements", ":90D: debit entries"));
            break;
        case FieldKind::Credits:
            if (!givenTwice(statement_.credits.line, name))
                statement_.credits = entrySum(value, QT_TRANSLATE_NOOP("kbc::statements", ":90C: credit entries"));
            break;
        case FieldKind::Unknown:
            warning(lineNumber_, "unknown-field", [&] {
                return Texts::tr("field :%1: is not a field of a statement; it is left out of the export").arg(q(name));
            });
            break;
        }
    }

    // A field a statement holds once, given again: the first is kept and exported.
    bool givenTwice(qsizetype first, std::string_view name)
    {
        if (first == 0)
            return false;
        error("duplicate-field", [&] {
            return Texts::tr("field :%1: is given twice in one statement: the first, on line %2, is kept").arg(q(name)).arg(first);
        });
        return true;
    }

    // The line of the field `name` this statement already holds, or 0.
    qsizetype heldOnce(FieldKind kind) const
    {
        switch (kind) {
        case FieldKind::Reference:
            return statement_.reference.line;
        case FieldKind::Related:
            return statement_.relatedReference.line;
        case FieldKind::Account:
            return statement_.account.line;
        case FieldKind::Number:
            return statement_.number.line;
        case FieldKind::Opening:
            return statement_.opening.line;
        case FieldKind::Available:
            return statement_.available.line;
        case FieldKind::DateTime:
            return statement_.dateTime.line;
        case FieldKind::FloorLimit:
            return statement_.floorLimit.line;
        default:
            return 0;
        }
    }

    // A line without a tag that goes on with the text before it.
    void continuation(std::string_view content)
    {
        checkCharacters(content);
        if (continued_ == informationOf_) {
            addInformationLine(*continued_, content);
            return;
        }
        if (!statement_.transactions.empty() && continued_ == &statement_.transactions.back().supplementaryDetails
            && ++entryLines_ == 2) {
            warning(lineNumber_, "statement-line-lines", [] {
                return Texts::tr("statement line has more than two lines: this one is kept in its supplementary details");
            });
        }
        addLine(*continued_, content);
    }

    // ":NS:", a field some banks add: kept, as written, with the text before it.
    void nonStandard(std::string_view content)
    {
        if (!open_) {
            outside();
            return;
        }
        warning(lineNumber_, "non-standard", [] {
            return Texts::tr("field :NS: is not a standard field: it is kept as text of the field before it");
        });
        checkCharacters(content);
        if (!continued_) {
            continued_ = &statement_.information;
            informationOf_ = continued_;
        }
        addLine(*continued_, content);
    }

    // Text outside the statements: a header of the next one, or, if none follows, text
    // the import would reject.
    void outside()
    {
        if (read_.statements > 0 && strayLine_ == 0)
            strayLine_ = lineNumber_;
    }

    // ^Z, the DOS end of file, before the next of files put together: a separator.
    std::string_view dosEndOfFile(std::string_view content)
    {
        warning(lineNumber_, "end-of-file-mark", [] {
            return Texts::tr("a DOS end-of-file mark (^Z) between files: it is read as a separator");
        });
        if (open_)
            finishStatement(dashLine_ > 0 ? dashLine_ : lineNumber_);
        return content.substr(std::min(content.find_first_not_of(kDosEndOfFile), content.size()));
    }

    // The line after a :61: line that ended before its amount: its rest, or not.
    bool wrappedEntry(std::string_view content)
    {
        const qsizetype wrapped = std::exchange(wrappedLine_, 0);
        const std::string_view value = std::exchange(wrappedValue_, {});
        const bool rest = !content.empty() && !tagOf(content) && !isEmptyLine(content) && !isBlockOrTrailer(content);
        std::string_view read = value;
        if (rest) {
            warning(lineNumber_, "wrapped-line", [] {
                return Texts::tr("statement line is wrapped before its amount: this line is read as its rest");
            });
            checkCharacters(content);
            read = statement_.owned.keep(std::string(value).append(content));
        }
        const qsizetype here = std::exchange(lineNumber_, wrapped);
        parseTransaction(statement_.transactions.back(), read);
        lineNumber_ = here;
        return rest;
    }

    // The line after a lone ":": the rest of a tag some files wrap after its colon.
    bool wrappedColon(std::string_view content)
    {
        const qsizetype colon = std::exchange(colonLine_, 0);
        const std::string whole = std::string(":").append(content);
        if (!content.empty() && tagOf(whole)) {
            // The joined text is kept in the statement the field belongs to, which it may
            // start: the one before is ended first, and its texts go with it.
            endStatementBefore(kindOf(tagOf(whole)->name));
            const std::string_view joined = statement_.owned.keep(whole);
            warning(colon, "wrapped-line", [] {
                return Texts::tr("a field is wrapped after its first colon: this line and the next are read as one");
            });
            field(*tagOf(joined), joined);
            return true;
        }
        const qsizetype here = std::exchange(lineNumber_, colon);
        plainLine(":");
        lineNumber_ = here;
        return false;
    }

    void finishStatement(qsizetype endLine)
    {
        if (wrappedLine_ > 0)
            wrappedEntry({});
        dashLine_ = 0;
        statement_.endLine = endLine;
        ++read_.statements;
        visit_(statement_);
        // The next statement reuses the storage of this one.
        std::vector<Transaction> transactions = std::move(statement_.transactions);
        std::vector<Balance> forward = std::move(statement_.forward);
        std::vector<std::string_view> pool = std::move(statement_.linePool);
        transactions.clear();
        forward.clear();
        pool.clear();
        statement_ = Statement();
        statement_.transactions = std::move(transactions);
        statement_.forward = std::move(forward);
        statement_.linePool = std::move(pool);
        open_ = false;
        continued_ = nullptr;
        informationOf_ = nullptr;
    }

    // Lines too long, and the first character outside the SWIFT set. The common case,
    // all within the set (so all ASCII, a character a byte), is one quick look.
    void checkCharacters(std::string_view text)
    {
        if (allSwiftCharacters(text)) {
            if (text.size() > kLongestLine)
                lineTooLong(text.size());
            return;
        }
        const std::size_t characters = std::size_t(
            std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        if (characters > kLongestLine)
            lineTooLong(characters);
        warning(lineNumber_, "character-set", [text] {
            const auto at = std::find_if(text.begin(), text.end(),
                                         [](char c) { return !kSwiftCharacters[static_cast<unsigned char>(c)]; });
            auto next = at + 1;
            while (next != text.end() && (static_cast<unsigned char>(*next) & 0xC0) == 0x80)
                ++next;
            const QString character = q(std::string_view(&*at, std::size_t(next - at)));
            const char32_t code = character.toUcs4().value(0);
            const QString shown = code < 0x20 || code == 0x7F ? QString() : QStringLiteral("'%1' ").arg(character);
            return Texts::tr("character %1(U+%2) is outside the SWIFT character set")
                .arg(shown, QString::number(qulonglong(code), 16).toUpper().rightJustified(4, u'0'));
        });
    }

    void lineTooLong(std::size_t characters)
    {
        warning(lineNumber_, "line-length", [characters] {
            return Texts::tr("line is %1 characters long, at most %2 are allowed").arg(characters).arg(kLongestLine);
        });
    }

    void addLine(TextLines& text, std::string_view line)
    {
        std::vector<std::string_view>& pool = statement_.linePool;
        // Lines of one text are kept together in the pool; a text that goes on after
        // another one started is moved to the end first.
        if (text.count > 0 && text.first + text.count != pool.size()) {
            const std::size_t moved = pool.size();
            pool.insert(pool.end(), pool.begin() + text.first, pool.begin() + text.first + text.count);
            text.first = std::uint32_t(moved);
        }
        if (text.count == 0)
            text.first = std::uint32_t(pool.size());
        pool.push_back(line);
        ++text.count;
    }

    Field textField(std::string_view value, const char* what, std::size_t longest = 0)
    {
        if (trimmedRight(value).empty())
            error("form", [what] { return Texts::tr("%1 is empty").arg(Texts::tr(what)); });
        else if (longest > 0)
            notLongerThan(value, longest, what);
        return {lineNumber_, value};
    }

    void notLongerThan(std::string_view value, std::size_t longest, const char* what)
    {
        if (value.size() > longest && leadingCharacters(value, longest).size() < value.size()) {
            error("form", [&] {
                return Texts::tr("%1 %2 is longer than %3 characters").arg(Texts::tr(what), q(value)).arg(longest);
            });
        }
    }

    void statementNumber(std::string_view value)
    {
        const std::size_t slash = value.find('/');
        const std::string_view number = value.substr(0, slash);
        const std::string_view sequence = slash == std::string_view::npos ? std::string_view() : value.substr(slash + 1);
        if (number.empty() || !allDigits(number) || (slash != std::string_view::npos && (sequence.empty() || !allDigits(sequence)))) {
            error("form", [value] {
                return Texts::tr("statement number %1 is not a number with an optional /sequence").arg(q(value));
            });
        }
        statement_.number = {lineNumber_, number};
        statement_.sequence = sequence;
    }

    // `what` and `part` name the date in messages: "opening balance" "date".
    std::optional<Date> date(std::string_view digits, const char* what, const char* part = QT_TRANSLATE_NOOP("kbc::statements", "date"))
    {
        const auto named = [&] { return QStringLiteral("%1 %2 %3").arg(Texts::tr(what), Texts::tr(part), q(digits)); };
        if (digits.size() != 6 || !allDigits(digits)) {
            error("date", [&] { return named() + Texts::tr(" is not a date (YYMMDD)"); });
            return std::nullopt;
        }
        const std::optional<Date> date =
            dateOf(yearOf(twoDigits(digits)), twoDigits(digits.substr(2)), twoDigits(digits.substr(4)));
        if (!date)
            error("date", [&] { return named() + Texts::tr(" does not exist"); });
        return date;
    }

    // A debit or credit mark and an amount: the amount signed as the mark says. With
    // `faulty`, an amount of whole digits without its comma is still read, and
    // `faulty` says that its form is wrong.
    std::optional<Amount> signedAmount(std::string_view text, bool negative, const char* what, bool* faulty = nullptr)
    {
        ParsedAmount parsed = parseAmount(text);
        if (!parsed.amount) {
            error("amount", [&] {
                return Texts::tr("%1 amount %2%3").arg(Texts::tr(what), text.empty() ? QString() : q(text) + u' ',
                                                            amountFaultText(parsed.fault));
            });
            if (!faulty)
                return std::nullopt;
            *faulty = true;
            if (parsed.fault != AmountFault::NoComma || text.size() > kLongestAmount)
                return std::nullopt;
            parsed.amount = Amount{std::stoll(std::string(text)), 0};
        } else if (text.size() > kLongestAmount) {
            // Some banks pad the amount with zeros past its length: the value is still plain.
            const bool padded = text.size() - std::min(text.find_first_not_of('0'), text.size() - 1) <= kLongestAmount;
            problems_.add(lineNumber_, padded ? Severity::Warning : Severity::Error, "amount", [&] {
                return Texts::tr("%1 amount %2 is longer than %3 characters%4")
                    .arg(Texts::tr(what), q(text))
                    .arg(kLongestAmount)
                    .arg(padded ? Texts::tr(" (with its leading zeros)") : QString());
            });
        }
        Amount amount = *parsed.amount;
        if (negative)
            amount.units = -amount.units;
        return amount;
    }

    std::string_view currency(std::string_view text, const char* what)
    {
        if (isCurrency(text))
            return text;
        error("currency", [&] { return Texts::tr("%1 currency %2 is not three letters").arg(Texts::tr(what), q(text)); });
        return {};
    }

    // [C|D] YYMMDD currency amount, as "C110522EUR3236,28".
    Balance balance(std::string_view name, std::string_view value, const char* what)
    {
        Balance balance;
        balance.line = lineNumber_;
        balance.final = name.back() != 'M';
        if (value.size() < 11) {
            error("form", [&] {
                return Texts::tr("%1 %2 is too short: it needs a mark, a date, a currency and an amount")
                    .arg(Texts::tr(what), q(value));
            });
            return balance;
        }
        const std::string_view mark = value.substr(0, 1);
        if (mark == "C" || mark == "D")
            balance.mark = mark;
        else
            error("mark", [&] { return Texts::tr("%1 mark %2 is not C or D").arg(Texts::tr(what), q(mark)); });
        balance.date = date(value.substr(1, 6), what);
        balance.currency = currency(value.substr(7, 3), what);
        // Without its currency, where the amount starts is not known.
        if (balance.currency.empty())
            return balance;
        const std::optional<Amount> amount = signedAmount(value.substr(10), mark == "D", what);
        if (!balance.mark.empty())
            balance.amount = amount;
        return balance;
    }

    // value date YYMMDD, entry date MMDD (optional), mark C, D, RC or RD, funds code (one
    // letter, optional), amount, type (N, F or S and three characters), customer
    // reference (at most 16 characters), "//" bank reference.
    void transaction(std::string_view value)
    {
        Transaction& entry = statement_.transactions.emplace_back();
        entry.line = lineNumber_;
        continued_ = &entry.supplementaryDetails;
        if (endsBeforeAmount(value)) {
            wrappedLine_ = lineNumber_;
            wrappedValue_ = value;
            return;
        }
        parseTransaction(entry, value);
    }

    void parseTransaction(Transaction& entry, std::string_view value)
    {
        constexpr const char* what = QT_TRANSLATE_NOOP("kbc::statements", "statement line");
        if (value.size() < 6 || !allDigits(value.substr(0, 6))) {
            date(value.substr(0, 6), what, QT_TRANSLATE_NOOP("kbc::statements", "value date"));
            return;
        }
        entry.valueDate = date(value.substr(0, 6), what, QT_TRANSLATE_NOOP("kbc::statements", "value date"));
        std::size_t at = 6;
        if (value.size() >= 10 && allDigits(value.substr(6, 4))) {
            entry.entryDate = entryDate(value.substr(0, 6), value.substr(6, 4));
            at = 10;
        }
        const std::size_t markLength = value.substr(at, 1) == "R" ? 2 : 1;
        const std::string_view mark = value.substr(at, markLength);
        if (mark != "C" && mark != "D" && mark != "RC" && mark != "RD") {
            error("mark", [&] { return Texts::tr("statement line mark %1 is not C, D, RC or RD").arg(q(mark)); });
            entry.faulty = true;
            return;
        }
        entry.mark = mark;
        at += markLength;
        if (at < value.size() && isUpper(value[at]))
            entry.fundsCode = value.substr(at++, 1);
        // A point is taken into the amount, to be named as its fault rather than as the type's.
        const std::size_t amountEnd = std::size_t(
            std::find_if(value.begin() + at, value.end(), [](char c) { return !isDigit(c) && c != ',' && c != '.'; }) - value.begin());
        entry.amount = signedAmount(value.substr(at, amountEnd - at), mark == "D" || mark == "RC", what, &entry.faulty);
        // Some banks put a space between the amount and the type.
        at = std::min(value.find_first_not_of(' ', amountEnd), value.size());
        const std::string_view type = leadingCharacters(value.substr(at), 4);
        if (!entry.faulty) {
            if (type.size() < 4 || (type[0] != 'N' && type[0] != 'F' && type[0] != 'S')) {
                error("form", [&] {
                    return Texts::tr("statement line type %1 is not N, F or S and three characters").arg(q(type));
                });
            } else if (type.find(' ') != std::string_view::npos) {
                error("form", [&] {
                    return Texts::tr("statement line type %1 has a blank: it is N, F or S and three characters").arg(q(trimmedRight(type)));
                });
            }
        }
        // A type of the wrong form is still what was written, and the references follow it.
        entry.type = trimmedRight(type);
        references(entry, value.substr(at + type.size()));
    }

    // The customer reference up to "//", then the bank reference; without "//", text
    // past the reference's 16 characters.
    void references(Transaction& entry, std::string_view rest)
    {
        const std::size_t slashes = rest.find("//");
        if (slashes != std::string_view::npos) {
            entry.customerReference = trimmedRight(rest.substr(0, slashes));
            entry.bankReference = trimmedRight(rest.substr(slashes + 2));
            // Held to its 16 characters; the error gives it whole.
            notLongerThan(entry.customerReference, kLongestReference, QT_TRANSLATE_NOOP("kbc::statements", "statement line customer reference"));
            entry.customerReference = leadingCharacters(entry.customerReference, kLongestReference);
            notLongerThan(entry.bankReference, kLongestReference, QT_TRANSLATE_NOOP("kbc::statements", "statement line bank reference"));
            return;
        }
        const std::size_t longest = leadingCharacters(rest, kLongestReference).size();
        entry.customerReference = trimmedRight(rest.substr(0, longest));
        if (rest.size() > longest) {
            // Text beyond the reference on the same line, as older statements put the
            // other party's name there: kept as supplementary details.
            if (const std::string_view details = trimmedRight(rest.substr(longest)); !details.empty())
                addLine(entry.supplementaryDetails, details);
        }
    }

    // MMDD in the value date's year, or the one next to it where the months show a
    // turn of the year (value date in December, entry in January, or the other way).
    std::optional<Date> entryDate(std::string_view valueDate, std::string_view digits)
    {
        const int valueMonth = twoDigits(valueDate.substr(2));
        const int month = twoDigits(digits);
        int year = yearOf(twoDigits(valueDate));
        if (valueMonth - month > 6)
            ++year;
        else if (month - valueMonth > 6)
            --year;
        const std::optional<Date> date = dateOf(year, month, twoDigits(digits.substr(2)));
        if (!date)
            error("date", [&] { return Texts::tr("statement line entry date %1 does not exist").arg(q(digits)); });
        return date;
    }

    // It belongs to the :61: before it, or to the statement after the closing balance
    // (or before the first :61:).
    void information(std::string_view value)
    {
        TextLines& text = statement_.closing.present() || statement_.transactions.empty()
            ? statement_.information
            : statement_.transactions.back().information;
        addInformationLine(text, value);
        continued_ = &text;
        informationOf_ = &text;
    }

    void addInformationLine(TextLines& text, std::string_view line)
    {
        addLine(text, line);
        if (text.count == kMostInformationLines + 1)
            warning(lineNumber_, "information-lines", [] { return Texts::tr("information has more than six lines"); });
    }

    // YYMMDDHHMM and a time zone, as "1405071512+0200".
    void dateTime(std::string_view value)
    {
        statement_.dateTime = {lineNumber_, value};
        const bool form = value.size() == 15 && allDigits(value.substr(0, 10)) && (value[10] == '+' || value[10] == '-')
            && allDigits(value.substr(11));
        if (!form) {
            error("form", [&] {
                return Texts::tr(":13D: date and time %1 is not YYMMDDHHMM and a time zone (+hhmm)").arg(q(value));
            });
            return;
        }
        date(value.substr(0, 6), ":13D:");
    }

    // Currency, an optional D or C, and an amount.
    void floorLimit(std::string_view value)
    {
        statement_.floorLimit = {lineNumber_, value};
        constexpr const char* what = QT_TRANSLATE_NOOP("kbc::statements", ":34F: floor limit");
        currency(value.substr(0, 3), what);
        std::string_view amount = value.substr(std::min<std::size_t>(3, value.size()));
        if (amount.starts_with('D') || amount.starts_with('C'))
            amount.remove_prefix(1);
        signedAmount(amount, false, what);
    }

    // The number of entries, a currency and their sum, as "3EUR1234,56".
    EntrySum entrySum(std::string_view value, const char* what)
    {
        EntrySum sum;
        sum.line = lineNumber_;
        const std::size_t digits = std::min(value.find_first_not_of("0123456789"), value.size());
        if (digits == 0 || digits > 5)
            error("form", [&] { return Texts::tr("%1 %2 does not start with their number").arg(Texts::tr(what), q(value)); });
        else
            sum.count = std::stoll(std::string(value.substr(0, digits)));
        sum.currency = currency(value.substr(digits, 3), what);
        sum.amount = signedAmount(value.substr(std::min(digits + 3, value.size())), false, what);
        return sum;
    }

    const TextPiece piece_;
    ProblemList& problems_;
    const StatementVisitor& visit_;
    Statement statement_;
    bool open_ = false;
    PieceRead read_;
    qsizetype lineNumber_ = 0;
    qsizetype strayLine_ = 0;
    TextLines* continued_ = nullptr;     // the text a line without a tag goes on
    TextLines* informationOf_ = nullptr; // that text, when it is :86: information
    int entryLines_ = 0;                 // lines after a :61: line in its details
    qsizetype dashLine_ = 0;             // a "-" before the closing balance, separator or end
    qsizetype colonLine_ = 0;            // a lone ":" that may start a wrapped tag
    qsizetype wrappedLine_ = 0;          // a :61: line that ended before its amount
    std::string_view wrappedValue_;
};

} // namespace

PieceRead readStatements(const TextPiece& piece, ProblemList& problems, const StatementVisitor& visit)
{
    return Reader(piece, problems, visit).run();
}

} // namespace kbc::statements
