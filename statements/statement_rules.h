#pragma once

// The check's rules: what a whole statement must hold and how its figures must agree.
// The reader has already reported what does not have its form; the check of a text in
// pieces (statement_check_pieces.cpp) runs one set of rules a piece and links the
// pieces' accounts after.

#include "statements/account_table.h"
#include "statements/problem_list.h"
#include "statements/statement.h"
#include "statements/statement_check.h"

#include <QString>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kbc::statements::checking {

class StatementRules {
public:
    explicit StatementRules(ProblemList& problems) : problems_(problems) {}

    void check(const Statement& statement);

    qsizetype entries() const { return entries_; }
    bool balancesAddUp() const { return balancesAddUp_; }

    // The first statement of an account in a piece follows the last one of that account
    // in the nearest piece before that has one. The accounts are split in shards by their
    // hash, each shard linked on a thread of its own through all the pieces in order:
    // the work grows with the accounts, not with the pieces times the accounts.
    // sortByShard() first lists this piece's first openings and last closings by shard.
    void sortByShard(std::size_t shards);

    static void linkShard(std::span<StatementRules* const> pieces, std::size_t shard);

    // The comparisons linkShard() found for this piece.
    void compareLinked();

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
    void error(qsizetype line, const char* rule, Message&& message);
    template <typename Message>
    void add(qsizetype line, Severity severity, const char* rule, Message&& message);
    void missingFields(const Statement& statement);
    void currencies(const Statement& statement);
    void balances(const Statement& statement);
    void tooLarge(qsizetype line);
    void interimSums(const Statement& statement);
    void continuity(const Statement& statement);
    std::string_view kept(std::string_view text);
    void compare(const Compared& opening, const Compared& closed);
    QString written(Amount amount) const;

    ProblemList& problems_;
    std::string_view member_; // of the statement checked
    bool camt_ = false;       // the statement checked is camt
    qsizetype entries_ = 0;
    bool balancesAddUp_ = true;
    // The last closing of each account, by account and currency, in this piece.
    AccountTable<Compared> lastClosing_;
    std::set<std::string, std::less<>> keptTexts_;
    std::vector<AccountTable<Compared>::Entry> firstOpenings_;
    // By shard, for the continuity across pieces.
    using Listed = EntryIndex<Compared>::Listed;
    std::vector<std::vector<Listed>> openings_;
    std::vector<std::vector<Listed>> closings_;
    std::vector<std::vector<std::pair<const Compared*, const Compared*>>> linked_;
};

} // namespace kbc::statements::checking
