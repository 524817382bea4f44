#include "batch/batch_run.h"

#include "batch/file_names.h"
#include "platform/file_facts.h"
#include "transforms/statement_transforms.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kbc::batch {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::batch)
};

// Beyond this, more threads on one statement wait for the disk rather than work.
constexpr int kMostWorkersPerFile = 4;

// A progress bar is worth its flicker only beyond a handful of files.
constexpr qsizetype kProgressBarMinFiles = 6;
constexpr int kProgressBarWidth = 40;

// Prints the outcomes in the order the files were named, as soon as each one and all
// before it are done, with the progress bar (when there is one) kept below them.
class Reporter {
public:
    Reporter(const BatchOptions& options, std::FILE* messages)
        : options_(options)
        , outcomes_(std::size_t(options.inputs.size()))
        , progressBar_(!options.quiet && options.inputs.size() >= kProgressBarMinFiles && ::isatty(::fileno(messages)))
        , messages_(messages)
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
        // A summary of many files, for the one who reads them; quiet leaves only the errors.
        if (done_ == outcomes_.size() && outcomes_.size() > 1 && !options_.quiet)
            text += tallyLine(count(Kind::Changed), count(Kind::Unchanged), count(Kind::Failed), options_.dryRun)
                + QLatin1Char('\n');
        printText(messages_, text);
    }

    ExitStatus exitStatus() const
    {
        if (count(Kind::Failed) > 0)
            return kSomeFailed;
        return options_.dryRun && count(Kind::Changed) > 0 ? kSomeWouldChange : kAllConverted;
    }

private:
    enum class Kind { Changed, Unchanged, Failed };

    static Kind kindOf(const StatementOutcome& outcome)
    {
        if (!outcome.ok())
            return Kind::Failed;
        return outcome.report.changedText() ? Kind::Changed : Kind::Unchanged;
    }

    qsizetype count(Kind kind) const
    {
        return std::count_if(outcomes_.begin(), outcomes_.end(),
                             [kind](const auto& outcome) { return outcome && kindOf(*outcome) == kind; });
    }

    QString lineFor(std::size_t index) const
    {
        const StatementOutcome& outcome = *outcomes_[index];
        if (!outcome.ok())
            return errorLine(outcome) + QLatin1Char('\n');
        if (options_.quiet)
            return {};
        const QString& input = options_.inputs[qsizetype(index)];
        QString line = summaryLine(input, options_.commands, outcome.report);
        // What a dry run found, said before the counts so that a script can look for it.
        if (options_.dryRun) {
            const qsizetype afterName = displayName(input).size() + 2;
            line.insert(afterName, kindOf(outcome) == Kind::Changed ? Texts::tr("would change: ")
                                                                    : Texts::tr("no change: "));
        } else if (options_.verbose) {
            line += QStringLiteral("; ") + fateOf(input, kindOf(outcome));
        }
        return line + QLatin1Char('\n');
    }

    // Where the result of a file converted went.
    QString fateOf(const QString& input, Kind kind) const
    {
        switch (options_.destination) {
        case Destination::SameFile:
            if (kind == Kind::Unchanged)
                return Texts::tr("left as it was");
            if (options_.rewrite.backupSuffix.isEmpty())
                return QStringLiteral("rewritten");
            return Texts::tr("rewritten, the original kept as ") + input + options_.rewrite.backupSuffix;
        case Destination::OutputFile:
            if (options_.output != kStandardStream)
                return Texts::tr("written to ") + options_.output;
            break;
        case Destination::StandardOutput:
            break;
        }
        return Texts::tr("written to standard output");
    }

    QString bar() const
    {
        const int filled = int(qint64(kProgressBarWidth) * qint64(done_) / qint64(outcomes_.size()));
        return QStringLiteral("[%1%2] %3/%4")
            .arg(QString(filled, QLatin1Char('#')), QString(kProgressBarWidth - filled, QLatin1Char('.')))
            .arg(done_)
            .arg(outcomes_.size());
    }

    const BatchOptions& options_;
    std::mutex mutex_;
    std::vector<std::optional<StatementOutcome>> outcomes_;
    std::size_t next_ = 0;
    std::size_t done_ = 0;
    const bool progressBar_;
    std::FILE* const messages_;
};

StatementOutcome failure(const QString& file, const QString& reason)
{
    StatementOutcome outcome;
    outcome.failedFile = displayName(file);
    outcome.refusal = reason;
    return outcome;
}

StatementOutcome convertNamed(const BatchOptions& options, const QString& input, StreamSettings settings)
{
    const StatementJob job = {input, options.destination, options.output, options.rewrite, options.dryRun};
    return convertStatement(job, options.commands, settings);
}

// A failure that is not the file's (memory ran out) still fails only that file.
StatementOutcome convertGuarded(const BatchOptions& options, const QString& input, StreamSettings settings)
{
    try {
        return convertNamed(options, input, settings);
    } catch (const std::exception& error) {
        return failure(input, Texts::tr("not converted: ") + QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path)
{
    const std::optional<FileIdentity> identity = path == kStandardStream ? std::nullopt : identityOf(path);
    if (!identity)
        return std::nullopt;
    return std::pair{dev_t(identity->device), ino_t(identity->inode)};
}

// The first name stands for the file; a name that cannot be looked at stays, to fail
// with its reason.
QStringList eachFileOnce(const QStringList& inputs)
{
    QStringList distinct;
    std::set<std::pair<dev_t, ino_t>> seen;
    for (const QString& input : inputs) {
        const auto identity = fileIdentity(input);
        if (!identity || seen.insert(*identity).second)
            distinct.append(input);
    }
    return distinct;
}

QString summaryLine(const QString& name, Commands commands, const TransformReport& report)
{
    QStringList parts;
    if (commands.formatText) {
        parts += report.lineEndsRefused
            ? Texts::tr("line ends not converted (the file already has CR LF line ends)")
            : lineEndsConvertedText(report.lineEndsConverted);
    }
    if (commands.addZeros)
        parts += valuesFilledText(report.valuesFilled);
    return displayName(name) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString errorLine(const StatementOutcome& outcome) { return errorLine(outcome.failedFile, outcome.refusal.value_or(QString())); }

QString errorLine(const QString& file, const QString& reason)
{
    return QStringLiteral("kestrelbrookline-batch: %1: %2").arg(file, reason);
}

bool printText(std::FILE* stream, const QString& text) { return printBytes(stream, fileNameBytes(text)); }

bool printBytes(std::FILE* stream, QByteArrayView bytes)
{
    // Nothing to say may be no bytes at all, whose data fwrite() must not be given.
    const bool written = bytes.isEmpty() || std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stream) == std::size_t(bytes.size());
    return written && std::fflush(stream) == 0;
}

QString tallyLine(qsizetype changed, qsizetype unchanged, qsizetype failed, bool dryRun)
{
    const QString files = countedText(changed + unchanged + failed, Counted::File);
    //: The closing line of a run over many files: "24 files: 7 changed, 16 unchanged, 1 failed".
    return (dryRun ? QCoreApplication::translate("kbc::batch", "%1: %2 would change, %3 unchanged, %4 failed")
                   : QCoreApplication::translate("kbc::batch", "%1: %2 changed, %3 unchanged, %4 failed"))
        .arg(files, countText(changed), countText(unchanged), countText(failed));
}

ExitStatus runBatch(const BatchOptions& given, std::FILE* messages)
{
    BatchOptions options = given;
    options.inputs = eachFileOnce(given.inputs);
    const qsizetype files = options.inputs.size();
    Reporter reporter(options, messages);
    const qsizetype threads = std::min<qsizetype>(options.jobs, files);
    // The cores are shared out between the files converted at the same time.
    StreamSettings settings;
    settings.workers = std::clamp(int(QThread::idealThreadCount() / threads), 1, kMostWorkersPerFile);
    settings.readers = std::max(int(QThread::idealThreadCount() / threads), 1);
    std::atomic<qsizetype> nextFile = 0;
    const auto work = [&] {
        for (qsizetype index = nextFile++; index < files; index = nextFile++) {
            reporter.finished(index, convertGuarded(options, options.inputs[index], settings));
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (qsizetype i = 1; i < threads; ++i)
            helpers.emplace_back(work);
        work();
    }
    return reporter.exitStatus();
}

} // namespace kbc::batch
