#include "statements/statement_rules.h"

#include "statements/statement_figures.h"
#include "core/number_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>

namespace kbc::statements::checking {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};
} // namespace

void StatementRules::check(const Statement& statement)
{
    member_ = statement.member;
    camt_ = !statement.message.empty();
    entries_ += qsizetype(statement.transactions.size());
    missingFields(statement);
    currencies(statement);
    if (statement.interim() && !statement.opening.present() && !statement.closing.present())
        interimSums(statement);
    else
        balances(statement);
    continuity(statement);
}

void StatementRules::sortByShard(std::size_t shards)
{
    openings_.assign(shards, {});
    closings_.assign(shards, {});
    linked_.assign(shards, {});
    for (const AccountTable<Compared>::Entry& entry : firstOpenings_)
        openings_[shardOf(entry.hash, shards)].push_back({entry.hash, &entry});
    for (const AccountTable<Compared>::Entry& entry : lastClosing_.entries())
        closings_[shardOf(entry.hash, shards)].push_back({entry.hash, &entry});
}

void StatementRules::linkShard(std::span<StatementRules* const> pieces, std::size_t shard)
{
    EntryIndex<Compared> last; // the last closing of each account so far
    for (StatementRules* piece : pieces) {
        for (const Listed& opening : piece->openings_[shard]) {
            if (const auto* before = last.find(opening))
                piece->linked_[shard].push_back({&opening.entry->value, &before->value});
        }
        for (const Listed& closing : piece->closings_[shard])
            last.put(closing);
    }
}

void StatementRules::compareLinked()
{
    for (const std::vector<std::pair<const Compared*, const Compared*>>& shard : linked_) {
        for (const auto& [opening, closed] : shard)
            compare(*opening, *closed);
    }
}

template <typename Message>
void StatementRules::error(qsizetype line, const char* rule, Message&& message)
{
    add(line, Severity::Error, rule, std::forward<Message>(message));
}

// A statement of a ZIP file's member names it: the lines are the member's.
template <typename Message>
void StatementRules::add(qsizetype line, Severity severity, const char* rule, Message&& message)
{
    if (member_.empty())
        problems_.add(line, severity, rule, std::forward<Message>(message));
    else
        problems_.add(line, severity, rule, [&] { return q(member_) + QStringLiteral(": ") + message(); });
}

void StatementRules::missingFields(const Statement& statement)
{
    const auto require = [&](bool present, const char* mt940, const char* xml, qsizetype line) {
        if (!present)
            error(line, "missing-field", [&] { return Texts::tr("statement has no %1").arg(Texts::tr(camt_ ? xml : mt940)); });
    };
    // A missing closing balance is named where it should stand, at the statement's end.
    const qsizetype end = statement.endLine > 0 ? statement.endLine : statement.line;
    require(statement.reference.present(), QT_TRANSLATE_NOOP("kbc::statements", ":20: reference"), "Id", statement.line);
    require(statement.account.present(), QT_TRANSLATE_NOOP("kbc::statements", ":25: account"), QT_TRANSLATE_NOOP("kbc::statements", "account (Acct/Id)"), statement.line);
    // camt leaves the numbers out where MT940 must have one.
    if (camt_ && !statement.number.present()) {
        add(statement.line, Severity::Warning, "missing-field",
                      [] { return Texts::tr("statement has neither LglSeqNb nor ElctrncSeqNb: it has no number"); });
    } else
        require(statement.number.present(), QT_TRANSLATE_NOOP("kbc::statements", ":28C: statement number"), "", statement.line);
    // An interim report has no balances of its own.
    if (!statement.interim()) {
        require(statement.opening.present(), QT_TRANSLATE_NOOP("kbc::statements", ":60F: opening balance"), QT_TRANSLATE_NOOP("kbc::statements", "opening balance (Bal OPBD or PRCD)"), statement.line);
        require(statement.closing.present(), QT_TRANSLATE_NOOP("kbc::statements", ":62F: closing balance"), QT_TRANSLATE_NOOP("kbc::statements", "closing balance (Bal CLBD)"), end);
    }
}

// Everything in the currency of the opening balance (of the :34F: floor limit in an
// interim report without one); a :61: names only the last letter of its currency
// (the funds code).
void StatementRules::currencies(const Statement& statement)
{
    std::string_view currency = statement.opening.currency;
    const char* currencyOf = QT_TRANSLATE_NOOP("kbc::statements", "the opening balance");
    const std::string_view limit = statement.floorLimit.value.substr(0, 3);
    if (currency.empty() && isCurrency(limit)) {
        currency = limit;
        currencyOf = QT_TRANSLATE_NOOP("kbc::statements", "the :34F: floor limit");
    }
    if (currency.empty())
        return;
    const auto same = [&](qsizetype line, std::string_view other, const char* what) {
        if (!other.empty() && other != currency) {
            error(line, "other-currency", [&] {
                return Texts::tr("%1 is in %2, %3 in %4").arg(Texts::tr(what), q(other), Texts::tr(currencyOf), q(currency));
            });
        }
    };
    same(statement.closing.line, statement.closing.currency, QT_TRANSLATE_NOOP("kbc::statements", "closing balance"));
    same(statement.available.line, statement.available.currency, QT_TRANSLATE_NOOP("kbc::statements", "available balance"));
    for (const Balance& balance : statement.forward)
        same(balance.line, balance.currency, QT_TRANSLATE_NOOP("kbc::statements", "forward balance"));
    same(statement.debits.line, statement.debits.currency, QT_TRANSLATE_NOOP("kbc::statements", ":90D: debit entries"));
    same(statement.credits.line, statement.credits.currency, QT_TRANSLATE_NOOP("kbc::statements", ":90C: credit entries"));
    for (const Transaction& entry : statement.transactions) {
        same(entry.line, entry.currency, "entry");
        if (!entry.faulty && !entry.fundsCode.empty() && entry.fundsCode[0] != currency[2]) {
            error(entry.line, "other-currency", [&] {
                return Texts::tr("statement line funds code %1 is not the last letter of %2's currency %3")
                    .arg(q(entry.fundsCode), Texts::tr(currencyOf), q(currency));
            });
        }
    }
}

void StatementRules::balances(const Statement& statement)
{
    const std::optional<Amount>& opening = statement.opening.amount;
    const std::optional<Amount>& closing = statement.closing.amount;
    // Pending entries and those for information only are not in the booked balances.
    const auto booked = [](const Transaction& entry) { return entry.status == EntryStatus::Booked; };
    const EntryTotal total = totalOf(statement.transactions, EntrySide::All, booked);
    // An amount without its form (or a balance without its currency) has been named;
    // a sum of it would be a guess.
    bool known = opening && closing && !statement.opening.faulty && !statement.closing.faulty && !total.incomplete;
    if (known && total.tooLarge > 0) {
        tooLarge(total.tooLarge);
        known = false;
    }
    const Amount entries = total.sum;
    const std::optional<Amount> expected = known ? addAmounts(*opening, entries) : std::nullopt;
    if (known && !expected)
        tooLarge(statement.closing.line);
    if (!expected) {
        balancesAddUp_ = false;
        return;
    }
    if (sameValue(*expected, *closing))
        return;
    balancesAddUp_ = false;
    // Every figure with as many decimals as the most precise of them.
    const int decimals = std::max({opening->decimals, entries.decimals, closing->decimals});
    const std::optional<Amount> difference = addAmounts(*closing, Amount{-expected->units, expected->decimals});
    error(statement.closing.line, "balance", [&] {
        const auto shown = [this, decimals](Amount amount) { return written(withDecimals(amount, decimals).value_or(amount)); };
        return Texts::tr("balances do not add up: opening %1 + entries %2 = %3, closing says %4 (difference %5)")
            .arg(shown(*opening), shown(entries), shown(*expected), shown(*closing),
                 shown(magnitude(difference.value_or(Amount{}))));
    });
}

void StatementRules::tooLarge(qsizetype line)
{
    error(line, "balance", [] { return Texts::tr("the amounts are too large to add up exactly"); });
}

// An interim report's :90D: and :90C: give the number and the sum of its debit and
// credit entries.
void StatementRules::interimSums(const Statement& statement)
{
    struct Side {
        const EntrySum& stated;
        const char* what;
        bool debit;
    };
    const Side debits{statement.debits, camt_ ? "TxsSummry/TtlDbtNtries" : QT_TRANSLATE_NOOP("kbc::statements", ":90D: debit entries"), true};
    const Side credits{statement.credits, camt_ ? "TxsSummry/TtlCdtNtries" : QT_TRANSLATE_NOOP("kbc::statements", ":90C: credit entries"), false};
    for (const Side& side : {debits, credits}) {
        if (side.stated.line == 0)
            continue;
        const EntryTotal total = totalOf(statement.transactions, side.debit ? EntrySide::Debits : EntrySide::Credits);
        if (total.tooLarge > 0) {
            tooLarge(side.stated.line);
            return;
        }
        const qint64 count = total.count;
        const Amount sum = total.sum;
        if (side.stated.count && *side.stated.count != count) {
            balancesAddUp_ = false;
            error(side.stated.line, "balance", [&] {
                return Texts::tr("%1 says %2, the report has %3")
                    .arg(Texts::tr(side.what), countedText(*side.stated.count, Counted::Entry), countText(count));
            });
        }
        if (side.stated.amount && !sameValue(*side.stated.amount, sum)) {
            balancesAddUp_ = false;
            error(side.stated.line, "balance", [&] {
                return Texts::tr("%1 says %2, the entries add up to %3")
                    .arg(Texts::tr(side.what), written(*side.stated.amount), written(sum));
            });
        }
    }
}

// The next statement of an account in a currency opens with the closing balance of
// the one before (an account may hold several currencies, each with its statements).
// The first statement of an account in this piece of the text is left for
// continueAfter, which knows the pieces before.
void StatementRules::continuity(const Statement& statement)
{
    if (!statement.account.present())
        return;
    // A reader that reuses its statement (camt), or that had to join a value of it
    // (MT940 wrapped after a colon), leaves those views valid only while it is
    // visited: what is kept for the next one is kept here.
    const bool reused = !statement.message.empty() || !statement.owned.empty();
    Balance opening = statement.opening;
    Balance closing = statement.closing;
    if (reused) {
        for (Balance* balance : {&opening, &closing}) {
            balance->currency = kept(balance->currency);
            balance->mark = kept(balance->mark);
        }
    }
    const std::string_view currency = opening.currency.empty() ? closing.currency : opening.currency;
    const AccountKey account{reused ? kept(statement.account.value) : statement.account.value, currency};
    const std::size_t hash = accountHash(account);
    const auto [previous, first] = lastClosing_.findOrAdd(hash, account);
    if (first)
        firstOpenings_.push_back({hash, account, comparedOf(opening)});
    else
        compare(comparedOf(statement.opening), previous->value);
    previous->value = comparedOf(closing);
}

// One copy of each account and currency, however many statements name it.
std::string_view StatementRules::kept(std::string_view text)
{
    return *keptTexts_.emplace(text).first;
}

void StatementRules::compare(const Compared& opening, const Compared& closed)
{
    if (!opening.usable || !closed.usable || sameValue(opening.amount, closed.amount))
        return;
    add(opening.line, Severity::Warning, "continuity", [&] {
        return Texts::tr("opening balance %1 %2 is not the closing balance %3 %4 of the account's statement before (line %5)")
            .arg(q(opening.currency), written(opening.amount), q(closed.currency), written(closed.amount))
            .arg(closed.line);
    });
}

// An amount as the statement checked writes it, so that a message can be compared with
// its line: "3236,28" in MT940, "3236.28" in camt.
QString StatementRules::written(Amount amount) const
{
    return camt_ ? plainText(amount) : messageText(amount);
}

} // namespace kbc::statements::checking
