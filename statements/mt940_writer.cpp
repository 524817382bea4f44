#include "statements/mt940_writer.h"

#include "statements/export_texts.h"
#include "statements/gvc_codes.h"
#include "statements/mt940_reader.h"
#include "statements/mt940_text.h"
#include "statements/problem_list.h"
#include "statements/statement_figures.h"
#include "statements/statement_reader.h"
#include "statements/structured_information.h"
#include "statements/structured_information_writer.h"
#include "statements/swift_limits.h"
#include "core/number_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <type_traits>

namespace kbc::statements {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};

constexpr std::string_view kNoReference = "NONREF";
// A FIN address nobody has: block 1 and 2 need one where the input names no BIC.
constexpr std::string_view kUnknownAddress = "XXXXXXXXXXXX";

QByteArray bytes(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

// A field's digits ("261224", "0830") or amount ("1234,5"), made on the stack: the writer
// writes a few of them for every entry.
template <std::size_t N>
struct FieldText {
    std::array<char, N> bytes;
    std::size_t size = N;
    operator std::string_view() const { return {bytes.data(), size}; } // NOLINT(google-explicit-constructor)
};

FieldText<2> twoDigits(int value)
{
    FieldText<2> text;
    writeDigits(text.bytes.data(), value, 2);
    return text;
}

FieldText<6> yymmdd(Date date)
{
    FieldText<6> text;
    writeDigits(writeDigits(writeDigits(text.bytes.data(), date.year, 2), date.month, 2), date.day, 2);
    return text;
}

// "1234,5", "0,05", "7,": the mark gives the direction, not a sign.
using AmountText = FieldText<decimalRoom(kAmountLength)>;

// The count of entries of :90D: and :90C:.
FieldText<decimalRoom(0)> countOf(qint64 count)
{
    FieldText<decimalRoom(0)> text;
    text.size = std::size_t(writeDecimal(text.bytes.data(), count, 0, {}) - text.bytes.data());
    return text;
}

// "2026-12-24", for a message; a day that does not exist ("2027-02-29") too.
QString dateText(Date date) { return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day); }

// A bank's own code wins; else the GVC table's for the ISO code, and a bank's code
// without a GVC takes the table's too. No GVC: the :86: is free text.
DkCode codeOf(const Transaction& entry, const TransactionDetails* details, std::size_t transactions)
{
    // A reversal keeps the side of what it reverses.
    const bool credited = entry.mark.empty() ? isCredit(entry) : entry.mark == "C" || entry.mark == "RC";
    std::optional<GvcCode> iso;
    for (const TransactionCode* code : {&entry.code, details ? &details->code : nullptr}) {
        if (code && !iso)
            iso = gvcFor(*code, credited, transactions > 1);
    }
    for (const TransactionCode* code : {&entry.code, details ? &details->code : nullptr}) {
        if (!code)
            continue;
        if (std::optional<DkCode> dk = parseDkCode(code->proprietary)) {
            if (!isGvc(dk->gvc))
                dk->gvc = iso ? iso->gvc : std::string_view();
            dk->postingText = postingTextOf(dk->gvc);
            return *dk;
        }
    }
    if (iso)
        return {iso->type, iso->gvc, {}, {}, iso->postingText};
    return {"NTRF", {}, {}, {}, {}};
}

// "2020-11-24T11:00:00+01:00": a time stamp with its offset from UTC.
struct Stamp {
    QDate date;
    QTime time;
    // Minutes ahead of UTC, negative when behind; 0 also when the text has no offset, which
    // hasOffset tells apart.
    int offsetMinutes = 0;
    bool hasOffset = false;
};

std::optional<Stamp> stampOf(std::string_view text)
{
    // Gives -1 when the digits would run past the end or are not all digits, so stoi is handed
    // nothing it could throw on.
    const auto number = [&](std::size_t at, std::size_t digits) {
        return at + digits <= text.size() && allDigits(text.substr(at, digits)) ? std::stoi(std::string(text.substr(at, digits))) : -1;
    };
    // "2020-11-24T11:00" is the shortest text accepted, 16 characters; testing the size first is
    // what allows the fixed positions after it to be read. Seconds are not kept.
    if (text.size() < 16 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':')
        return std::nullopt;
    Stamp stamp;
    stamp.date = QDate(number(0, 4), number(5, 2), number(8, 2));
    stamp.time = QTime(number(11, 2), number(14, 2));
    if (!stamp.date.isValid() || !stamp.time.isValid())
        return std::nullopt;
    // The search starts behind the minutes, or the dashes of the date would be taken for an
    // offset. When nothing is found, min() turns npos into the text's size, which the tests below
    // read as "no zone".
    const std::size_t zone = std::min(text.find_first_of("Z+-", 16), text.size());
    if (zone < text.size() && text[zone] == 'Z') {
        stamp.hasOffset = true;
    } else if (zone < text.size() && text.size() - zone == 6 && text[zone + 3] == ':' && number(zone + 1, 2) >= 0
               && number(zone + 4, 2) >= 0) {
        stamp.hasOffset = true;
        // "+01:00" gives 60 and "-05:30" gives -330. An offset in another shape, such as "+0100",
        // is not read and leaves hasOffset false.
        stamp.offsetMinutes = (number(zone + 1, 2) * 60 + number(zone + 4, 2)) * (text[zone] == '-' ? -1 : 1);
    }
    return stamp;
}

FieldText<4> hhmm(QTime time)
{
    FieldText<4> text;
    writeDigits(writeDigits(text.bytes.data(), time.hour(), 2), time.minute(), 2);
    return text;
}

// BIC8 or BIC11 as the twelve characters of a FIN address: the BIC8, the terminal
// letter X, and the branch.
std::optional<QByteArray> addressOf(std::string_view bic)
{
    if (bic.size() != 8 && bic.size() != 11)
        return std::nullopt;
    // Eight characters, the X and three for the branch make twelve. Only the length of the BIC is
    // tested, not its letters.
    return bytes(bic.substr(0, 8)) + 'X' + (bic.size() == 11 ? bytes(bic.substr(8)) : QByteArray("XXX"));
}

// Read from camt rather than from MT940: what is written then comes from its elements.
bool fromCamt(const Statement& statement)
{
    // The statement does not say what it was read from, so this goes by content which the MT940
    // side of this writer has no use for: a message, transaction details, or an entry with a
    // status other than booked, a bank code, a currency or additional text. A statement with none
    // of these is written by the MT940 rules.
    if (!statement.message.empty() || !statement.detailsPool.empty())
        return true;
    return std::any_of(statement.transactions.begin(), statement.transactions.end(), [](const Transaction& entry) {
        return entry.status != EntryStatus::Booked || !entry.code.empty() || !entry.currency.empty()
            || !entry.additionalInfo.empty();
    });
}

// The output as the writer's fields are appended to it.
class Text {
public:
    explicit Text(Output& out) : out_(out) {}
    Text& operator+=(const QByteArray& bytes) { return append(bytes.constData(), bytes.size()); }
    Text& operator+=(std::string_view bytes)
    {
        out_.put(bytes);
        return *this;
    }
    template <std::size_t N>
    Text& operator+=(const char (&literal)[N])
    {
        return *this += std::string_view(literal, N - 1);
    }
    Text& operator+=(char c)
    {
        out_.put(c);
        return *this;
    }
    Text& append(const char* bytes, qsizetype size) { return *this += std::string_view(bytes, std::size_t(size)); }

private:
    Output& out_;
};

class Writer final : public Mt940Lines {
public:
    Writer(const Statement& statement, const Mt940Options& options, ProblemList& problems)
        : s_(statement)
        , options_(options)
        , problems_(problems)
        , camt_(fromCamt(statement))
        , swift_(options.form == Mt940Form::Swift)
        , interim_(statement.interim())
        , currency_(currencyOf(statement))
    {
    }

    bool write(Output& out, bool first)
    {
        const bool written = writeFields(out, first);
        sayGathered();
        return written;
    }

private:
    bool writeFields(Output& out, bool first)
    {
        chooseEntries();
        if (!interim_)
            completeBalances();
        if (!s_.account.present() || s_.account.value.empty())
            fail(s_.line, Texts::tr("statement has no account (:25:), which MT940 cannot do without"));
        if (failed_)
            return false;
        // Written straight into `out`, and taken back should a field fail.
        const Output::Mark before = out.mark();
        Text text(out);
        text_ = &text;
        if (swift_)
            finHeader(first);
        fields();
        if (failed_) {
            out.backTo(before);
            return false;
        }
        out.put(swift_ ? "-}" : "-\r\n");
        return true;
    }

    QString where(const Origin& origin) const
    {
        if (camt_ && origin.element)
            return Texts::tr("%1 (from %2)").arg(Texts::tr(origin.field), QLatin1String(origin.element));
        return Texts::tr(origin.field);
    }
    using Mt940Lines::warn;
    // `what` gives the message, made only when the list can keep it. A warning given
    // again in the statement (the same one here, of the same field) is counted, not
    // listed: 250,000 entries with umlauts give one warning, at the first one's line.
    void warn(const void* which, const Origin& origin, WarningText what) override
    {
        const std::string_view element = origin.element ? origin.element : "";
        for (Gathered& gathered : gathered_) {
            if (gathered.which == which && gathered.field == origin.field && gathered.element == element) {
                ++gathered.count;
                return;
            }
        }
        Gathered& gathered = gathered_.emplace_back(Gathered{which, origin.field, element, origin.line, 1, {}});
        if (problems_.keeps(origin.line)) {
            // ":86: \"...\" is written ...", "{1:} block: no BIC ..."
            const bool bare = QLatin1String(origin.field).endsWith(u':') && !(camt_ && origin.element);
            gathered.message = where(origin) + (bare ? QStringLiteral(" ") : QStringLiteral(": ")) + what();
        }
    }
    // Each warning once, with how often it was said where more than once.
    void sayGathered()
    {
        for (Gathered& gathered : gathered_) {
            problems_.add(gathered.line, Severity::Warning, "mt940", [&] {
                if (gathered.count == 1)
                    return gathered.message;
                // It stands at the first one's line already.
                //: %1 is the first warning of its kind, %2 how often it was found.
                return Texts::tr("%1 (%2 times in this statement)").arg(gathered.message, countText(gathered.count));
            });
        }
        gathered_.clear();
    }
    void fail(qsizetype line, const QString& what)
    {
        failed_ = true;
        problems_.add(line, Severity::Error, "mt940", [&] { return what; });
    }

    void line(QByteArrayView text) override
    {
        text_->append(text.data(), text.size());
        *text_ += "\r\n";
    }
    // A line of pieces: a tag and its values.
    void writeLine(std::initializer_list<std::string_view> pieces)
    {
        for (const std::string_view piece : pieces)
            *text_ += piece;
        *text_ += "\r\n";
    }

    // A value in the output's characters, cut to `most` (with a closing "+" where
    // `marked`, as SWIFT marks a reference it cut), with a warning for each change.
    QByteArray value(std::string_view raw, const Origin& origin, qsizetype most = 0, bool marked = false,
                     bool inSubfield = false)
    {
        // Converted before it is measured, because spelling out lengthens a text: "ü" becomes two
        // characters, and the limit holds for what is written.
        const SpeltText spelt = spellText(raw, options_.charset, inSubfield);
        if (spelt.changed) {
            warn(origin, [&] {
                return Texts::tr("\"%1\" is written \"%2\": %3")
                    .arg(q(raw), QString::fromLatin1(spelt.bytes),
                         options_.charset == Mt940Charset::Swift ? Texts::tr("the SWIFT character set lacks some of it")
                                                                 : Texts::tr("ISO-8859-1 lacks some of it"));
            });
        }
        // A `most` of 0 means no limit.
        if (most <= 0 || spelt.bytes.size() <= most)
            return spelt.bytes;
        // With a limit of 16, a marked reference of 20 characters keeps its first 15 and gets "+"
        // as the sixteenth; an unmarked value keeps its first 16.
        const QByteArray cut = marked ? spelt.bytes.first(most - 1) + '+' : spelt.bytes.first(most);
        warn(origin, [&] {
            return Texts::tr("\"%1\" is cut to %2 characters: \"%3\"")
                .arg(QString::fromLatin1(spelt.bytes))
                .arg(most)
                .arg(QString::fromLatin1(cut));
        });
        return cut;
    }

    QByteArray subfieldText(std::string_view raw, const Origin& origin, qsizetype most) override
    {
        return value(raw, origin, most, false, true);
    }

    // value() as a view: of `raw` itself where it is in the SWIFT set and short enough
    // (most values are), else of the writer's scratch text, good until the next call.
    std::string_view view(std::string_view raw, const Origin& origin, qsizetype most = 0, bool marked = false)
    {
        if ((most <= 0 || qsizetype(raw.size()) <= most) && allSwiftCharacters(raw))
            return raw;
        scratch_ = value(raw, origin, most, marked);
        return {scratch_.constData(), std::size_t(scratch_.size())};
    }

    std::optional<AmountText> amountText(Amount amount, qsizetype line, const char* what)
    {
        // SWIFT's translation writes no trailing zeros ("8547,2"); MT940 values stay as written.
        if (swift_ && camt_) {
            for (; amount.decimals > 0 && amount.units % 10 == 0; --amount.decimals)
                amount.units /= 10;
        }
        if (amount.decimals >= kAmountLength) {
            fail(line, Texts::tr("%1 has %2 decimals, more than MT940 can hold").arg(Texts::tr(what)).arg(amount.decimals));
            return std::nullopt;
        }
        AmountText text;
        text.size = std::size_t(writeDecimal(text.bytes.data(), amount.units, amount.decimals,
                                             {.mark = ',', .markAlways = true, .sign = false})
                                - text.bytes.data());
        if (text.size > std::size_t(kAmountLength)) {
            fail(line, Texts::tr("%1 %2 has more than 15 characters, more than MT940 can hold")
                           .arg(Texts::tr(what), QString::fromLatin1(text.bytes.data(), qsizetype(text.size))));
            return std::nullopt;
        }
        return text;
    }

    // Booked entries for a statement; booked and pending ones for an interim report.
    void chooseEntries()
    {
        entries_.reserve(s_.transactions.size());
        for (const Transaction& entry : s_.transactions) {
            if (isWrittenEntry(s_, entry))
                entries_.push_back(&entry);
            else
                warn({entry.line, ":61:", "Ntry/Sts"}, [&] {
                    return interim_ ? Texts::tr("an entry for information only is left out")
                                    : Texts::tr("a %1 entry is left out: MT940 holds booked entries only")
                                          .arg(q(statusName(entry.status)));
                });
            if (!entry.amount)
                fail(entry.line, Texts::tr("statement line has no amount that can be written"));
        }
    }

    // The sum is signed, as completeBalances() adds it to an opening balance. When there is none
    // to give, the failure has been noted already and the caller needs no message of its own.
    std::optional<Amount> sumOfEntries()
    {
        const EntryTotal total = totalOf(entries_, EntrySide::All);
        if (total.tooLarge > 0)
            fail(total.tooLarge, Texts::tr("the amounts are too large to add up exactly"));
        // An entry without an amount has failed already.
        if (total.tooLarge > 0 || total.count < qint64(entries_.size()))
            return std::nullopt;
        return total.sum;
    }

    // The first or the last date of the entries, or `otherwise`.
    std::optional<Date> entryDate(bool last, std::optional<Date> otherwise) const
    {
        // The given date takes part in the comparison from the start. With an opening balance of
        // 24 November and entries of the 20th and 22nd, the last date is the 24th, so a computed
        // closing balance is not dated before the opening one.
        std::optional<Date> found = otherwise;
        const auto key = [](Date d) { return std::tuple(d.year, d.month, d.day); };
        for (const Transaction* entry : entries_) {
            // The booking date counts before the value date, which may lie well away from the
            // statement's period.
            const std::optional<Date> date = entry->entryDate ? entry->entryDate : entry->valueDate;
            if (date && (!found || (last ? key(*date) > key(*found) : key(*date) < key(*found))))
                found = date;
        }
        return found;
    }

    // A statement needs both balances: the missing one is the other less (or plus) the entries.
    void completeBalances()
    {
        // Worked on as copies, since the statement itself is const and stays as it was read.
        opening_ = s_.opening;
        closing_ = s_.closing;
        if (!opening_.present() && !closing_.present()) {
            fail(s_.line, Texts::tr("statement has neither an opening nor a closing balance, which MT940 cannot do without"));
            return;
        }
        if (opening_.present() && closing_.present())
            return;
        const Balance& known = opening_.present() ? opening_ : closing_;
        const std::optional<Amount> entries = sumOfEntries();
        // Nothing is reported here: a failed sum has its error already, and a known balance
        // without an amount is refused later, when fields() writes the balances.
        if (!known.amount || !entries)
            return;
        Balance& missing = opening_.present() ? closing_ : opening_;
        const bool opening = &missing == &opening_;
        // With entries adding up to 250,00, a closing balance of 1000,00 gives an opening one of
        // 750,00, and an opening one of 1000,00 gives a closing one of 1250,00.
        const std::optional<Amount> amount =
            opening ? addAmounts(*known.amount, Amount{-entries->units, entries->decimals}) : addAmounts(*known.amount, *entries);
        if (!amount) {
            fail(known.line, Texts::tr("the amounts are too large to add up exactly"));
            return;
        }
        // The copy brings the currency and the line for messages; the flag, mark, amount and date
        // are then replaced. Final makes fields() choose :60F: or :62F:, the tags named in the
        // warning.
        missing = known;
        missing.final = true;
        // The mark must follow the new sign, not the known balance's mark; a balance of nought is
        // a credit. The amount may stay negative, as its sign is dropped when it is written.
        missing.mark = amount->units < 0 ? "D" : "C";
        missing.amount = amount;
        missing.date = opening ? entryDate(false, known.date) : entryDate(true, known.date);
        const QString figure = QStringLiteral("%1 %2 %3").arg(q(missing.mark), q(missing.currency), messageText(magnitude(*amount)));
        warn({s_.line, opening ? ":60F:" : ":62F:", opening ? "Bal OPBD" : "Bal CLBD"}, [&] {
            //: %1 is the balance computed, as "C EUR 1000,00".
            return (opening ? Texts::tr("the opening balance is missing; computed from the closing balance and the entries: %1")
                            : Texts::tr("the closing balance is missing; computed from the opening balance and the entries: %1"))
                .arg(figure);
        });
    }

    // {1:F01receiver0000000000}{2:O940HHMMYYMMDDsender0000000000YYMMDDHHMMN}{4:
    void finHeader(bool first)
    {
        const auto address = [&](const QByteArray& given, const char* what, const char* element) {
            const std::string_view bic(given.constData(), std::size_t(given.size()));
            if (const std::optional<QByteArray> known = addressOf(bic))
                return *known;
            warn({s_.line, what, element}, [&] {
                return Texts::tr("no BIC of eight or eleven characters; the address %1 is written").arg(q(kUnknownAddress));
            });
            return bytes(kUnknownAddress);
        };
        FieldText<6> date = {{'0', '0', '0', '0', '0', '0'}};
        FieldText<4> time = {{'0', '0', '0', '0'}};
        const std::string_view created = !options_.created.isEmpty()
            ? std::string_view(options_.created.constData(), std::size_t(options_.created.size()))
            : s_.createdAt.present() ? s_.createdAt.value : s_.dateTime.value;
        if (const std::optional<Stamp> stamp = stampOf(created)) {
            const QDateTime utc = QDateTime(stamp->date, stamp->time, QTimeZone(stamp->offsetMinutes * 60)).toUTC();
            date = yymmdd({utc.date().year(), utc.date().month(), utc.date().day()});
            time = hhmm(utc.time());
        } else {
            if (const std::optional<Date> day = closing_.date ? closing_.date : entryDate(true, opening_.date))
                date = yymmdd(*day);
            warn({s_.line, "{2:} block", "GrpHdr/CreDtTm"},
                 [] { return Texts::tr("no creation time; the statement's date is written"); });
        }
        if (!first)
            *text_ += "\r\n";
        const QByteArray receiver = address(options_.receiverBic, "{1:} block", "AppHdr/To");
        const QByteArray sender = address(options_.senderBic, "{2:} block", "AppHdr/Fr");
        Text& out = *text_;
        out += "{1:F01";
        out += receiver;
        out += "0000000000}{2:O";
        out += std::string_view(interim_ ? "942" : "940");
        out += time;
        out += date;
        out += sender;
        out += "0000000000";
        out += date;
        out += time;
        out += "N}{4:\r\n";
    }

    void fields()
    {
        referenceField();
        if (s_.relatedReference.present())
            writeLine({":21:", view(s_.relatedReference.value, {s_.relatedReference.line, ":21:"}, kReferenceLength)});
        writeLine({":25:", view(s_.account.value, {s_.account.line, ":25:", "Acct/Id"}, kAccountLength)});
        numberField();
        // MT942 has no balances: a report's interim ones are lost, but not those of an MT942 read.
        const bool balances = !interim_ || !camt_;
        if (!balances && (s_.opening.present() || s_.closing.present() || s_.available.present() || !s_.forward.empty()))
            warn({s_.line, ":60F: / :62F: / :64: / :65:", "Bal"},
                 [] { return Texts::tr("an MT942 has no balances; the report's are left out"); });
        if (interim_) {
            interimHeader();
            if (balances && s_.opening.present())
                balance(s_.opening.final ? ":60F:" : ":60M:", s_.opening, QT_TRANSLATE_NOOP("kbc::statements", "opening balance"));
        } else {
            balance(opening_.final ? ":60F:" : ":60M:", opening_, QT_TRANSLATE_NOOP("kbc::statements", "opening balance"));
        }
        for (const Transaction* entry : entries_)
            statementLine(*entry);
        const Balance& closing = interim_ ? s_.closing : closing_;
        if (balances && closing.present())
            balance(closing.final ? ":62F:" : ":62M:", closing, QT_TRANSLATE_NOOP("kbc::statements", "closing balance"));
        if (balances && s_.available.present())
            balance(":64:", s_.available, QT_TRANSLATE_NOOP("kbc::statements", "available balance"));
        for (const Balance& forward : balances ? s_.forward : std::vector<Balance>())
            balance(":65:", forward, QT_TRANSLATE_NOOP("kbc::statements", "forward balance"));
        if (interim_)
            entrySums();
        if (camt_) {
            statementInformation();
        } else {
            const qsizetype afterBalances = std::max({closing.line, s_.available.line, s_.forward.empty() ? 0 : s_.forward.back().line,
                                                      s_.debits.line, s_.credits.line}) + 1;
            informationLines(s_.information, afterBalances);
        }
    }

    void referenceField()
    {
        std::string_view reference = s_.reference.value;
        if (reference.empty()) {
            warn({s_.line, ":20:", "Stmt/Id"}, [&] { return Texts::tr("no reference; %1 is written").arg(q(kNoReference)); });
            reference = kNoReference;
        }
        writeLine({":20:", view(reference, {s_.reference.present() ? s_.reference.line : s_.line, ":20:", "Stmt/Id"},
                                kReferenceLength, true)});
    }

    // The statement number (camt's legal or electronic sequence number) and the page.
    void numberField()
    {
        const Origin origin{s_.number.present() ? s_.number.line : s_.line, ":28C:",
                            s_.legalSequence.present() || !s_.electronicSequence.present() ? "LglSeqNb" : "ElctrncSeqNb"};
        std::string_view given = view(s_.number.value, origin);
        if (given.empty()) {
            warn(origin, [] { return Texts::tr("no statement number; 1 is written"); });
            given = "1";
        }
        const QByteArray number = camt_ ? camtNumber(bytes(given), origin) : QByteArray();
        *text_ += ":28C:";
        *text_ += camt_ ? std::string_view(number.constData(), std::size_t(number.size())) : given;
        if (!s_.sequence.empty()) {
            *text_ += '/';
            *text_ += view(s_.sequence, origin);
        }
        *text_ += "\r\n";
    }

    // camt's number as the five digits of a German file: its leading one where it is none,
    // the last five of a longer one.
    QByteArray camtNumber(QByteArray number, const Origin& origin)
    {
        if (!allDigits(number.toStdString()))
            number = numberOf(number, origin);
        if (number.size() > kNumberDigits) {
            const QByteArray last = number.last(kNumberDigits);
            warn(origin, [&] {
                return Texts::tr("statement number %1 has more than five digits; its last five are written: %2")
                    .arg(QString::fromLatin1(number), QString::fromLatin1(last));
            });
            number = last;
        } else if (!swift_) {
            number = number.rightJustified(kNumberDigits, '0');
        }
        return number;
    }

    // A camt sequence number that is none ("1000.00", "08965/A"): its leading number
    // where it has one of up to five digits, else 1.
    QByteArray numberOf(const QByteArray& given, const Origin& origin)
    {
        qsizetype digits = 0;
        while (digits < given.size() && isDigit(given[digits]))
            ++digits;
        if (digits == 0 || digits > kNumberDigits) {
            warn(origin, [&] {
                return Texts::tr("statement number %1 is not a number, nor starts with one of up to five digits; 1 is written")
                    .arg(QString::fromLatin1(given));
            });
            return "1";
        }
        const QByteArray number = given.first(digits);
        warn(origin, [&] {
            return Texts::tr("statement number %1 is not a number; the number it starts with is written: %2")
                .arg(QString::fromLatin1(given), QString::fromLatin1(number));
        });
        return number;
    }

    bool balance(const char* tag, const Balance& balance, const char* what)
    {
        const std::string_view currency = currencyOr(balance.currency, currency_);
        if (!balance.date || !balance.amount || !isCurrency(currency)) {
            fail(balance.line, Texts::tr("%1 lacks its date, currency or amount").arg(Texts::tr(what)));
            return false;
        }
        const std::optional<AmountText> amount = amountText(*balance.amount, balance.line, what);
        if (!amount)
            return false;
        const std::string_view mark = balance.mark.empty() ? (balance.amount->units < 0 ? "D" : "C") : balance.mark;
        writeLine({tag, mark, yymmdd(*balance.date), currency, *amount});
        return true;
    }

    // :34F: floor limit (none in camt: nought) and :13D: the time the report was made.
    void interimHeader()
    {
        if (s_.floorLimit.present())
            writeLine({":34F:", view(s_.floorLimit.value, {s_.floorLimit.line, ":34F:"})});
        else
            writeLine({":34F:", currency_, "0,"});
        const std::string_view given = s_.dateTime.present() ? s_.dateTime.value : s_.createdAt.value;
        const Origin origin{s_.dateTime.present() ? s_.dateTime.line : s_.line, ":13D:", "CreDtTm"};
        const std::optional<Stamp> stamp = stampOf(given);
        if (!stamp) {
            if (!given.empty())
                writeLine({":13D:", view(given, origin)});
            else
                warn(origin, [] { return Texts::tr("no creation time; :13D: is left out"); });
            return;
        }
        if (!stamp->hasOffset)
            warn(origin, [&] { return Texts::tr("creation time %1 has no time zone; +0000 is written").arg(q(given)); });
        const int offset = std::abs(stamp->offsetMinutes);
        writeLine({":13D:", yymmdd({stamp->date.year(), stamp->date.month(), stamp->date.day()}), hhmm(stamp->time),
                   stamp->offsetMinutes < 0 ? "-" : "+", twoDigits(offset / 60), twoDigits(offset % 60)});
    }

    // :90D: and :90C:, the number and sum of the entries written: a camt report's summary
    // may count entries it does not hold, or ones left out. An MT942 read is written back
    // as it was; SWIFT's form gives them only where the report does.
    void entrySums()
    {
        const auto sumLine = [&](const char* tag, const EntrySum& given, bool debit) {
            if (given.line > 0 && !camt_) {
                if (given.count && given.amount) {
                    if (const std::optional<AmountText> amount = amountText(*given.amount, given.line, tag))
                        writeLine({tag, countOf(*given.count), isCurrency(given.currency) ? given.currency : currency_, *amount});
                }
                return;
            }
            if (swift_ && given.line == 0)
                return;
            const EntryTotal total = totalOf(entries_, debit ? EntrySide::Debits : EntrySide::Credits);
            if (total.tooLarge > 0) {
                fail(total.tooLarge, Texts::tr("the amounts are too large to add up exactly"));
                return;
            }
            const std::optional<AmountText> amount = amountText(total.sum, given.line > 0 ? given.line : s_.line, tag);
            if (!amount)
                return;
            if ((given.count && *given.count != total.count) || (given.amount && !sameValue(*given.amount, total.sum))) {
                warn({given.line, tag, debit ? "TxsSummry/TtlDbtNtries" : "TxsSummry/TtlCdtNtries"}, [&] {
                    //: %1 and %3 are counts of entries, %2 and %4 their sums.
                    return Texts::tr("the report's summary gives %1 of %2; %3 of %4 are written, and summed")
                        .arg(countedText(given.count.value_or(0), kbc::Counted::Entry),
                             messageText(given.amount.value_or(Amount{})), countedText(total.count, kbc::Counted::Entry),
                             messageText(total.sum));
                });
            }
            writeLine({tag, countOf(total.count), currency_, *amount});
        };
        sumLine(":90D:", s_.debits, true);
        sumLine(":90C:", s_.credits, false);
    }

    // value date, entry date, mark, funds code, amount, type, customer reference // bank reference
    void statementLine(const Transaction& entry)
    {
        const std::span<const TransactionDetails> details = s_.details(entry);
        const TransactionDetails* first = details.empty() ? nullptr : &details.front();
        std::optional<Date> valueDate = entry.valueDate ? entry.valueDate : entry.entryDate;
        const Origin valueOrigin{entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":61: value date"), "Ntry/ValDt"};
        if (!valueDate && camt_) {
            // Some banks date only the statement; MT940 needs a date on every line.
            valueDate = statementDate();
            if (valueDate)
                warn(valueOrigin, [&] {
                    return Texts::tr("neither a value date nor a booking date; the statement's date %1 is written").arg(dateText(*valueDate));
                });
        }
        if (!valueDate) {
            fail(entry.line, Texts::tr("statement line has no value date and no booking date"));
            return;
        }
        if (!entry.valueDate && entry.entryDate)
            warn(valueOrigin, [] { return Texts::tr("no value date; the booking date is written"); });
        const std::optional<AmountText> amount = amountText(*entry.amount, entry.line, QT_TRANSLATE_NOOP("kbc::statements", "statement line amount"));
        if (!amount)
            return;
        if (!camt_ && entry.type.empty()) {
            fail(entry.line, Texts::tr("statement line has no type that can be written"));
            return;
        }
        Text& out = *text_;
        out += ":61:";
        out += yymmdd(*valueDate);
        // German files always give the entry date; SWIFT's translation leaves it out.
        const std::optional<Date> entryDate = camt_ ? (swift_ ? std::nullopt : (entry.entryDate ? entry.entryDate : valueDate))
                                                    : entry.entryDate;
        if (entryDate) {
            out += std::string_view(yymmdd(*entryDate)).substr(2);
            if (camt_)
                yearOfEntryDate(entry, *valueDate, *entryDate);
        }
        const std::string_view mark = entry.mark.empty() ? (isCredit(entry) ? "C" : "D") : entry.mark;
        out += mark;
        const std::string_view currency = currencyOr(entry.currency, currency_);
        if (camt_ && currency != currency_) {
            warn({entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":61: amount"), "Ntry/Amt"}, [&] {
                return Texts::tr("the entry is in %1, its account in %2; an MT940 line has no currency of its own, "
                                 "so its amount reads as one in %2")
                    .arg(q(currency), q(currency_));
            });
        }
        if (!camt_)
            out += entry.fundsCode;
        else if (!swift_ && isCurrency(currency))
            out += currency[2];
        out += *amount;
        // Only camt's entries are coded anew.
        const DkCode code = camt_ ? codeOf(entry, first, details.size()) : DkCode();
        if (!camt_) {
            // Four characters: a type of three and a space ("NOV ") keeps its space, or the
            // reference would run into it.
            const std::string_view type = view(entry.type, {entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":61: type")});
            out += type.substr(0, 4);
            for (std::size_t pad = type.size(); pad < 4; ++pad)
                out += ' ';
        } else {
            out += swift_ ? std::string_view("NTRF") : code.type;
        }
        out += customerReference(entry, first);
        const std::string_view bank = bankReference(entry, first);
        if (!bank.empty()) {
            out += "//";
            out += bank;
        }
        out += "\r\n";
        qsizetype detailsLine = entry.line + 1;
        for (const std::string_view details : s_.lines(entry.supplementaryDetails))
            continuation(details, {detailsLine++, QT_TRANSLATE_NOOP("kbc::statements", ":61: supplementary details")});
        if (!camt_) {
            // Its :86: follows the :61: and its supplementary details.
            const qsizetype first = entry.line + 1 + qsizetype(entry.supplementaryDetails.count);
            informationLines(entry.information, first);
        } else if (!swift_) {
            writeStructuredInformation(*this, s_, entry, first, code, details.size());
        } else if (!entry.additionalInfo.empty() || first) {
            warn({entry.line, ":86:", "NtryDtls"},
                 [] { return Texts::tr("SWIFT's form has no :86:; the entry's details are left out"); });
        }
    }

    // The day the statement closes: the end of the period it covers, else its closing balance's.
    std::optional<Date> statementDate() const
    {
        if (s_.periodEnd)
            return s_.periodEnd;
        return interim_ ? s_.closing.date : closing_.date;
    }

    // The :61: entry date is MMDD: read back, it takes the year next to the value date's,
    // which is not its own when the two are more than half a year apart.
    void yearOfEntryDate(const Transaction& entry, Date valueDate, Date entryDate)
    {
        const int readAs = entryYear(valueDate.year, valueDate.month, entryDate.month);
        if (readAs == entryDate.year)
            return;
        warn({entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":61: entry date"), "Ntry/BookgDt"}, [&] {
            return Texts::tr("booking date %1 is more than half a year from the value date %2; the entry date, "
                             "written without its year, reads as %3")
                .arg(dateText(entryDate), dateText(valueDate), dateText({readAs, entryDate.month, entryDate.day}));
        });
    }

    // As a view, good until the next value (see view()).
    std::string_view customerReference(const Transaction& entry, const TransactionDetails* details)
    {
        if (!camt_ && allSwiftCharacters(entry.customerReference) && slashesFit(entry.customerReference))
            return entry.customerReference;
        std::string_view reference = entry.customerReference;
        const char* element = "Refs/EndToEndId";
        if (camt_ && details) {
            // SWIFT's translation takes the debtor's instruction id for a debit.
            const bool instruction = swift_ && !isCredit(entry);
            reference = instruction ? details->instructionId : details->endToEndId;
            element = instruction ? "Refs/InstrId" : "Refs/EndToEndId";
        }
        // MT940 read is written back as it was, an empty reference too.
        if (!camt_ && reference.empty())
            return {};
        if (reference.empty() || reference == kNotProvided)
            return kNoReference;
        const Origin origin{details ? details->line : entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":61: customer reference"), element};
        const std::string_view text = view(reference, origin, kReferenceLength, camt_);
        return referenceFits(text, origin) ? text : kNoReference;
    }

    // A reference may not start or end with "/" nor hold "//", which opens the bank reference.
    static bool slashesFit(std::string_view reference)
    {
        return !reference.starts_with('/') && !reference.ends_with('/') && reference.find("//") == std::string_view::npos;
    }
    // False, with a warning, where they do not.
    bool referenceFits(std::string_view text, const Origin& origin)
    {
        if (slashesFit(text))
            return true;
        warn(origin, [&] {
            return Texts::tr("\"%1\" has slashes a reference may not have; %2 is written")
                .arg(QString::fromLatin1(text.data(), qsizetype(text.size())), q(kNoReference));
        });
        return false;
    }

    // As a view, good until the next value (see view()).
    std::string_view bankReference(const Transaction& entry, const TransactionDetails* details)
    {
        if (!camt_)
            return view(entry.bankReference, {entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":61: bank reference")});
        if (swift_)
            return {};
        const std::string_view reference =
            !entry.bankReference.empty() ? entry.bankReference : details ? details->accountServicerReference : std::string_view();
        return view(reference, {entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":61: bank reference"), "AcctSvcrRef"}, kReferenceLength);
    }

    // camt's AddtlStmtInf / AddtlRptInf as the statement's own :86:, six lines of 65 at most.
    void statementInformation()
    {
        QByteArray text;
        for (const std::string_view part : s_.lines(s_.information)) {
            if (!text.isEmpty())
                text += ' ';
            text += value(part, {s_.line, ":86:", "AddtlStmtInf"});
        }
        writeInformationField(*this, text, {s_.line, ":86:", "AddtlStmtInf"});
    }

    // :86: lines of a statement read from MT940, as they were; `line` is the first one's.
    void informationLines(TextLines information, qsizetype line)
    {
        bool first = true;
        for (const std::string_view text : s_.lines(information)) {
            if (std::exchange(first, false)) {
                *text_ += ":86:";
                *text_ += view(text, {line++, ":86:"});
                *text_ += "\r\n";
            } else {
                continuation(text, {line++, ":86:"});
            }
        }
    }

    // A line of a field after its first, which must not read as a field of its own, the
    // end of the statement or a FIN block: its first character then stands in as '.'.
    void continuation(std::string_view raw, const Origin& origin)
    {
        std::string_view text = view(raw, origin);
        if (opensField(text)) {
            warn(origin, [&] {
                return Texts::tr("a line \"%1\" would start a field or end the statement: its first character is written '.'")
                    .arg(QString::fromLatin1(text.data(), qsizetype(text.size())));
            });
            *text_ += '.';
            text.remove_prefix(1);
        }
        writeLine({text});
    }

    // The values are spelt already: no blank in them but the space.
    static bool opensField(std::string_view line)
    {
        const auto digit = [&](std::size_t at) { return at < line.size() && isDigit(line[at]); };
        if (line.starts_with(':') && digit(1) && digit(2)
            && ((line.size() > 3 && line[3] == ':') || (line.size() > 4 && isUpper(line[3]) && line[4] == ':')))
            return true;
        const std::string_view trimmed = trimmedSpaces(line);
        return trimmed == "-" || trimmed.starts_with("-}") || trimmed.starts_with('{') || trimmed.starts_with('}');
    }

    const Statement& s_;
    const Mt940Options& options_;
    ProblemList& problems_;
    const bool camt_;
    const bool swift_;
    const bool interim_;
    const std::string_view currency_;
    std::vector<const Transaction*> entries_;
    Balance opening_;
    Balance closing_;
    Text* text_ = nullptr; // the output
    QByteArray scratch_;   // a value that had to be changed, see view()
    bool failed_ = false;
    struct Gathered {
        const void* which; // its kWarning
        std::string_view field;
        std::string_view element;
        qsizetype line; // the first one's
        qsizetype count;
        QString message; // the first one's, made only where the list could keep it
    };
    std::vector<Gathered> gathered_;
};

} // namespace

bool isWrittenEntry(const Statement& statement, const Transaction& entry)
{
    return entry.status == EntryStatus::Booked || (statement.interim() && entry.status == EntryStatus::Pending);
}

bool writeMt940(const Statement& statement, const Mt940Options& options, Output& out, ProblemList& problems, bool first)
{
    return Writer(statement, options, problems).write(out, first);
}

bool writeMt940(const Statement& statement, const Mt940Options& options, QByteArray& out, ProblemList& problems)
{
    Output text(4096);
    const bool written = writeMt940(statement, options, text, problems, out.isEmpty());
    text.drain([&](std::string_view bytes) {
        out.append(bytes.data(), qsizetype(bytes.size()));
        return true;
    });
    return written;
}

} // namespace kbc::statements
