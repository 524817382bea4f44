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

#include <functional>
#include <optional>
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

// The statements a caller reads and checks itself, showing them to the visitors it is
// given (as checkStatementText does); the message id is made from the pieces' text.
using CheckedStatements = std::function<statements::CheckSummary(const statements::PieceVisitors&)>;

// What the export written as it was made says of it.
struct StreamedCamt {
    statements::CheckSummary check; // the check's problems and the warnings of the conversion
    Refusal refusal;                // why what reached the sink is not the document, to be thrown away
    bool written = false;           // the whole document reached the sink
    bool ok() const { return !refusal; }
};

// The document written to `sink` while the statements are read, through the ordered
// writer: the header, then each piece's statements as soon as those before are written,
// then the end. Refused when the check finds an error, when a statement is not of the kind
// the message holds, or when a value cannot be written exactly; the sink may have been
// given part of the document by then, so that only a sink that can take it back (a file's
// replacement) should be given a text that may be refused.
StreamedCamt exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings, const statements::ByteSink& sink);

// Writes `bytes` over those the sink was given from `offset` on; false when it cannot.
using ByteRewrite = std::function<bool(std::size_t offset, std::string_view bytes)>;

// The same, for a sink that can write over what it was given (a file): the header goes
// out at once with room for the message id, and the id, made from the whole text, is
// written into its place once the rest is written, so that the document does not wait
// for it. `written` is false when the id could not be written.
StreamedCamt exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings, const statements::ByteSink& sink,
                        const ByteRewrite& rewrite);

// The whole document in memory, `parts` one after another; nothing when `refusal` says why
// it cannot be written.
struct CamtExport {
    std::vector<std::string_view> parts;
    statements::CheckSummary check; // the check's problems and the warnings of the conversion
    Refusal refusal;
    bool ok() const { return !refusal; }
    QByteArray joined() const;

    CamtExport() = default;
    CamtExport(CamtExport&&) = default; // `parts` stay valid: an output's blocks do not move
    CamtExport& operator=(CamtExport&&) = default;

private:
    friend CamtExport exportCamt(const CheckedStatements&, const CamtWriteSettings&);
    std::optional<statements::Output> document_;
};

// Refused (nothing written) for the reasons the streamed export is.
CamtExport exportCamt(QByteArrayView mt940Utf8, const CamtWriteSettings& settings);
CamtExport exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings);

} // namespace kbc::iso20022
