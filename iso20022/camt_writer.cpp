#include "iso20022/camt_writer.h"

#include "iso20022/camt_statement.h"
#include "statements/problem_list.h"
#include "statements/statement_export.h"
#include "transforms/statement_transforms.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kbc::iso20022 {

using namespace std::string_view_literals;

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

// One piece of the text, written at the same time as the others.
struct Piece {
    Piece(std::size_t expectedBytes, std::size_t maxProblems, CamtMessage message)
        : out(expectedBytes), warnings(maxProblems)
    {
        writer.emplace(out, warnings, refusal, message);
    }
    statements::Output out;
    statements::ProblemList warnings;
    LineRefusal refusal;
    std::optional<StatementWriter> writer;
};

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
    return "KBC" + all.result().toHex().left(32).toStdString();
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

CamtExport exportCamt(const CheckedStatements& check, const CamtWriteSettings& settings)
{
    std::deque<Piece> pieces;
    std::vector<std::string_view> texts;
    const auto visitorFor = [&](std::size_t, std::string_view text) -> statements::StatementVisitor {
        // About what the German statements of the benchmark give (a :86: of 200 bytes becomes
        // 1 KB of elements), so that a piece seldom needs a second block.
        Piece& piece = pieces.emplace_back(text.size() * 6, settings.maxProblems, settings.message);
        texts.push_back(text);
        StatementWriter* const writer = &*piece.writer;
        return [writer](const statements::Statement& s) { writer->statement(s); };
    };
    // The id is made from the text while it is read (both take a while for a large text),
    // as soon as every piece is known: when the first statement is seen.
    std::once_flag idStarted;
    std::future<std::string> id;
    const auto startId = [&] {
        id = std::async(std::launch::async, [whole = wholeText(texts)] { return messageId(whole); });
    };
    const auto visitorWithId = [&](std::size_t piece, std::string_view text) -> statements::StatementVisitor {
        return [&, visit = visitorFor(piece, text)](const statements::Statement& s) {
            std::call_once(idStarted, startId);
            visit(s);
        };
    };
    CamtExport result;
    result.check = check(visitorWithId);
    std::call_once(idStarted, startId);

    // What the conversion warns of joins the check's problems, in line order.
    LineRefusal refusal;
    std::vector<statements::Problem>& problems = result.check.problems;
    for (Piece& piece : pieces) {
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

    if (result.check.errors > 0) {
        result.refusal = Texts::tr("not written: the check finds ")
            + countedText(result.check.errors, Counted::Error);
        return result;
    }
    if (refusal.line > 0) {
        result.refusal = Texts::tr("not written: ") + refusal.reason;
        return result;
    }
    const bool report = settings.message == CamtMessage::Report;
    result.parts.emplace_back(result.texts_.emplace_back(header(id.get(), settings)));
    // The blocks a piece was written in stay as they are, and are the document's parts,
    // while the export lives: nothing writes to them again.
    for (Piece& piece : pieces) {
        statements::Output& written = result.pieces_.emplace_back(std::move(piece.out));
        written.drain([&](std::string_view block) {
            result.parts.push_back(block);
            return true;
        });
    }
    result.parts.emplace_back(report ? "\n\t</BkToCstmrAcctRpt>\n</Document>\n"sv : "\n\t</BkToCstmrStmt>\n</Document>\n"sv);
    return result;
}

QByteArray CamtExport::joined() const { return statements::joinedParts(parts); }

} // namespace kbc::iso20022
