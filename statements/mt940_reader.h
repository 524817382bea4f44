#pragma once

// The MT940 reader's parts, shared by its line loop, its field parsers and its
// character-set check.

#include "statements/problem_list.h"
#include "statements/statement_figures.h"
#include "statements/statement_reader.h"
#include "statements/swift_limits.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kbc::statements::reading {

// The reader's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};

inline constexpr char kDosEndOfFile = '\x1A';

inline std::string_view trimmedRight(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The first `count` characters of UTF-8 text: SWIFT counts a field's length in
// characters, and a cut inside one would leave half a character in the export.
inline std::string_view leadingCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (; count > 0 && at < text.size(); --count) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(0, at);
}

inline int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

inline std::optional<Date> dateOf(int year, int month, int day)
{
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (month < 1 || month > 12 || day < 1 || day > kDays[std::size_t(month - 1)] || (month == 2 && day == 29 && !leap))
        return std::nullopt;
    return Date{year, month, day};
}

// YY of a statement date: 00-79 are 20xx, 80-99 are 19xx.
inline int yearOf(int yy) { return yy < 80 ? 2000 + yy : 1900 + yy; }

struct Tag {
    std::string_view name; // "61", "28C"
    std::string_view value;
};

// ":61:" or ":28C:": two digits and an optional letter between colons, at the start of
// a line. ":940:" headers and ":KO:" inside a text are not tags.
inline std::optional<Tag> tagOf(std::string_view line)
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
inline bool isBlockOrTrailer(std::string_view line)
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
inline bool isDash(std::string_view line)
{
    const std::size_t first = line.find_first_not_of("\x01\x02\x03\x1A\t");
    return first != std::string_view::npos && line[first] == '-' && line.find_first_not_of("\x01\x02\x03\x1A\t", first + 1) == std::string_view::npos;
}

// A :61: line that ends after its mark (and funds code): some banks wrap the line there
// and give the amount on the next.
inline bool endsBeforeAmount(std::string_view value)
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
inline FieldKind kindOf(std::string_view name)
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
inline bool isFieldNumber(std::string_view name)
{
    switch ((name[0] - '0') * 10 + (name[1] - '0')) {
    case 13: case 20: case 21: case 25: case 28: case 34: case 60: case 61: case 62: case 64: case 65: case 86: case 90:
        return true;
    default:
        return false;
    }
}

inline bool isEmptyLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' && c != ' '; });
}

class Reader {
public:
    Reader(const TextPiece& piece, ProblemList& problems, const StatementVisitor& visit)
        : piece_(piece), problems_(problems), visit_(visit), lineNumber_(piece.firstLine - 1)
    {
    }

    PieceRead run();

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

    void line(std::string_view content);

    void plainLine(std::string_view content);

    bool startsStatement(FieldKind kind) const;

    void endStatementBefore(FieldKind kind);

    void field(const Tag& tag, std::string_view content);

    struct FieldRule {
        FieldKind kind;
        qsizetype (*heldLine)(const Statement&);
        bool endsAfterDash;
        void (*read)(Reader&, std::string_view name, std::string_view value);
    };
    static const FieldRule& fieldRule(FieldKind kind);

    bool givenTwice(qsizetype first, std::string_view name);

    qsizetype heldOnce(FieldKind kind) const;

    void continuation(std::string_view content);

    void nonStandard(std::string_view content);

    void outside();

    std::string_view dosEndOfFile(std::string_view content);

    bool wrappedEntry(std::string_view content);

    bool wrappedColon(std::string_view content);

    void finishStatement(qsizetype endLine);

    void checkCharacters(std::string_view text);

    void lineTooLong(std::size_t characters);

    void addLine(TextLines& text, std::string_view line);

    Field textField(std::string_view value, const char* what, std::size_t longest = 0);

    void notLongerThan(std::string_view value, std::size_t longest, const char* what);

    void statementNumber(std::string_view value);

    std::optional<Date> date(std::string_view digits, const char* what, const char* part = QT_TRANSLATE_NOOP("kbc::statements", "date"));

    std::optional<Amount> signedAmount(std::string_view text, bool negative, const char* what, bool* faulty = nullptr);

    std::string_view currency(std::string_view text, const char* what);

    Balance balance(std::string_view name, std::string_view value, const char* what);

    void transaction(std::string_view value);

    void parseTransaction(Transaction& entry, std::string_view value);

    void references(Transaction& entry, std::string_view rest);

    std::string_view reference(std::string_view text, const char* what);

    void blankEndedType(std::string_view type);

    void blankEndedTypesOfStatement();

    std::optional<Date> entryDate(std::string_view valueDate, std::string_view digits);

    void information(std::string_view value);

    void addInformationLine(TextLines& text, std::string_view line);

    void dateTime(std::string_view value);

    void floorLimit(std::string_view value);

    EntrySum entrySum(std::string_view value, const char* what);

    // The texts of the messages the profile found on every line of a text wrong throughout
    // (a date that does not exist, the names of the fields' parts), translated once a
    // piece: every translation is looked up under a lock all threads take, and such a text
    // makes thousands of them on every core at once. By the address of the text.
    QString translated(const char* source);
    // "opening balance" "date" as a message names it.
    QString partName(const char* what, const char* part);
    struct PartName {
        const char* what;
        const char* part;
        QString name;
    };
    std::vector<std::pair<const char*, QString>> translations_;
    std::vector<PartName> partNames_;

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
    qsizetype blankEndedTypes_ = 0;      // :61: types as "NOV ", in this statement
    qsizetype firstBlankEndedLine_ = 0;
    std::string_view firstBlankEndedType_;
};

} // namespace kbc::statements::reading
