#include "iso20022/camt_conversion.h"

#include "iso20022/camt_reader.h"
#include "statements/problem_list.h"

#include <QCoreApplication>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace kbc::iso20022 {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

using statements::Problem;
using statements::ProblemList;
using statements::Statement;

// A problem as listed: of which statement (the one after the last for what came after it),
// and whether the check found it, or the reading or the writing.
struct Found {
    std::size_t statement = 0;
    Problem problem;
    bool byCheck = false;
};

// The problems gathered on one thread, statement by statement: while fewer than the most
// listed are gathered; past that the lists only count. Their texts stand in one block,
// in UTF-8, until they are listed: a string each, made on the writer's thread, grew its
// memory a page at a time.
class Gathered {
public:
    explicit Gathered(std::size_t most) : most_(most) {}

    // `member`, when given, names the ZIP member before each message.
    void take(ProblemList& from, std::size_t statement, bool byCheck, std::string_view member = {})
    {
        from.takeEach([&](qsizetype line, statements::Severity severity, std::string_view rule, std::string_view message) {
            if (found_.size() >= most_)
                return;
            Kept& kept = found_.emplace_back(Kept{statement, line, severity, byCheck, texts_.size(), rule.size(), 0});
            texts_ += rule;
            if (!member.empty()) {
                texts_ += member;
                texts_ += ": ";
            }
            texts_ += message;
            kept.size = texts_.size() - kept.at;
        });
        if (found_.size() >= most_)
            from.keepNone();
    }
    void add(std::size_t statement, const Problem& problem, bool byCheck)
    {
        const QByteArray rule = problem.rule.toUtf8();
        const QByteArray message = problem.message.toUtf8();
        found_.push_back({statement, problem.line, problem.severity, byCheck, texts_.size(), std::size_t(rule.size()),
                          std::size_t(rule.size() + message.size())});
        texts_.append(rule.constData(), std::size_t(rule.size()));
        texts_.append(message.constData(), std::size_t(message.size()));
    }
    // Each statement's in line order, and no longer held here.
    std::vector<Found> sorted()
    {
        std::stable_sort(found_.begin(), found_.end(), [](const Kept& a, const Kept& b) {
            return a.statement != b.statement ? a.statement < b.statement : a.line < b.line;
        });
        std::vector<Found> found;
        found.reserve(found_.size());
        for (const Kept& kept : found_) {
            const std::string_view text = std::string_view(texts_).substr(kept.at, kept.size);
            found.push_back({kept.statement,
                             {kept.line, kept.severity, statements::q(text.substr(0, kept.ruleSize)),
                              statements::q(text.substr(kept.ruleSize))},
                             kept.byCheck});
        }
        found_ = {};
        texts_ = {};
        return found;
    }

    static bool inOrder(const Found& a, const Found& b)
    {
        return a.statement != b.statement ? a.statement < b.statement : a.problem.line < b.problem.line;
    }

private:
    struct Kept {
        std::size_t statement = 0;
        qsizetype line = 0;
        statements::Severity severity = statements::Severity::Error;
        bool byCheck = false;
        std::size_t at = 0;
        std::size_t ruleSize = 0;
        std::size_t size = 0;
    };
    const std::size_t most_;
    std::vector<Kept> found_;
    std::string texts_;
};

// Where a statement stands in the MT940 text, and each entry it wrote as a :61:.
struct StatementLines {
    qsizetype camtFirst = 0;
    qsizetype camtEnd = 0; // 0 where not known
    qsizetype first = 0;   // its first line in the MT940
    std::vector<std::pair<qsizetype, qsizetype>> entries; // camt line, MT940 line of its :61:

    // The entry the camt line belongs to, or else the statement.
    qsizetype lineOf(qsizetype camtLine) const
    {
        if (camtLine < camtFirst || (camtEnd > 0 && camtLine >= camtEnd))
            return first;
        const auto after = std::upper_bound(entries.begin(), entries.end(), camtLine,
                                            [](qsizetype line, const auto& entry) { return line < entry.first; });
        return after == entries.begin() ? first : std::prev(after)->second;
    }
};

// `text` is the statement's MT940 from line `first` on; no line of it but an entry's starts
// with ":61:", as the writer starts no wrapped line with a colon.
StatementLines linesOf(const Statement& statement, QByteArrayView text, qsizetype first)
{
    StatementLines lines{statement.line, statement.endLine, first, {}};
    std::vector<qsizetype> entries;
    for (const statements::Transaction& entry : statement.transactions) {
        if (statements::isWrittenEntry(statement, entry))
            entries.push_back(entry.line);
    }
    qsizetype line = first;
    for (qsizetype at = 0; at < text.size() && lines.entries.size() < entries.size(); ++line) {
        if (text.sliced(at).startsWith(":61:"))
            lines.entries.emplace_back(entries[lines.entries.size()], line);
        const qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            break;
        at = end + 1;
    }
    // The camt lines of the entries are in order, but may repeat (one line of XML).
    std::stable_sort(lines.entries.begin(), lines.entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return lines;
}

} // namespace

void decide(Mt940Conversion& conversion, bool sinkFailed, bool writtenWhole, bool allowErrors)
{
    const auto notWritten = [&](NotWritten why, QString reason) {
        conversion.notWritten = why;
        conversion.refusal = std::move(reason);
    };
    if (sinkFailed)
        notWritten(NotWritten::SinkFailed, Texts::tr("the text could not be written"));
    else if (conversion.statements == 0)
        notWritten(NotWritten::NoStatement, Texts::tr("it holds no statement"));
    else if (!writtenWhole)
        notWritten(NotWritten::NotWhole, Texts::tr("a statement could not be written whole (see its problems)"));
    else if (conversion.errors() > 0 && !allowErrors)
        notWritten(NotWritten::Errors, Texts::tr("it has errors"));
}

Mt940Conversion convertToMt940(QByteArrayView camt, const Mt940ConversionSettings& settings,
                               const statements::ByteSink& sink)
{
    Mt940Conversion conversion;
    const std::size_t most = settings.maxProblems;
    ProblemList read(most);
    ProblemList written(most);
    // Each statement's problems: the reading's and the check's gathered on the reading
    // thread, the writing's on the writer's.
    Gathered found(most);
    Gathered writing(most);
    std::size_t writtenCount = 0;
    std::vector<StatementLines> lines;
    qsizetype textLines = 0;
    bool cancelled = false;
    statements::Mt940Pipe pipe(settings.mt940, written, sink, [&](const Statement& statement, QByteArrayView text) {
        // A ZIP member's statement is named, as the check names it.
        writing.take(written, writtenCount++, false, statement.member);
        if (settings.mt940Lines) {
            lines.push_back(linesOf(statement, text, textLines + 1));
            textLines += qsizetype(std::count(text.begin(), text.end(), '\n'));
        }
    });
    CamtRead camtRead;
    ProblemList* checkList = nullptr;
    std::size_t statementCount = 0;
    const statements::CheckSummary summary = statements::checkStatements(
        [&](ProblemList& problems, const statements::StatementVisitor& visit) {
            checkList = &problems;
            camtRead = readCamt(camt, read, visit, {}, settings.encoding);
        },
        most,
        [&](const Statement& statement) {
            cancelled = cancelled || (settings.cancel && settings.cancel->load(std::memory_order_relaxed));
            if (cancelled)
                return;
            found.take(read, statementCount, false);
            found.take(*checkList, statementCount, true);
            ++statementCount;
            if (const QString member = QString::fromUtf8(statement.member);
                !member.isEmpty() && (conversion.members.isEmpty() || conversion.members.constLast() != member))
                conversion.members.append(member);
            pipe.add(statement);
        });
    conversion.mt940 = pipe.finish();
    // What was found after the last statement (or in a file without one).
    found.take(read, statementCount, false);
    for (const Problem& problem : summary.problems)
        found.add(statementCount, problem, true);

    // The reading's and the check's before the writing's on the same line.
    std::vector<Found> listed;
    std::vector<Found> fromReading = found.sorted();
    std::vector<Found> fromWriting = writing.sorted();
    std::merge(std::make_move_iterator(fromReading.begin()), std::make_move_iterator(fromReading.end()),
               std::make_move_iterator(fromWriting.begin()), std::make_move_iterator(fromWriting.end()),
               std::back_inserter(listed), Gathered::inOrder);
    listed.resize(std::min(listed.size(), most));
    for (Found& one : listed) {
        if (settings.mt940Lines) {
            conversion.mt940Lines.push_back(one.statement < lines.size() ? lines[one.statement].lineOf(one.problem.line)
                                                                         : std::max<qsizetype>(1, textLines));
        }
        conversion.byCheck.push_back(one.byCheck);
        conversion.problems.push_back(std::move(one.problem));
    }

    conversion.message = camtRead.message;
    conversion.statements = summary.statements;
    conversion.entries = summary.entries;
    conversion.conversion = {read.errors() + written.errors(), read.warnings() + written.warnings()};
    conversion.check = {summary.errors, summary.warnings};
    if (!camtRead.ok()) {
        conversion.notWritten = NotWritten::Refused;
        conversion.refusal = camtRead.refusal;
    } else if (cancelled) {
        conversion.notWritten = NotWritten::Cancelled;
        conversion.refusal = Texts::tr("cancelled");
    } else {
        decide(conversion, pipe.sinkFailed(), written.errors() == 0, settings.allowErrors);
    }
    if (!conversion.written())
        conversion.mt940.clear();
    return conversion;
}

} // namespace kbc::iso20022
