#pragma once

// MT940 statements as one ISO 20022 camt.053.001.08 document, or MT942 interim reports
// as one camt.052.001.08, in UTF-8: every field where camt keeps it, the German
// structured :86: taken apart into camt's own elements, and a warning naming the MT940
// line for whatever camt cannot hold as it is. The same text and time give the same bytes.

#include "core/refusal.h"

#include "statements/export_output.h"
#include "statements/statement_check.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kbc::iso20022 {

enum class CamtMessage {
    Statement, // camt.053.001.08, from MT940
    Report,    // camt.052.001.08, from MT942
};

struct CamtWriteSettings {
    CamtMessage message = CamtMessage::Statement;
    QDateTime createdAt; // GrpHdr/CreDtTm, written in UTC
    std::size_t maxProblems = 1000;
    statements::ReadSettings read = {};
};

// The document is `parts`, one after another (the statements are written in pieces at
// the same time); nothing when `refusal` says why it cannot be written.
struct CamtExport {
    std::vector<std::string_view> parts;
    statements::CheckSummary check; // the check's problems and the warnings of the conversion
    Refusal refusal;
    bool ok() const { return !refusal; }
    QByteArray joined() const;

    CamtExport() = default;
    CamtExport(CamtExport&&) = default; // `parts` stay valid: a deque's elements and an output's blocks do not move
    CamtExport& operator=(CamtExport&&) = default;

private:
    friend CamtExport exportCamt(const std::function<statements::CheckSummary(const statements::PieceVisitors&)>&,
                                 const CamtWriteSettings&);
    std::deque<std::string> texts_;
    std::deque<statements::Output> pieces_;
};

// Refused (nothing written) when the check finds an error, when a statement is not of the
// kind the message holds, or when a value cannot be written exactly.
CamtExport exportCamt(QByteArrayView mt940Utf8, const CamtWriteSettings& settings);

// The same for statements a caller reads and checks itself, showing them to the visitors it
// is given (as checkStatementText does); the message id is made from the pieces' text.
using CheckedStatements = std::function<statements::CheckSummary(const statements::PieceVisitors&)>;
CamtExport exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings);

} // namespace kbc::iso20022
