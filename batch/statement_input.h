#pragma once

// The statements of an input of either format, MT940 text or ISO 20022 camt (XML, or a
// ZIP file of them), told apart by their content rather than the name: the one place
// that picks the reader, for the check and for every export.

#include "statements/statement_check.h"

#include <QByteArray>
#include <QString>

namespace kbc::batch {

class StatementSource {
public:
    // Reads a file, or standard input for "-", whole (at most the size of any input).
    explicit StatementSource(const QString& input);

    // Why the input was not read, or its statements were refused (broken or hostile XML
    // or ZIP, another message); empty while all is well.
    const QString& failure() const { return failure_; }
    bool camt() const { return camt_; }
    // What the statements came from once read: "camt.053.001.08", or "MT940".
    const QString& origin() const { return origin_; }

    // Reads and checks every statement, each shown to its piece's visitor: MT940 text is
    // read in pieces at the same time (one piece with settings.mostPieces = 1), camt in
    // one. Afterwards failure() says whether the statements may be used.
    statements::CheckSummary check(std::size_t maxProblems, const statements::PieceVisitors& visitorFor = {},
                                   statements::ReadSettings settings = {});

private:
    QString failure_;
    bool camt_ = false;
    QString origin_;
    QByteArray bytes_; // camt as read; MT940 decoded to UTF-8
};

} // namespace kbc::batch
