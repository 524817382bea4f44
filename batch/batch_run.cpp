#include "batch/batch_run.h"

#include "transforms/statement_transforms.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace kbc::batch {
namespace {

// Beyond this, more threads on one statement wait for the disk rather than work.
constexpr int kMostWorkersPerFile = 4;

// A progress bar is worth its flicker only beyond a handful of files.
constexpr qsizetype kProgressBarMinFiles = 6;
constexpr int kProgressBarWidth = 40;

void writeText(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = QFile::encodeName(text);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Prints the outcomes in the order the files were named, as soon as each one and all
// before it are done, with the progress bar (when there is one) kept below them.
class Reporter {
public:
    Reporter(const QStringList& inputs, bool quiet, std::FILE* messages, Commands commands)
        : inputs_(inputs)
        , outcomes_(std::size_t(inputs.size()))
        , quiet_(quiet)
        , progressBar_(!quiet && inputs.size() >= kProgressBarMinFiles && ::isatty(::fileno(messages)))
        , messages_(messages)
        , commands_(commands)
    {
    }

    void finished(qsizetype index, StatementOutcome outcome)
    {
        const std::lock_guard lock(mutex_);
        outcomes_[std::size_t(index)] = std::move(outcome);
        ++done_;
        QString text = progressBar_ ? QStringLiteral("\r\033[K") : QString();
        for (; next_ < outcomes_.size() && outcomes_[next_]; ++next_)
            text += lineFor(next_);
        if (progressBar_)
            text += done_ < outcomes_.size() ? bar() : QString();
        writeText(messages_, text);
    }

    bool allConverted() const
    {
        return std::all_of(outcomes_.begin(), outcomes_.end(), [](const auto& outcome) { return outcome && outcome->ok; });
    }

private:
    QString lineFor(std::size_t index) const
    {
        const StatementOutcome& outcome = *outcomes_[index];
        if (!outcome.ok)
            return errorLine(outcome) + QLatin1Char('\n');
        if (quiet_)
            return {};
        return summaryLine(inputs_[qsizetype(index)], commands_, outcome.report) + QLatin1Char('\n');
    }

    QString bar() const
    {
        const int filled = int(qint64(kProgressBarWidth) * qint64(done_) / qint64(outcomes_.size()));
        return QStringLiteral("[%1%2] %3/%4")
            .arg(QString(filled, QLatin1Char('#')), QString(kProgressBarWidth - filled, QLatin1Char('.')))
            .arg(done_)
            .arg(outcomes_.size());
    }

    const QStringList& inputs_;
    std::mutex mutex_;
    std::vector<std::optional<StatementOutcome>> outcomes_;
    std::size_t next_ = 0;
    std::size_t done_ = 0;
    const bool quiet_;
    const bool progressBar_;
    std::FILE* const messages_;
    const Commands commands_;
};

StatementJob jobFor(const BatchOptions& options, const QString& input)
{
    return {input, options.destination, options.output};
}

// A failure that is not the file's (memory ran out) still fails only that file.
StatementOutcome convertGuarded(const StatementJob& job, Commands commands, StreamSettings settings)
{
    try {
        return convertStatement(job, commands, settings);
    } catch (const std::exception& error) {
        StatementOutcome outcome;
        outcome.failedFile = displayName(job.input);
        outcome.reason = QStringLiteral("not converted: ") + QString::fromLocal8Bit(error.what());
        return outcome;
    }
}

} // namespace

QString summaryLine(const QString& name, Commands commands, const TransformReport& report)
{
    QStringList parts;
    if (commands.formatText) {
        parts += report.lineEndsRefused
            ? QStringLiteral("line ends not converted (the file already has CR LF line ends)")
            : lineEndsConvertedText(report.lineEndsConverted);
    }
    if (commands.addZeros)
        parts += valuesFilledText(report.valuesFilled);
    return displayName(name) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString errorLine(const StatementOutcome& outcome)
{
    return QStringLiteral("kestrelbrookline-batch: %1: %2").arg(outcome.failedFile, outcome.reason);
}

ExitStatus runBatch(const BatchOptions& options, std::FILE* messages)
{
    const qsizetype files = options.inputs.size();
    Reporter reporter(options.inputs, options.quiet, messages, options.commands);
    const qsizetype threads = std::min<qsizetype>(options.jobs, files);
    // The cores are shared out between the files converted at the same time.
    StreamSettings settings;
    settings.workers = std::clamp(int(QThread::idealThreadCount() / threads), 1, kMostWorkersPerFile);
    settings.readers = std::max(int(QThread::idealThreadCount() / threads), 1);
    std::atomic<qsizetype> nextFile = 0;
    const auto work = [&] {
        for (qsizetype index = nextFile++; index < files; index = nextFile++) {
            const StatementJob job = jobFor(options, options.inputs[index]);
            reporter.finished(index, convertGuarded(job, options.commands, settings));
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (qsizetype i = 1; i < threads; ++i)
            helpers.emplace_back(work);
        work();
    }
    return reporter.allConverted() ? kAllConverted : kSomeFailed;
}

} // namespace kbc::batch
