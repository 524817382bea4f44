#include "statements/mt940_reader.h"

#include "core/number_text.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace kbc::statements::reading {
namespace {

// A part of a field as the messages name it, "opening balance amount", translated as one
// phrase, so that a language can put the two in its own order ("Betrag des
// Anfangssaldos"). Every pair the reader names is listed; any other is its words side by side.
constexpr const char* kPartNames[] = {
    QT_TRANSLATE_NOOP("kbc::statements", "opening balance date"),
    QT_TRANSLATE_NOOP("kbc::statements", "opening balance mark"),
    QT_TRANSLATE_NOOP("kbc::statements", "opening balance currency"),
    QT_TRANSLATE_NOOP("kbc::statements", "opening balance amount"),
    QT_TRANSLATE_NOOP("kbc::statements", "closing balance date"),
    QT_TRANSLATE_NOOP("kbc::statements", "closing balance mark"),
    QT_TRANSLATE_NOOP("kbc::statements", "closing balance currency"),
    QT_TRANSLATE_NOOP("kbc::statements", "closing balance amount"),
    QT_TRANSLATE_NOOP("kbc::statements", "available balance date"),
    QT_TRANSLATE_NOOP("kbc::statements", "available balance mark"),
    QT_TRANSLATE_NOOP("kbc::statements", "available balance currency"),
    QT_TRANSLATE_NOOP("kbc::statements", "available balance amount"),
    QT_TRANSLATE_NOOP("kbc::statements", "forward balance date"),
    QT_TRANSLATE_NOOP("kbc::statements", "forward balance mark"),
    QT_TRANSLATE_NOOP("kbc::statements", "forward balance currency"),
    QT_TRANSLATE_NOOP("kbc::statements", "forward balance amount"),
    QT_TRANSLATE_NOOP("kbc::statements", "statement line value date"),
    QT_TRANSLATE_NOOP("kbc::statements", "statement line amount"),
    QT_TRANSLATE_NOOP("kbc::statements", ":34F: floor limit currency"),
    QT_TRANSLATE_NOOP("kbc::statements", ":34F: floor limit amount"),
    QT_TRANSLATE_NOOP("kbc::statements", ":90D: debit entries currency"),
    QT_TRANSLATE_NOOP("kbc::statements", ":90D: debit entries amount"),
    QT_TRANSLATE_NOOP("kbc::statements", ":90C: credit entries currency"),
    QT_TRANSLATE_NOOP("kbc::statements", ":90C: credit entries amount"),
    QT_TRANSLATE_NOOP("kbc::statements", ":13D: date"),
};

} // namespace

QString Reader::partName(const char* what, const char* part)
{
    for (const PartName& known : partNames_) {
        if (known.what == what && known.part == part)
            return known.name;
    }
    const std::string phrase = std::string(what) + ' ' + part;
    const auto listed = std::find_if(std::begin(kPartNames), std::end(kPartNames), [&](const char* name) { return phrase == name; });
    const QString name = listed != std::end(kPartNames) ? translated(*listed) : translated(what) + u' ' + translated(part);
    partNames_.push_back({what, part, name});
    return name;
}

QString Reader::translated(const char* source)
{
    for (const auto& [known, text] : translations_) {
        if (known == source)
            return text;
    }
    translations_.emplace_back(source, Texts::tr(source));
    return translations_.back().second;
}

Field Reader::textField(std::string_view value, const char* what, std::size_t longest)
{
    if (trimmedRight(value).empty())
        error("form", [what] { return Texts::tr("%1 is empty").arg(Texts::tr(what)); });
    else if (longest > 0)
        notLongerThan(value, longest, what);
    return {lineNumber_, value};
}

void Reader::notLongerThan(std::string_view value, std::size_t longest, const char* what)
{
    if (value.size() > longest && leadingCharacters(value, longest).size() < value.size()) {
        error("form", [&] {
            return Texts::tr("%1 %2 is longer than %3 characters").arg(Texts::tr(what), q(value)).arg(longest);
        });
    }
}

void Reader::statementNumber(std::string_view value)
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
std::optional<Date> Reader::date(std::string_view digits, const char* what, const char* part)
{
    if (digits.size() != 6 || !allDigits(digits)) {
        error("date", [&] { return Texts::tr("%1 %2 is not a date (YYMMDD)").arg(partName(what, part), q(digits)); });
        return std::nullopt;
    }
    const std::optional<Date> date =
        dateOf(yearOf(twoDigits(digits)), twoDigits(digits.substr(2)), twoDigits(digits.substr(4)));
    if (!date)
        error("date", [&] { return translated(QT_TRANSLATE_NOOP("kbc::statements", "%1 %2 does not exist")).arg(partName(what, part), q(digits)); });
    return date;
}

// A debit or credit mark and an amount: the amount signed as the mark says. With
// `faulty`, an amount of whole digits without its comma is still read, and
// `faulty` says that its form is wrong.
std::optional<Amount> Reader::signedAmount(std::string_view text, bool negative, const char* what, bool* faulty)
{
    ParsedAmount parsed = parseAmount(text);
    if (!parsed.amount) {
        error("amount", [&] {
            return Texts::tr("%1 %2%3", "the amount named, as written and a blank, what is wrong with it")
                .arg(partName(what, "amount"), text.empty() ? QString() : q(text) + u' ', amountFaultText(parsed.fault));
        });
        if (!faulty)
            return std::nullopt;
        *faulty = true;
        if (parsed.fault != AmountFault::NoComma || text.size() > kAmountLength)
            return std::nullopt;
        parsed.amount = Amount{std::stoll(std::string(text)), 0};
    } else if (text.size() > kAmountLength) {
        // Some banks pad the amount with zeros past its length: the value is still plain.
        const bool padded = text.size() - std::min(text.find_first_not_of('0'), text.size() - 1) <= kAmountLength;
        problems_.add(lineNumber_, padded ? Severity::Warning : Severity::Error, "amount", [&] {
            return Texts::tr("%1 %2 is longer than %3 characters%4")
                .arg(partName(what, "amount"), q(text))
                .arg(kAmountLength)
                .arg(padded ? Texts::tr(" (with its leading zeros)") : QString());
        });
    }
    Amount amount = *parsed.amount;
    if (negative)
        amount.units = -amount.units;
    return amount;
}

std::string_view Reader::currency(std::string_view text, const char* what)
{
    if (isCurrency(text))
        return text;
    error("currency", [&] { return Texts::tr("%1 %2 is not three letters").arg(partName(what, "currency"), q(text)); });
    return {};
}

// [C|D] YYMMDD currency amount, as "C110522EUR3236,28".
Balance Reader::balance(std::string_view name, std::string_view value, const char* what)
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
        error("mark", [&] { return Texts::tr("%1 %2 is not C or D").arg(partName(what, "mark"), q(mark)); });
    balance.date = date(value.substr(1, 6), what);
    std::size_t amountAt = 10;
    if (isCurrency(value.substr(7, 3))) {
        balance.currency = value.substr(7, 3);
    } else if (parseAmount(value.substr(7)).amount) {
        // Written without its currency, as "C02032495000,00": the amount is plain, and is
        // exported; the statement is not added up with it.
        error("currency", [&] {
            return Texts::tr("%1 has no currency before its amount %2").arg(Texts::tr(what), q(value.substr(7)));
        });
        balance.faulty = true;
        amountAt = 7;
    } else {
        // Without its currency, where the amount starts is not known.
        currency(value.substr(7, 3), what);
        return balance;
    }
    const std::optional<Amount> amount = signedAmount(value.substr(amountAt), mark == "D", what);
    if (!balance.mark.empty())
        balance.amount = amount;
    return balance;
}

// value date YYMMDD, entry date MMDD (optional), mark C, D, RC or RD, funds code (one
// letter, optional), amount, type (N, F or S and three characters), customer
// reference (at most 16 characters), "//" bank reference.
void Reader::transaction(std::string_view value)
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

void Reader::parseTransaction(Transaction& entry, std::string_view value)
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
        } else if (type.find(' ') == type.size() - 1) {
            blankEndedType(trimmedRight(type));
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
void Reader::references(Transaction& entry, std::string_view rest)
{
    const std::size_t slashes = rest.find("//");
    if (slashes != std::string_view::npos) {
        entry.customerReference = reference(trimmedRight(rest.substr(0, slashes)), QT_TRANSLATE_NOOP("kbc::statements", "statement line customer reference"));
        entry.bankReference = reference(trimmedRight(rest.substr(slashes + 2)), QT_TRANSLATE_NOOP("kbc::statements", "statement line bank reference"));
        return;
    }
    const std::size_t longest = leadingCharacters(rest, kReferenceLength).size();
    entry.customerReference = trimmedRight(rest.substr(0, longest));
    if (rest.size() > longest) {
        // Text beyond the reference on the same line, as older statements put the
        // other party's name there: kept as supplementary details.
        if (const std::string_view details = trimmedRight(rest.substr(longest)); !details.empty())
            addLine(entry.supplementaryDetails, details);
    }
}

// ING ends its three-letter types in a blank ("NOV ", "NVZ ") in every file: plainly
// meant, read as "NOV", and told once for the statement rather than at every entry.
void Reader::blankEndedType(std::string_view type)
{
    if (blankEndedTypes_++ == 0) {
        firstBlankEndedLine_ = lineNumber_;
        firstBlankEndedType_ = type;
    }
}

void Reader::blankEndedTypesOfStatement()
{
    const qsizetype count = std::exchange(blankEndedTypes_, 0);
    if (count == 0)
        return;
    warning(firstBlankEndedLine_, "type-blank", [&] {
        return count == 1
            ? Texts::tr("statement line type %1 ends in a blank: it is read as %1").arg(q(firstBlankEndedType_))
            : Texts::tr("%1 statement line types end in a blank (the first: %2): each is read without it")
                  .arg(countText(count), q(firstBlankEndedType_));
    });
}

// A reference of a :61: line, held to its 16 characters, so that the export has no
// more of it than an import takes; the error gives it whole.
std::string_view Reader::reference(std::string_view text, const char* what)
{
    notLongerThan(text, kReferenceLength, what);
    return leadingCharacters(text, kReferenceLength);
}

// MMDD in the year entryYear() gives it.
std::optional<Date> Reader::entryDate(std::string_view valueDate, std::string_view digits)
{
    const int month = twoDigits(digits);
    const int year = entryYear(yearOf(twoDigits(valueDate)), twoDigits(valueDate.substr(2)), month);
    const std::optional<Date> date = dateOf(year, month, twoDigits(digits.substr(2)));
    if (!date)
        error("date", [&] {
            return translated(QT_TRANSLATE_NOOP("kbc::statements", "statement line entry date %1 does not exist")).arg(q(digits));
        });
    return date;
}

// It belongs to the :61: before it, or to the statement after the closing balance
// (or before the first :61:).
void Reader::information(std::string_view value)
{
    TextLines& text = statement_.closing.present() || statement_.transactions.empty()
        ? statement_.information
        : statement_.transactions.back().information;
    addInformationLine(text, value);
    continued_ = &text;
    informationOf_ = &text;
}

void Reader::addInformationLine(TextLines& text, std::string_view line)
{
    addLine(text, line);
    if (text.count == kInformationLines + 1)
        warning(lineNumber_, "information-lines", [] { return Texts::tr("information has more than six lines"); });
}

// YYMMDDHHMM and a time zone, as "1405071512+0200".
void Reader::dateTime(std::string_view value)
{
    statement_.dateTime = {lineNumber_, value};
    if (!isDateTime(value)) {
        error("form", [&] {
            return Texts::tr(":13D: date and time %1 is not YYMMDDHHMM and a time zone (+hhmm)").arg(q(value));
        });
        return;
    }
    date(value.substr(0, 6), ":13D:");
}

// Currency, an optional D or C, and an amount.
void Reader::floorLimit(std::string_view value)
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
EntrySum Reader::entrySum(std::string_view value, const char* what)
{
    EntrySum sum;
    sum.line = lineNumber_;
    const std::size_t digits = std::min(value.find_first_not_of("0123456789"), value.size());
    if (digits == 0 || digits > kNumberDigits)
        error("form", [&] { return Texts::tr("%1 %2 does not start with their number").arg(Texts::tr(what), q(value)); });
    else
        sum.count = std::stoll(std::string(value.substr(0, digits)));
    sum.currency = currency(value.substr(digits, 3), what);
    sum.amount = signedAmount(value.substr(std::min(digits + 3, value.size())), false, what);
    return sum;
}

} // namespace kbc::statements::reading
