/*
 * Converts a camt document to MT940 in a single pass: the reader hands over one statement at a
 * time, and a callback appends its text to the result. Reader and writer each collect problems in
 * a list of their own, and both lists are drained after every statement, while the line where it
 * starts in the output is still known. Success or refusal is settled only once the reading has
 * ended.
 */
#include "iso20022/camt_conversion.h"

#include "iso20022/camt_reader.h"
#include "statements/problem_list.h"

#include <QCoreApplication>

#include <algorithm>

namespace kbc::iso20022 {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

// The problems kept so far, moved to `line` of the MT940, their own line named.
void renumber(statements::ProblemList& from, qsizetype line, std::vector<statements::Problem>& to, std::size_t most)
{
    for (statements::Problem& problem : from.take()) {
        // The limit covers the whole conversion, since `to` keeps growing across calls; problems
        // beyond it are dropped.
        if (to.size() >= most)
            break;
        problem.message += Texts::tr(" (camt line %1)").arg(problem.line);
        problem.line = line;
        to.push_back(std::move(problem));
    }
}

qsizetype lineEnds(QByteArrayView text) { return qsizetype(std::count(text.begin(), text.end(), '\n')); }

} // namespace

Mt940Conversion convertToMt940(QByteArrayView camt, const statements::Mt940Options& options, std::size_t maxProblems,
                               const std::atomic<bool>* cancel)
{
    Mt940Conversion conversion;
    statements::ProblemList read(maxProblems);
    statements::ProblemList written(maxProblems);
    qsizetype nextLine = 1;
    bool complete = true;
    const CamtRead camtRead = readCamt(camt, read, [&](const statements::Statement& statement) {
        // Returning only skips the writing; the callback does not tell the reader to stop.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            complete = false;
            return;
        }
        const qsizetype before = conversion.mt940.size();
        // The call stands before `&& complete` so that later statements are still written, and
        // their problems collected, after one has failed.
        complete = statements::writeMt940(statement, options, conversion.mt940, written) && complete;
        // What was found on the way to this statement, and in writing it, belongs to it.
        renumber(read, nextLine, conversion.problems, maxProblems);
        renumber(written, nextLine, conversion.problems, maxProblems);
        nextLine += lineEnds(QByteArrayView(conversion.mt940).sliced(before));
        ++conversion.statements;
    });
    renumber(read, std::max<qsizetype>(1, nextLine - 1), conversion.problems, maxProblems);
    conversion.message = camtRead.message;
    // The first reason that applies wins, so a cancelled run is not reported as a statement cut
    // short.
    if (!camtRead.ok())
        conversion.refusal = camtRead.refusal;
    else if (cancel && cancel->load())
        conversion.refusal = QStringLiteral("cancelled");
    else if (!complete)
        conversion.refusal = Texts::tr("a statement could not be written whole (see its problems)");
    else if (conversion.statements == 0)
        conversion.refusal = Texts::tr("it holds no statement");
    // A refused conversion hands out no partial text; its problems and message stay.
    if (!conversion.ok())
        conversion.mt940.clear();
    return conversion;
}

} // namespace kbc::iso20022
