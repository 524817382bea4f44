#include "window/camt_import.h"

#include "iso20022/camt_conversion.h"
#include "iso20022/camt_reader.h"
#include "platform/text_file.h"
#include "core/number_text.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <memory>
#include <utility>

namespace kbc {
namespace {

// As many as the window's check lists.
constexpr std::size_t kMostListed = 1000;
// ZIP members named in the caption; a month of daily files is summed up after them.
constexpr qsizetype kMembersNamed = 3;

// The file read and, of a ZIP file, the members whose statements it held.
QString sourceText(const QString& path, const QStringList& members)
{
    QString source = QDir::toNativeSeparators(path);
    if (members.isEmpty())
        return source;
    source += QStringLiteral(": ") + members.mid(0, kMembersNamed).join(QStringLiteral(", "));
    if (members.size() > kMembersNamed)
        //: After the first ZIP members named in the window title: %1 is how many more there are.
        source += CamtImport::tr(" and %1 more").arg(countText(members.size() - kMembersNamed));
    return source;
}

// What the worker thread and the window share; a cancelled conversion runs on to its
// end with nobody waiting, so it owns its input.
struct Job {
    QByteArray camt;
    std::atomic<bool> cancel = false;
    iso20022::Mt940Conversion result;
};

} // namespace

CamtImport::CamtImport(QWidget& window)
    : QObject(&window)
    , window_(window)
{
}

bool CamtImport::recognises(const QString& path)
{
    QFile file;
    if (openRegularFile(path, file))
        return false; // opened as text, whose open says why not
    return iso20022::looksLikeCamt(file.read(64));
}

ImportedDocument CamtImport::convert(const QString& path)
{
    FileBytesRead read = readFileBytes(path);
    if (!read.ok())
        return {{}, false, read.refusal};
    auto job = std::make_shared<Job>();
    job->camt = std::move(read.bytes);

    QEventLoop loop;
    QProgressDialog progress(tr("Converting %1 to MT940…").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 0,
                             &window_);
    progress.setWindowTitle(tr("Opening a camt file"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400); // a day's statements convert before it shows
    const QPointer<QThread> worker = QThread::create([job] {
        iso20022::Mt940ConversionSettings settings;
        settings.maxProblems = kMostListed;
        // Shown with its errors, so that they can be mended; a save asks first.
        settings.allowErrors = true;
        settings.mt940Lines = true;
        settings.cancel = &job->cancel;
        job->result = iso20022::convertToMt940(job->camt, settings);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    if (progress.wasCanceled() || (worker && !worker->isFinished())) {
        job->cancel = true;
        return {{}, true, std::nullopt};
    }
    iso20022::Mt940Conversion& result = job->result;
    if (!result.written())
        return {{}, false, result.refusal};
    conversion_ = std::move(result);
    fileName_ = QFileInfo(path).fileName();
    return {std::exchange(conversion_.mt940, {}), false, std::nullopt, conversion_.errors(),
            sourceText(path, conversion_.members)};
}

ConversionFindings CamtImport::findings() const
{
    // The status bar names the file beside the message it held: "bank.zip, camt.053.001.08".
    ConversionFindings findings{fileName_ + QStringLiteral(", ") + conversion_.message, {},
                                conversion_.conversion.errors, conversion_.conversion.warnings, {}};
    for (std::size_t index = 0; index < conversion_.problems.size(); ++index) {
        statements::Problem problem = conversion_.problems[index];
        problem.message += tr(" (camt line %1)").arg(problem.line);
        problem.line = conversion_.mt940Lines[index];
        (conversion_.byCheck[index] ? findings.checked : findings.problems).push_back(std::move(problem));
    }
    return findings;
}

} // namespace kbc
