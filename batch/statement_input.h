#pragma once

// The statements of an input of either format, MT940 text or ISO 20022 camt (XML, or a
// ZIP file of them), told apart by their content rather than the name: the one place
// that picks the reader, for the check and for every export.

#include "batch/mapped_access.h"
#include "iso20022/camt_conversion.h"
#include "platform/file_facts.h"
#include "platform/text_file.h"
#include "statements/statement_check.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kbc::batch {

class StatementSource {
public:
    // Reads a file, or standard input for "-", whole (at most the size of any input): a
    // regular file is mapped, and UTF-8 text checked in place, not copied. MT940 text in
    // the code page `encoding` where one is given, as camt XML that declares none and is
    // not UTF-8.
    explicit StatementSource(const QString& input, const QByteArray& encoding = {});
    // The statements of bytes read already (which stay the caller's, and must outlive it).
    explicit StatementSource(QByteArrayView bytes, const QByteArray& encoding = {});

    // Why the input was not read, or its statements were refused (broken or hostile XML
    // or ZIP, another message); nothing while all is well.
    const Refusal& failure() const { return failure_; }
    bool camt() const { return camt_; }
    // What the statements came from once read: "camt.053.001.08", or "MT940".
    const QString& origin() const { return origin_; }
    // The input as it was read (camt, or a ZIP file), or MT940 text as UTF-8.
    QByteArrayView text() const { return text_; }

    // Reads and checks every statement, each shown to its piece's visitor: MT940 text is
    // read in pieces at the same time (one piece with settings.mostPieces = 1), camt in
    // one. Afterwards failure() says whether the statements may be used.
    statements::CheckSummary check(std::size_t maxProblems, const statements::PieceVisitors& visitorFor = {},
                                   statements::ReadSettings settings = {});

    // camt converted to MT940 (see iso20022::convertToMt940); afterwards failure() says
    // whether it could be read.
    iso20022::Mt940Conversion convertCamt(const iso20022::Mt940ConversionSettings& settings,
                                          const statements::ByteSink& sink = {});

private:
    void take(QByteArrayView bytes, const QByteArray& encoding);
    void noteChange();

    Refusal failure_;
    bool camt_ = false;
    QString origin_;
    WholeInput input_;
    std::optional<MappedInputGuard> cutShort_; // of a mapped input
    QByteArray encoding_; // of camt that declares none and is not UTF-8
    QByteArray decoded_; // MT940 text that had to be converted to UTF-8
    QByteArrayView text_; // camt as read; MT940 as UTF-8, in input_ or decoded_
    std::optional<CodePageHint> codePageHint_; // MT940 read as ISO-8859-1 that may be another code page
};

} // namespace kbc::batch
