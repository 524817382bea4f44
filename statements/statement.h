#pragma once

// A statement as the reader finds it in its text. Every value is a view into that
// text and every field carries its 1-based line, so that reading a 100 MB file copies
// none of its fields and the check can point at the line to fix. A field that is
// absent has line 0; a value that does not have its form is empty (std::nullopt),
// and the check says why.

#include "statements/amount.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kbc::statements {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Date&) const = default;
};

struct Field {
    qsizetype line = 0;
    std::string_view value;
    bool present() const { return line > 0; }
};

// Lines of free text (":86:" information, ":61:" supplementary details), kept as
// views in the statement's line pool; they are joined with LF where they are written.
struct TextLines {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct Balance {
    qsizetype line = 0;
    bool final = true;     // F, or M for an intermediate balance
    std::string_view mark; // "C" or "D" as written
    std::optional<Date> date;
    std::string_view currency;
    std::optional<Amount> amount; // signed: negative for D
    // Its amount was read without a currency: the reader has said so; the amount is
    // exported but not added up.
    bool faulty = false;
    bool present() const { return line > 0; }
};

// Texts a reader had to make rather than find in its input (an XML value with its
// entities resolved, say) are kept here, in blocks that never move, so that a view of
// one stays valid as long as the statement. A copy of a statement shares the blocks
// (its views stay valid) and writes its own texts into new ones. The MT940 reader has
// no use for it.
class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena& other) : blocks_(other.blocks_), large_(other.large_), kept_(other.kept_) {}
    TextArena& operator=(const TextArena& other)
    {
        blocks_ = other.blocks_;
        large_ = other.large_;
        kept_ = other.kept_;
        current_ = kNone;
        used_ = kBlockSize;
        skipShared();
        return *this;
    }
    TextArena(TextArena&&) = default;
    TextArena& operator=(TextArena&&) = default;

    std::string_view keep(std::string_view text)
    {
        if (text.empty())
            return {};
        ++kept_;
        if (text.size() > kBlockSize / 4) {
            large_.emplace_back(new char[text.size()]);
            return copyInto(large_.back().get(), text);
        }
        if (used_ + text.size() > kBlockSize) {
            ++current_;
            skipShared();
            if (current_ >= blocks_.size()) {
                blocks_.emplace_back(new char[kBlockSize]);
                current_ = blocks_.size() - 1;
            }
            used_ = 0;
        }
        std::string_view kept = copyInto(blocks_[current_].get() + used_, text);
        used_ += text.size();
        return kept;
    }

    // True until a text is kept: the statement's values are all views into its input.
    bool empty() const { return kept_ == 0; }

    // Forgets every kept text; blocks no copy holds are used again.
    void clear()
    {
        std::erase_if(blocks_, [](const std::shared_ptr<char[]>& block) { return block.use_count() > 1; });
        large_.clear();
        kept_ = 0;
        current_ = kNone;
        used_ = kBlockSize;
    }

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static std::string_view copyInto(char* to, std::string_view text)
    {
        std::copy(text.begin(), text.end(), to);
        return {to, text.size()};
    }
    // A block a copy shares is never written again.
    void skipShared()
    {
        while (current_ < blocks_.size() && blocks_[current_].use_count() > 1)
            ++current_;
    }
    std::vector<std::shared_ptr<char[]>> blocks_;
    std::vector<std::shared_ptr<char[]>> large_; // a text of its own, too long for a block
    std::size_t kept_ = 0;
    std::size_t current_ = kNone;
    std::size_t used_ = kBlockSize;
};

// Booked entries are all that MT940 holds; camt reports also give pending ones and
// entries for information only.
enum class EntryStatus { Booked, Pending, Information };

// A bank transaction code as camt gives it: the ISO domain, family and sub-family
// ("PMNT", "RCDT", "ESCT") and the bank's proprietary code with its issuer
// ("NTRF+166+9310+997", "DK").
struct TransactionCode {
    std::string_view domain;
    std::string_view family;
    std::string_view subFamily;
    std::string_view proprietary;
    std::string_view issuer;
    bool empty() const { return domain.empty() && family.empty() && subFamily.empty() && proprietary.empty(); }
};

struct Party {
    std::string_view name;
    std::string_view iban;
    std::string_view otherAccount; // an account id that is not an IBAN
    std::string_view bic;
    bool empty() const { return name.empty() && iban.empty() && otherAccount.empty() && bic.empty(); }
};

// One transaction of an entry (camt's TxDtls); a batch entry has several.
struct TransactionDetails {
    qsizetype line = 0;
    std::optional<Amount> amount; // signed as its entry; nothing where the entry's own is meant
    std::string_view currency;
    std::string_view endToEndId;
    std::string_view instructionId;
    std::string_view mandateId;
    std::string_view creditorId;
    std::string_view accountServicerReference;
    TransactionCode code;
    Party debtor;
    Party creditor;
    Party ultimateDebtor;
    Party ultimateCreditor;
    TextLines remittance;               // unstructured remittance information, one line each
    std::string_view creditorReference; // structured creditor reference (RF...)
    std::string_view purpose;           // purpose code (Purp/Cd)
    std::string_view additionalInfo;    // AddtlTxInf
    std::string_view returnReason;      // RtrInf/Rsn/Cd
};

struct DetailsRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct Transaction {
    qsizetype line = 0;
    EntryStatus status = EntryStatus::Booked;
    std::optional<Date> valueDate;
    std::optional<Date> entryDate;
    std::string_view mark;      // "C", "D", "RC" or "RD"
    std::string_view fundsCode; // one letter, or empty
    std::optional<Amount> amount; // signed: D and RC negative, C and RD positive
    std::string_view type;      // "N192", "NTRF"
    std::string_view customerReference;
    std::string_view bankReference;
    TextLines supplementaryDetails;
    TextLines information;
    // What camt adds; empty for MT940.
    std::string_view currency; // the entry's own; MT940 has only the balances'
    TransactionCode code;
    std::string_view additionalInfo; // AddtlNtryInf
    DetailsRange details;            // in the statement's detailsPool
    // Its mark or amount has no valid form: the reader has said so, and the check
    // adds nothing about it (the amount, where plainly meant, is still exported).
    bool faulty = false;
};

// The summary lines of an interim report (":90D:", ":90C:").
struct EntrySum {
    qsizetype line = 0;
    std::optional<qint64> count;
    std::string_view currency;
    std::optional<Amount> amount;
};

struct Statement {
    qsizetype line = 0; // the first line of its first field
    qsizetype endLine = 0; // the line after its last (its trailer, or the next statement), 0 where unknown
    Field reference;
    Field relatedReference;
    Field account;
    Field number;               // the statement number of :28C: / :28:
    std::string_view sequence;  // after its "/", or empty
    Balance opening;
    Balance closing;
    Balance available;
    std::vector<Balance> forward;
    std::vector<Transaction> transactions;
    TextLines information; // :86: after the closing balance, or before any :61:
    // Interim report (MT942) fields.
    Field dateTime;   // :13D:
    Field floorLimit; // :34F:
    EntrySum debits;  // :90D:
    EntrySum credits; // :90C:
    std::vector<std::string_view> linePool;
    std::vector<TransactionDetails> detailsPool;
    TextArena owned; // texts of values not found as they are in the input
    // What camt adds; empty for MT940.
    std::string_view message;  // "camt.053.001.08": read from that ISO 20022 message
    bool report = false;       // a camt.052 account report, interim as an MT942 is
    Field createdAt;           // CreDtTm, as written
    Field electronicSequence;  // ElctrncSeqNb
    Field legalSequence;       // LglSeqNb
    Field page;                // StmtPgntn / RptPgntn PgNb
    std::optional<Date> periodEnd; // FrToDt/ToDtTm: the last day it covers
    bool lastPage = true;      // LastPgInd
    std::string_view accountCurrency;
    std::string_view accountOwner; // Acct/Ownr/Nm
    std::string_view servicerBic;  // Acct/Svcr BICFI (BIC before .04)
    std::string_view member;       // the ZIP file's member it was read from, or empty

    bool interim() const { return report || dateTime.present() || floorLimit.present() || debits.line > 0 || credits.line > 0; }
    std::span<const std::string_view> lines(TextLines text) const
    {
        return std::span(linePool).subspan(text.first, text.count);
    }
    std::span<const TransactionDetails> details(const Transaction& entry) const
    {
        return std::span(detailsPool).subspan(entry.details.first, entry.details.count);
    }
};

} // namespace kbc::statements
