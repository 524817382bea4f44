#include "statements/statement_check.h"

#include "statements/problem_list.h"

#include <unordered_map>

namespace kbc::statements {
namespace {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// What a whole statement must hold and how its figures must agree; the reader has
// already reported what does not have its form.
class StatementRules {
public:
    explicit StatementRules(ProblemList& problems) : problems_(problems) {}

    void check(const Statement& statement)
    {
        entries_ += qsizetype(statement.transactions.size());
        missingFields(statement);
        currencies(statement);
        if (statement.interim() && !statement.opening.present() && !statement.closing.present())
            interimSums(statement);
        else
            balances(statement);
        continuity(statement);
    }

    qsizetype entries() const { return entries_; }
    bool balancesAddUp() const { return balancesAddUp_; }

private:
    template <typename Message>
    void error(qsizetype line, const char* rule, Message&& message)
    {
        problems_.add(line, Severity::Error, rule, std::forward<Message>(message));
    }

    void missingFields(const Statement& statement)
    {
        const auto require = [&](bool present, const char* what) {
            if (!present)
                error(statement.line, "missing-field", [what] { return QStringLiteral("statement has no %1").arg(QLatin1String(what)); });
        };
        require(statement.reference.present(), ":20: reference");
        require(statement.account.present(), ":25: account");
        require(statement.number.present(), ":28C: statement number");
        // An interim report has no balances of its own.
        if (!statement.interim()) {
            require(statement.opening.present(), ":60F: opening balance");
            require(statement.closing.present(), ":62F: closing balance");
        }
    }

    // Everything in the currency of the opening balance; a :61: names only the last
    // letter of its currency (the funds code).
    void currencies(const Statement& statement)
    {
        const std::string_view currency = statement.opening.currency;
        if (currency.empty())
            return;
        const auto same = [&](qsizetype line, std::string_view other, const char* what) {
            if (!other.empty() && other != currency) {
                error(line, "other-currency", [&] {
                    return QStringLiteral("%1 is in %2, the opening balance in %3").arg(QLatin1String(what), q(other), q(currency));
                });
            }
        };
        same(statement.closing.line, statement.closing.currency, "closing balance");
        same(statement.available.line, statement.available.currency, "available balance");
        for (const Balance& balance : statement.forward)
            same(balance.line, balance.currency, "forward balance");
        same(statement.debits.line, statement.debits.currency, ":90D: debit entries");
        same(statement.credits.line, statement.credits.currency, ":90C: credit entries");
        for (const Transaction& entry : statement.transactions) {
            if (!entry.fundsCode.empty() && entry.fundsCode[0] != currency[2]) {
                error(entry.line, "other-currency", [&] {
                    return QStringLiteral("statement line funds code %1 is not the last letter of the opening balance's currency %2")
                        .arg(q(entry.fundsCode), q(currency));
                });
            }
        }
    }

    void balances(const Statement& statement)
    {
        const std::optional<Amount>& opening = statement.opening.amount;
        const std::optional<Amount>& closing = statement.closing.amount;
        Amount entries;
        bool known = opening && closing;
        for (const Transaction& entry : statement.transactions) {
            if (!known)
                break;
            const std::optional<Amount> sum = entry.amount ? addAmounts(entries, *entry.amount) : std::nullopt;
            known = sum.has_value();
            if (entry.amount && !sum)
                tooLarge(entry.line);
            entries = sum.value_or(entries);
        }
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
            const auto shown = [decimals](Amount amount) { return groupedText(withDecimals(amount, decimals).value_or(amount)); };
            return QStringLiteral("balances do not add up: opening %1 + entries %2 = %3, closing says %4 (difference %5)")
                .arg(shown(*opening), shown(entries), shown(*expected), shown(*closing),
                     shown(magnitude(difference.value_or(Amount{}))));
        });
    }

    void tooLarge(qsizetype line)
    {
        error(line, "balance", [] { return QStringLiteral("the amounts are too large to add up exactly"); });
    }

    // An interim report's :90D: and :90C: give the number and the sum of its debit and
    // credit entries.
    void interimSums(const Statement& statement)
    {
        struct Side {
            const EntrySum& stated;
            const char* what;
            bool debit;
        };
        for (const Side& side : {Side{statement.debits, ":90D: debit entries", true}, Side{statement.credits, ":90C: credit entries", false}}) {
            if (side.stated.line == 0)
                continue;
            qint64 count = 0;
            Amount sum;
            for (const Transaction& entry : statement.transactions) {
                if (entry.amount && (entry.amount->units < 0) == side.debit) {
                    ++count;
                    sum = addAmounts(sum, magnitude(*entry.amount)).value_or(sum);
                }
            }
            if (side.stated.count && *side.stated.count != count) {
                balancesAddUp_ = false;
                error(side.stated.line, "balance", [&] {
                    return QStringLiteral("%1 says %2 entries, the report has %3").arg(QLatin1String(side.what)).arg(*side.stated.count).arg(count);
                });
            }
            if (side.stated.amount && !sameValue(*side.stated.amount, sum)) {
                balancesAddUp_ = false;
                error(side.stated.line, "balance", [&] {
                    return QStringLiteral("%1 says %2, the entries add up to %3")
                        .arg(QLatin1String(side.what), groupedText(*side.stated.amount), groupedText(sum));
                });
            }
        }
    }

    // The next statement of an account opens with the closing balance of the one before.
    void continuity(const Statement& statement)
    {
        if (!statement.account.present())
            return;
        const Balance& opening = statement.opening;
        const auto previous = lastClosing_.find(statement.account.value);
        if (previous != lastClosing_.end() && opening.amount
            && (!sameValue(*opening.amount, previous->second.amount) || opening.currency != previous->second.currency)) {
            const Closed& closed = previous->second;
            problems_.add(opening.line, Severity::Warning, "continuity", [&] {
                return QStringLiteral("opening balance %1 %2 is not the closing balance %3 %4 of the account's statement before (line %5)")
                    .arg(q(opening.currency), groupedText(*opening.amount), q(closed.currency), groupedText(closed.amount))
                    .arg(closed.line);
            });
        }
        if (statement.closing.amount)
            lastClosing_[statement.account.value] = {*statement.closing.amount, statement.closing.currency, statement.closing.line};
    }

    struct Closed {
        Amount amount;
        std::string_view currency;
        qsizetype line = 0;
    };

    ProblemList& problems_;
    qsizetype entries_ = 0;
    bool balancesAddUp_ = true;
    std::unordered_map<std::string_view, Closed> lastClosing_; // by account
};

} // namespace

CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems)
{
    return checkStatementText(utf8, maxProblems, {});
}

CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems, const StatementVisitor& visit)
{
    ProblemList problems(maxProblems);
    StatementRules rules(problems);
    CheckSummary summary;
    summary.statements = readStatements(std::string_view(utf8.data(), std::size_t(utf8.size())), problems,
                                        [&](const Statement& statement) {
                                            rules.check(statement);
                                            if (visit)
                                                visit(statement);
                                        });
    if (summary.statements == 0)
        problems.add(1, Severity::Error, "no-statement", [] { return QStringLiteral("the text holds no statement"); });
    summary.entries = rules.entries();
    summary.balancesAddUp = summary.statements > 0 && rules.balancesAddUp();
    summary.errors = problems.errors();
    summary.warnings = problems.warnings();
    summary.problems = problems.take();
    return summary;
}

} // namespace kbc::statements
