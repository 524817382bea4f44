#pragma once

// A statement as the reader finds it in its text. Every value is a view into that
// text and every field carries its 1-based line, so that reading a 100 MB file copies
// none of its fields and the check can point at the line to fix. A field that is
// absent has line 0; a value that does not have its form is empty (std::nullopt),
// and the check says why.

#include "statements/amount.h"

#include <QtGlobal>

#include <cstdint>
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
    bool present() const { return line > 0; }
};

struct Transaction {
    qsizetype line = 0;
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

    bool interim() const { return dateTime.present() || floorLimit.present() || debits.line > 0 || credits.line > 0; }
    std::span<const std::string_view> lines(TextLines text) const
    {
        return std::span(linePool).subspan(text.first, text.count);
    }
};

} // namespace kbc::statements
