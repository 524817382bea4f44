/*
 * Reads the facts of each statement out of MT940 text and compares them with what the last
 * statement left. factsOf supplies both continuityWarning and stateAfter; the caller keeps the
 * state and picks the one of the same account and currency, as neither function compares those.
 * The warning has to be asked for before the statement's own state takes the place of the last, or
 * the statement would be compared with itself.
 */
#include "inbox/continuity.h"

#include "platform/text_file.h"
#include "statements/problem_list.h"
#include "statements/statement_reader.h"

#include <QCoreApplication>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

QString text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

// Empty text, other characters and a number too large for 64 bits give nothing; "00046" gives 46.
std::optional<qint64> numberOf(std::string_view digits)
{
    bool isNumber = false;
    const qint64 number = text(digits).toLongLong(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

QString dateText(QDate date) { return date.toString(Qt::ISODate); }

} // namespace

std::vector<StatementFacts> factsOf(QByteArrayView mt940)
{
    const DecodedView decoded = decodeView(mt940);
    std::vector<StatementFacts> facts;
    statements::ProblemList problems(0);
    // The piece only points into `decoded`, which has to live until the reading ends; the facts
    // hold copies of the texts.
    const statements::TextPiece piece{std::string_view(decoded.utf8.data(), std::size_t(decoded.utf8.size()))};
    statements::readStatements(piece, problems, [&](const statements::Statement& statement) {
        StatementFacts fact;
        fact.account = text(statement.account.value);
        fact.currency = text(statement.closing.present() ? statement.closing.currency : statement.opening.currency);
        fact.number = numberOf(statement.number.value);
        fact.sequence = numberOf(statement.sequence).value_or(0);
        // A missing balance stays unset, so that it is not taken for a balance of zero later.
        if (statement.opening.present())
            fact.opening = statement.opening.amount;
        if (statement.closing.present()) {
            fact.closing = statement.closing.amount;
            if (statement.closing.date)
                fact.closingDate = QDate(statement.closing.date->year, statement.closing.date->month, statement.closing.date->day);
        }
        fact.interim = statement.interim();
        fact.entries = qsizetype(statement.transactions.size());
        facts.push_back(std::move(fact));
    });
    return facts;
}

std::optional<QString> continuityWarning(const std::optional<AccountState>& last, const StatementFacts& statement)
{
    if (!last || statement.interim || !statement.number)
        return std::nullopt;
    // Banks that do not number their statements write 0 (or 00000) for every one.
    const bool numbered = *statement.number > 0 && last->number > 0;
    const qint64 number = *statement.number;
    //: %1 the statement's number, %2 its account.
    const QString which = Texts::tr("statement %1 of %2").arg(number).arg(statement.account);
    // Many banks count again from 1 each year.
    const bool newYear = number == 1 && statement.closingDate.isValid() && last->date.isValid()
        && statement.closingDate.year() > last->date.year();
    // A statement in several pages keeps its number while the sequence grows: 46/2 after 46/1 is
    // no repeat.
    const bool nextPage = number == last->number && statement.sequence > last->sequence;
    // An unnumbered statement, a new year or a next page skips only the check of the numbers; the
    // balances are still compared below.
    if (numbered && !newYear && !nextPage) {
        if (number <= last->number) {
            //: %1 "statement 46 of DE89...", %2 the last number, %3 its date.
            return Texts::tr("%1 comes again: statement %2 came last, on %3").arg(which).arg(last->number).arg(dateText(last->date));
        }
        // After 46, 47 passes; 49 is reported with 47 to 48 missing.
        if (number > last->number + 1) {
            //: %1 "statement 49 of DE89...", %2 the last number, %3 its date, %4 and %5 the numbers missing.
            return Texts::tr("%1: statement %2 came last, on %3: %4 to %5 are missing")
                .arg(which)
                .arg(last->number)
                .arg(dateText(last->date))
                .arg(last->number + 1)
                .arg(number - 1);
        }
    }
    // Reached only when the numbers gave no warning, so a statement gets one at most.
    if (statement.opening && !statements::sameValue(*statement.opening, last->closing)) {
        //: %1 "statement 47 of DE89...", %2 its opening balance, %3 the last number, %4 its closing balance, %5 its date.
        return Texts::tr("%1: opening %2 but statement %3 closed at %4 on %5")
            .arg(which, statements::messageText(*statement.opening))
            .arg(last->number)
            .arg(statements::messageText(last->closing), dateText(last->date));
    }
    return std::nullopt;
}

std::optional<AccountState> stateAfter(const StatementFacts& statement)
{
    // A number of 0 still leaves a state: the numbers are then not compared, but the next opening
    // balance is. A closing balance without a date leaves an invalid date, after which
    // continuityWarning recognises no new year.
    if (statement.interim || !statement.number || !statement.closing)
        return std::nullopt;
    return AccountState{*statement.number, statement.sequence, *statement.closing, statement.closingDate};
}

} // namespace kbc::inbox
