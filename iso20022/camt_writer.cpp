#include "iso20022/camt_writer.h"

#include "iso20022/camt_statement.h"
#include "statements/ordered_writer.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"
#include "transforms/statement_transforms.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kbc::iso20022 {

using namespace std::string_view_literals;

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

// What the conversion of one piece of the text finds, kept until every piece is read;
// its writer writes into the output the ordered writer gives the piece.
struct PieceFindings {
    explicit PieceFindings(std::size_t maxProblems) : warnings(maxProblems) {}
    statements::ProblemList warnings;
    LineRefusal refusal;
    std::optional<StatementWriter> writer;
};

// "KBC" and 32 hex digits, whatever the text: a writer can leave room for it.
constexpr std::size_t kMessageIdLength = 35;

// The same text gives the same id; 128 bits tell different texts apart. A large text is
// hashed in blocks of a fixed size at the same time, then the blocks' digests, so that the
// id does not wait for one thread to read 100 MB, and is the same on every machine.
std::string messageId(QByteArrayView text)
{
    constexpr qsizetype kBlock = qsizetype(4) << 20;
    constexpr qsizetype kMostThreads = 8;
    const auto algorithm = QCryptographicHash::Blake2b_160;
    const qsizetype blocks = std::max<qsizetype>(1, (text.size() + kBlock - 1) / kBlock);
    std::vector<QByteArray> digests(static_cast<std::size_t>(blocks));
    const auto hashEvery = [&](qsizetype first, qsizetype step) {
        for (qsizetype block = first; block < blocks; block += step) {
            const QByteArrayView part = text.sliced(block * kBlock, std::min(kBlock, text.size() - block * kBlock));
            digests[std::size_t(block)] = QCryptographicHash::hash(part, algorithm);
        }
    };
    const qsizetype threads = std::min(blocks, kMostThreads);
    {
        std::vector<std::future<void>> helpers;
        for (qsizetype thread = 1; thread < threads; ++thread)
            helpers.push_back(std::async(std::launch::async, hashEvery, thread, threads));
        hashEvery(0, threads);
    }
    QCryptographicHash all(algorithm);
    for (const QByteArray& digest : digests)
        all.addData(digest);
    return "KBC" + all.result().toHex().left(qsizetype(kMessageIdLength) - 3).toStdString();
}

// The pieces a text is read in follow each other; their text is the whole.
QByteArray wholeText(const std::vector<std::string_view>& pieces)
{
    const auto follows = [&](std::size_t i) { return pieces[i].data() == pieces[i - 1].data() + pieces[i - 1].size(); };
    bool contiguous = true;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        contiguous = contiguous && follows(i);
    if (pieces.empty())
        return {};
    if (contiguous) {
        const char* const start = pieces.front().data();
        return QByteArray::fromRawData(start, qsizetype(pieces.back().data() + pieces.back().size() - start));
    }
    return statements::joinedParts(pieces);
}

std::string header(const std::string& messageId, const CamtWriteSettings& settings)
{
    const bool report = settings.message == CamtMessage::Report;
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:";
    head += report ? "camt.052.001.08\">\n\t<BkToCstmrAcctRpt>" : "camt.053.001.08\">\n\t<BkToCstmrStmt>";
    head += "\n\t\t<GrpHdr>\n\t\t\t<MsgId>";
    head += messageId;
    head += "</MsgId>\n\t\t\t<CreDtTm>";
    head += settings.createdAt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    head += "+00:00</CreDtTm>\n\t\t</GrpHdr>";
    return head;
}

} // namespace

CamtExport exportCamt(QByteArrayView mt940Utf8, const CamtWriteSettings& settings)
{
    return exportCamt(
        [&](const statements::PieceVisitors& visitorFor) {
            return statements::checkStatementText(mt940Utf8, settings.maxProblems, visitorFor, settings.read);
        },
        settings);
}

StreamedCamt exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings, const statements::ByteSink& sink)
{
    return exportCamt(check, settings, sink, {});
}

StreamedCamt exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings, const statements::ByteSink& sink,
                        const ByteRewrite& rewrite)
{
    // The id is made from the text while it is read (both take a while for a large text),
    // as soon as every piece is known: when the first statement is seen, or when the
    // header is written, whichever comes first.
    std::vector<std::string_view> texts;
    std::once_flag idStarted;
    std::future<std::string> id;
    const auto startId = [&] {
        id = std::async(std::launch::async, [whole = wholeText(texts)] { return messageId(whole); });
    };
    // The header stands before the first bytes of all; the writing thread (and, once it
    // has ended, the end) are the only ones that write.
    bool headed = false;
    // A sink that can write over what it was given gets the header at once, the id's
    // place held by as many zeros; the id goes there at the end, where the header put it.
    std::size_t idAt = 0;
    const statements::ByteSink afterHeader = [&](std::string_view bytes) {
        if (!std::exchange(headed, true)) {
            std::call_once(idStarted, startId);
            const std::string placeHeld(kMessageIdLength, '0');
            const std::string head = header(rewrite ? placeHeld : id.get(), settings);
            idAt = head.find("</MsgId>") - kMessageIdLength;
            if (!sink(head))
                return false;
        }
        return sink(bytes);
    };
    std::deque<PieceFindings> pieces;
    // Once the pieces before one have counted as many warnings as are listed, it only counts.
    statements::PieceCounts counted(0);
    statements::OrderedWriter writer(
        [&](std::size_t piece, statements::Output& out) -> statements::StatementVisitor {
            PieceFindings& found = pieces[piece];
            StatementWriter& write = found.writer.emplace(out, found.warnings, found.refusal, settings.message);
            return [&write](const statements::Statement& s) { write.statement(s); };
        },
        // About what the German statements of the benchmark give (a :86: of 200 bytes
        // becomes 1 KB of elements), so that a piece seldom needs a second block.
        [](std::size_t textBytes) { return textBytes * 6 + 65536; }, ""sv, afterHeader);
    const statements::PieceVisitors visitors = writer.visitors();
    StreamedCamt result;
    result.check = check(statements::PieceVisitors(
        [&](std::size_t piece, std::string_view text) -> statements::StatementVisitor {
            // Every piece's visitor is asked for before any piece is read.
            counted.addPiece();
            pieces.emplace_back(settings.maxProblems).warnings.sharePieces(&counted, piece);
            texts.push_back(text);
            return [&, visit = visitors(piece, text)](const statements::Statement& s) {
                std::call_once(idStarted, startId);
                visit(s);
            };
        },
        [&](std::size_t piece, bool read) {
            // On the reading thread, as the check's own lists are cut.
            pieces[piece].warnings.cut();
            pieces[piece].writer.reset();
            visitors.done(piece, read);
        }));

    // What the conversion warns of joins the check's problems, in line order.
    LineRefusal refusal;
    std::vector<statements::Problem>& problems = result.check.problems;
    for (PieceFindings& piece : pieces) {
        result.check.warnings += piece.warnings.warnings();
        for (statements::Problem& problem : piece.warnings.take())
            problems.push_back(std::move(problem));
        if (piece.refusal.line > 0)
            refusal.set(piece.refusal.line, piece.refusal.reason);
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const statements::Problem& a, const statements::Problem& b) { return a.line < b.line; });
    if (problems.size() > settings.maxProblems)
        problems.resize(settings.maxProblems);

    if (result.check.errors > 0)
        result.refusal = Texts::tr("not written: the check finds ") + countedText(result.check.errors, Counted::Error);
    else if (refusal.line > 0)
        result.refusal = Texts::tr("not written: ") + refusal.reason;
    const bool report = settings.message == CamtMessage::Report;
    // A refused document gets no end: what was written of it is thrown away.
    const bool finished = result.refusal ? writer.finish() : writer.finish([&](statements::Output& end) {
        end.put(report ? "\n\t</BkToCstmrAcctRpt>\n</Document>\n"sv : "\n\t</BkToCstmrStmt>\n</Document>\n"sv);
    });
    result.written = finished && !result.refusal;
    if (rewrite && result.written)
        result.written = rewrite(idAt, id.get());
    return result;
}

CamtExport exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings)
{
    CamtExport result;
    // Blocks that are never moved once written: the document's parts are views of them.
    statements::Output& document = result.document_.emplace(65536);
    StreamedCamt streamed = exportCamt(check, settings, [&](std::string_view bytes) {
        document.put(bytes);
        return true;
    });
    result.check = std::move(streamed.check);
    result.refusal = std::move(streamed.refusal);
    if (!result.ok()) {
        result.document_.reset();
        return result;
    }
    document.drain([&](std::string_view block) {
        result.parts.push_back(block);
        return true;
    });
    return result;
}

QByteArray CamtExport::joined() const { return statements::joinedParts(parts); }

} // namespace kbc::iso20022
