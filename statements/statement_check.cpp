#include "statements/statement_check.h"

#include "statements/problem_list.h"
#include "statements/statement_figures.h"

#include "transforms/line_rules.h"
#include "transforms/number_text.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

namespace kbc::statements {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};

// What a whole statement must hold and how its figures must agree; the reader has
// already reported what does not have its form.
class StatementRules {
public:
    explicit StatementRules(ProblemList& problems) : problems_(problems) {}

    void check(const Statement& statement)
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

    qsizetype entries() const { return entries_; }
    bool balancesAddUp() const { return balancesAddUp_; }

    // The first statement of an account in a piece follows the last one of that account
    // in the nearest piece before that has one. The accounts are split in shards by their
    // hash, each shard linked on a thread of its own through all the pieces in order:
    // the work grows with the accounts, not with the pieces times the accounts.
    // sortByShard() first lists this piece's first openings and last closings by shard.
    void sortByShard(std::size_t shards)
    {
        const auto bucket = [shards](const AccountKey& account) { return AccountHash{}(account) % shards; };
        openings_.assign(shards, {});
        closings_.assign(shards, {});
        linked_.assign(shards, {});
        for (const std::pair<AccountKey, Compared>& entry : firstOpenings_)
            openings_[bucket(entry.first)].push_back(&entry);
        for (const auto& entry : lastClosing_)
            closings_[bucket(entry.first)].push_back(&entry);
    }

    static void linkShard(std::span<StatementRules* const> pieces, std::size_t shard)
    {
        std::unordered_map<AccountKey, const Compared*, AccountHash> last;
        for (StatementRules* piece : pieces) {
            for (const std::pair<AccountKey, Compared>* opening : piece->openings_[shard]) {
                if (const auto before = last.find(opening->first); before != last.end())
                    piece->linked_[shard].push_back({&opening->second, before->second});
            }
            for (const std::pair<const AccountKey, Compared>* closing : piece->closings_[shard])
                last[closing->first] = &closing->second;
        }
    }

    // The comparisons linkShard() found for this piece.
    void compareLinked()
    {
        for (const std::vector<std::pair<const Compared*, const Compared*>>& shard : linked_) {
            for (const auto& [opening, closed] : shard)
                compare(*opening, *closed);
        }
    }

private:
    // Of a balance, what the continuity compares: one is held for each account, and in a
    // text with another account on every statement these are most of what the check holds.
    struct Compared {
        qsizetype line = 0;
        std::string_view currency;
        Amount amount;
        bool usable = false; // an amount, read with its currency
    };
    static Compared comparedOf(const Balance& balance)
    {
        return {balance.line, balance.currency, balance.amount.value_or(Amount{}), balance.amount && !balance.faulty};
    }

    template <typename Message>
    void error(qsizetype line, const char* rule, Message&& message)
    {
        add(line, Severity::Error, rule, std::forward<Message>(message));
    }

    // A statement of a ZIP file's member names it: the lines are the member's.
    template <typename Message>
    void add(qsizetype line, Severity severity, const char* rule, Message&& message)
    {
        if (member_.empty())
            problems_.add(line, severity, rule, std::forward<Message>(message));
        else
            problems_.add(line, severity, rule, [&] { return q(member_) + QStringLiteral(": ") + message(); });
    }

    void missingFields(const Statement& statement)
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
    void currencies(const Statement& statement)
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

    void balances(const Statement& statement)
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

    void tooLarge(qsizetype line)
    {
        error(line, "balance", [] { return Texts::tr("the amounts are too large to add up exactly"); });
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
    void continuity(const Statement& statement)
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
        const auto [previous, first] = lastClosing_.try_emplace(account);
        if (first)
            firstOpenings_.push_back({account, comparedOf(opening)});
        else
            compare(comparedOf(statement.opening), previous->second);
        previous->second = comparedOf(closing);
    }

    // One copy of each account and currency, however many statements name it.
    std::string_view kept(std::string_view text)
    {
        return *keptTexts_.emplace(text).first;
    }

    void compare(const Compared& opening, const Compared& closed)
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
    QString written(Amount amount) const { return camt_ ? plainText(amount) : messageText(amount); }

    ProblemList& problems_;
    std::string_view member_; // of the statement checked
    bool camt_ = false;       // the statement checked is camt
    qsizetype entries_ = 0;
    bool balancesAddUp_ = true;
    struct AccountKey {
        std::string_view account;
        std::string_view currency;
        bool operator==(const AccountKey&) const = default;
    };
    struct AccountHash {
        std::size_t operator()(const AccountKey& key) const
        {
            // A currency is three letters: their bytes are hash enough.
            std::size_t currency = 0;
            for (const char c : key.currency)
                currency = currency << 8 | static_cast<unsigned char>(c);
            return std::hash<std::string_view>{}(key.account) ^ currency;
        }
    };
    std::unordered_map<AccountKey, Compared, AccountHash> lastClosing_; // by account and currency
    std::set<std::string, std::less<>> keptTexts_;
    std::vector<std::pair<AccountKey, Compared>> firstOpenings_;
    // By shard, for the continuity across pieces.
    std::vector<std::vector<const std::pair<AccountKey, Compared>*>> openings_;
    std::vector<std::vector<const std::pair<const AccountKey, Compared>*>> closings_;
    std::vector<std::vector<std::pair<const Compared*, const Compared*>>> linked_;
};

// Pieces of about equal size, each but the first starting at a :20: line, which always
// starts a statement: what the reader finds does not depend on where they are cut.
std::vector<std::string_view> piecesOf(std::string_view text, ReadSettings settings)
{
    const qsizetype count =
        std::clamp<qsizetype>(qsizetype(text.size()) / std::max<qsizetype>(settings.smallestPiece, 1), 1, std::max(settings.mostPieces, 1));
    const std::size_t size = text.size() / std::size_t(count);
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (qsizetype i = 1; i < count; ++i) {
        const std::size_t lf = text.find("\n:20:", std::max(from, std::size_t(i) * size));
        if (lf == std::string_view::npos)
            break;
        pieces.push_back(text.substr(from, lf + 1 - from));
        from = lf + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// work(i) for every i below `count`, on up to `threads` threads (this one among them),
// each taking the next i in turn, so that the pieces are read about in order. The
// first failure (out of memory) stops the others taking more, and goes to the caller.
template <typename Work>
void forEachPiece(std::size_t count, std::size_t threads, const Work& work)
{
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto run = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::future<void>> others;
    for (std::size_t t = 1; t < std::min(threads, count); ++t)
        others.push_back(std::async(std::launch::async, run));
    run();
    for (std::future<void>& other : others)
        other.get();
    if (failure)
        std::rethrow_exception(failure);
}

// One piece read and checked on its own.
struct PieceCheck {
    explicit PieceCheck(std::size_t maxProblems) : problems(maxProblems), rules(problems) {}
    ProblemList problems;
    StatementRules rules;
    PieceRead read;
};

// The summary of a check once every statement has been read.
CheckSummary summarise(ProblemList& problems, qsizetype statements, qsizetype entries, bool balancesAddUp)
{
    if (statements == 0)
        problems.add(1, Severity::Error, "no-statement", [] { return Texts::tr("the text holds no statement"); });
    CheckSummary summary;
    summary.statements = statements;
    summary.entries = entries;
    summary.balancesAddUp = balancesAddUp && statements > 0;
    summary.errors = problems.errors();
    summary.warnings = problems.warnings();
    summary.problems = problems.take();
    return summary;
}

} // namespace

CheckSummary checkStatements(const StatementReading& read, std::size_t maxProblems, const StatementVisitor& visit)
{
    ProblemList problems(maxProblems);
    StatementRules rules(problems);
    qsizetype statements = 0;
    read(problems, [&](const Statement& statement) {
        ++statements;
        rules.check(statement);
        if (visit)
            visit(statement);
    });
    return summarise(problems, statements, rules.entries(), rules.balancesAddUp());
}

CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems)
{
    return checkStatementText(utf8, maxProblems, {});
}

CheckSummary checkStatementText(QByteArrayView utf8, std::size_t maxProblems, const PieceVisitors& visitorFor,
                                ReadSettings settings)
{
    const std::vector<std::string_view> pieces = piecesOf(std::string_view(utf8.data(), std::size_t(utf8.size())), settings);
    const std::size_t threads = std::size_t(std::max(QThread::idealThreadCount(), 1));
    std::vector<StatementVisitor> visitors;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        visitors.push_back(visitorFor ? visitorFor(i, pieces[i]) : StatementVisitor());
    std::vector<std::unique_ptr<PieceCheck>> checks;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        checks.push_back(std::make_unique<PieceCheck>(maxProblems));

    // The first line number of each piece, from the line ends of the pieces before.
    std::vector<qsizetype> firstLines(pieces.size() + 1, 1);
    forEachPiece(pieces.size() - 1, threads, [&](std::size_t i) {
        const rules::LineEndCount ends = rules::countLineEnds(pieces[i]);
        firstLines[i + 1] = qsizetype(ends.crLf + ends.bareLf);
    });
    std::partial_sum(firstLines.begin(), firstLines.end(), firstLines.begin());

    // Problems are kept in line order, and every piece's lines follow those of the
    // pieces before: once the pieces read so far from the first on keep as many as the
    // limit, the next pieces only count theirs, and make no messages.
    std::mutex readMutex;
    std::vector<std::size_t> keptWhenRead(pieces.size(), 0);
    std::vector<bool> read(pieces.size(), false);
    std::size_t readFromFirst = 0;
    std::atomic<std::size_t> keptFromFirst{0};
    PieceCounts counted(pieces.size());
    forEachPiece(pieces.size(), threads, [&](std::size_t i) {
        PieceCheck& check = *checks[i];
        check.problems.sharePieces(&counted, i);
        if (keptFromFirst >= maxProblems)
            check.problems.keepNone();
        const StatementVisitor& visit = visitors[i];
        try {
            check.read = readStatements({pieces[i], firstLines[i], i + 1 == pieces.size()}, check.problems,
                                        [&](const Statement& statement) {
                                            check.rules.check(statement);
                                            if (visit)
                                                visit(statement);
                                        });
        } catch (...) {
            visitorFor.done(i, false);
            throw;
        }
        check.problems.cut();
        {
            const std::lock_guard lock(readMutex);
            keptWhenRead[i] = check.problems.kept();
            read[i] = true;
            std::size_t kept = keptFromFirst;
            for (; readFromFirst < pieces.size() && read[readFromFirst]; ++readFromFirst)
                kept += keptWhenRead[readFromFirst];
            keptFromFirst = kept;
        }
        visitorFor.done(i, true);
    });

    std::vector<StatementRules*> rules;
    for (const std::unique_ptr<PieceCheck>& check : checks)
        rules.push_back(&check->rules);
    const std::size_t shards = pieces.size() > 1 ? 4 * threads : 0;
    if (shards > 0) {
        forEachPiece(pieces.size(), threads, [&](std::size_t i) { rules[i]->sortByShard(shards); });
        forEachPiece(shards, threads, [&](std::size_t shard) { StatementRules::linkShard(rules, shard); });
    }
    forEachPiece(pieces.size(), threads, [&](std::size_t i) {
        if (shards > 0)
            checks[i]->rules.compareLinked();
        checks[i]->problems.cut();
    });
    // A piece keeps only what the pieces before leave of the limit, and drops the rest
    // on its own thread.
    std::vector<std::size_t> keptBefore(pieces.size() + 1, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        keptBefore[i + 1] = std::min(keptBefore[i] + checks[i]->problems.kept(), maxProblems);
    forEachPiece(pieces.size(), threads, [&](std::size_t i) { checks[i]->problems.keepFirst(maxProblems - keptBefore[i]); });

    ProblemList problems(maxProblems);
    CheckSummary summary;
    summary.balancesAddUp = true;
    qsizetype bareLfs = 0;
    qsizetype firstBareLfLine = 0;
    for (const std::unique_ptr<PieceCheck>& check : checks) {
        problems.absorb(check->problems);
        summary.statements += check->read.statements;
        summary.entries += check->rules.entries();
        summary.balancesAddUp = summary.balancesAddUp && check->rules.balancesAddUp();
        if (bareLfs == 0)
            firstBareLfLine = check->read.firstBareLfLine;
        bareLfs += check->read.bareLfs;
    }
    if (bareLfs > 0) {
        problems.add(firstBareLfLine, Severity::Warning, "line-ends", [bareLfs] {
            return bareLfs == 1 ? Texts::tr("1 line ends in a bare LF instead of CR LF: \"Format text\" fixes it")
                                : Texts::tr("%1 lines end in a bare LF instead of CR LF: \"Format text\" fixes them")
                                      .arg(countText(bareLfs));
        });
    }
    return summarise(problems, summary.statements, summary.entries, summary.balancesAddUp);
}

} // namespace kbc::statements
