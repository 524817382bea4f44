// What the commands cannot do without: the toolkit's floor on a bare text box, and
// the commands' own work on the bytes and the files.

#include "bench/window/measuring.h"
#include "bench/window/statement_files.h"
#include "bench/window/window_bench.h"

#include "platform/text_file.h"
#include "transforms/statement_transforms.h"
#include "window/check_rules.h"
#include "window/statement_editor.h"

#include <functional>
#include <optional>
#include <vector>

namespace windowbench {
namespace {

// Result has to be named by the caller, since it cannot be deduced from a lambda passed as a
// std::function.
template <typename Result>
void measureOwnWork(benchmark::State& state, int megabytes, LineEnd lineEnd,
                    const std::function<Result(const QByteArray&)>& work)
{
    // Fetched before the loop, so generating the text on first use is not timed. The reference
    // points into the cache of statements() and holds until forgetBytes() clears it.
    const QByteArray& input = statements().bytes(megabytes, lineEnd);
    for (auto _ : state) {
        std::optional<Result> result; // freed outside the timed step
        timeStep(state, [&] { result.emplace(work(input)); });
        benchmark::DoNotOptimize(&*result);
    }
    countBytes(state, megabytes, lineEnd);
}

} // namespace

// --- the toolkit's floor, on a bare text box ----------------------------------------

// The document arriving in an empty text box without undo history, as an open does.
void floorLoadDocument(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statements().bytes(megabytes, LineEnd::CrLf);
    for (auto _ : state) {
        // A new editor for each iteration, so that each load meets an empty box; building and
        // destroying it stay out of the time.
        kbc::StatementEditor editor;
        timeStep(state, [&] { editor.loadDocument(text); });
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

// The whole text replaced as one undo step, as the two transforms do.
void floorReplaceAsOneStep(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statements().bytes(megabytes, LineEnd::CrLf);
    for (auto _ : state) {
        kbc::StatementEditor editor;
        // The load is not timed: when the step begins, the box already holds a text of the full
        // size to be replaced.
        editor.loadDocument(text);
        timeStep(state, [&] { editor.replaceAllAsOneStep(text); });
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

void floorCopyOut(benchmark::State& state, int megabytes)
{
    // One editor serves every iteration, since the step only takes the text out. The copy is
    // declared outside the step, so freeing it is not timed.
    kbc::StatementEditor editor;
    editor.loadDocument(statements().bytes(megabytes, LineEnd::CrLf));
    for (auto _ : state) {
        QByteArray copy;
        timeStep(state, [&] { copy = editor.utf8().toByteArray(); });
        benchmark::DoNotOptimize(copy.constData());
    }
    countBytes(state, megabytes, LineEnd::CrLf);
}

// The inserted zeros of "Add Zeros" marked with an indicator, one range at a time.
void floorFillIndicators(benchmark::State& state, int megabytes)
{
    const QByteArray& text = statements().bytes(megabytes, LineEnd::CrLf);
    // Worked out once and untimed, as ownAddZeros and ownInsertedZeros measure this work. The
    // ranges serve as positions in the filled text, so the editor must load filled and not text.
    const QByteArray filled = kbc::AddZeros(QByteArrayView(text)).text;
    const std::vector<kbc::TextRange> zeros = kbc::insertedZeros(text, filled);
    for (auto _ : state) {
        kbc::StatementEditor editor;
        editor.loadDocument(filled);
        const int indicator = editor.indicatorDefine(QsciScintilla::StraightBoxIndicator);
        timeStep(state, [&] {
            // The fills act on the current indicator, so it must be set before the first of them.
            editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
            for (const kbc::TextRange& range : zeros)
                editor.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                                     static_cast<unsigned long>(range.position), long(range.length));
        });
    }
    state.counters["ranges"] = benchmark::Counter(double(zeros.size()));
}

void ownUnix2Dos(benchmark::State& state, int megabytes)
{
    // Starts from LF text, unlike the other benchmarks here, which take CRLF.
    measureOwnWork<kbc::Unix2DosResult<QByteArray>>(state, megabytes, LineEnd::Lf, [](const QByteArray& text) {
        return kbc::Unix2Dos(QByteArrayView(text));
    });
}

void ownAddZeros(benchmark::State& state, int megabytes)
{
    measureOwnWork<kbc::AddZerosResult<QByteArray>>(state, megabytes, LineEnd::CrLf, [](const QByteArray& text) {
        return kbc::AddZeros(QByteArrayView(text));
    });
}

void ownInsertedZeros(benchmark::State& state, int megabytes)
{
    // Made from the same cached bytes that measureOwnWork hands to the lambda, so the two texts
    // belong together.
    const QByteArray filled = kbc::AddZeros(QByteArrayView(statements().bytes(megabytes, LineEnd::CrLf))).text;
    measureOwnWork<std::vector<kbc::TextRange>>(state, megabytes, LineEnd::CrLf, [&](const QByteArray& text) {
        return kbc::insertedZeros(text, filled);
    });
}

void ownReadFile(benchmark::State& state, int megabytes)
{
    // file() writes the statement on first use, so it is called before any timing. The lambda
    // ignores the bytes it is given and reads this path instead.
    const QString path = statements().file(megabytes, LineEnd::CrLf);
    measureOwnWork<kbc::TextFileRead>(state, megabytes, LineEnd::CrLf,
                                      [&](const QByteArray&) { return kbc::readTextFile(path); });
}

void ownWriteFile(benchmark::State& state, int megabytes)
{
    // scratchPath() only builds a name, such as write-crlf-100MB.txt for 100 MB. The purpose keeps
    // the target apart from the statement files that other benchmarks read.
    const QString path = statements().scratchPath(QStringLiteral("write"), megabytes, LineEnd::CrLf);
    measureOwnWork<kbc::TextFileWrite>(state, megabytes, LineEnd::CrLf, [&](const QByteArray& text) {
        return kbc::writeTextFile(path, text, kbc::TextEncoding::Utf8);
    });
}

} // namespace windowbench
