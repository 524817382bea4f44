/*
 * Writes MT940 text to an XML file of the user's choice. The path is asked for first, the text is
 * then converted in memory, and only a successful conversion is passed on for writing. Cancelling
 * the dialog returns an empty string silently; the open file as target, a refused conversion and a
 * failed write each show a box under the same heading before returning empty.
 */
#include "window/camt_export.h"

#include "files/file_rules.h"
#include "iso20022/camt_writer.h"
#include "platform/desktop.h"
#include "platform/file_facts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace kbc {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::CamtExport)
};

// An MT942 holds interim reports, which camt.052 carries.
bool holdsReports(QByteArrayView mt940) { return mt940.startsWith(":34F:") || mt940.contains("\n:34F:"); }

// "Line 27: balances do not add up ...", the first few, so that the box stays readable.
QString firstProblems(const statements::CheckSummary& check)
{
    QStringList lines;
    for (const statements::Problem& problem : check.problems) {
        if (problem.severity != statements::Severity::Error)
            continue;
        // The message goes in last, so a "%1" inside it is not taken for a placeholder.
        lines << Texts::tr("Line %1: %2").arg(problem.line).arg(problem.message);
        // Counts only the errors listed; warnings skipped above do not use up the five.
        if (lines.size() == 5)
            break;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString exportAsCamt(Desktop& desktop, QByteArrayView mt940, const QString& currentFile)
{
    const QString error = Texts::tr("There is an error exporting the file");
    const QFileInfo current(currentFile);
    // Only the last suffix is dropped: "march.2024.sta" suggests "march.2024.camt053.xml".
    const QString startName = currentFile.isEmpty()
        ? QString()
        : current.absolutePath() + QLatin1Char('/') + current.completeBaseName() + QStringLiteral(".camt053.xml");
    const std::optional<QString> path = desktop.showFileDialog(
        FileDialogKind::Save, {Texts::tr("Export as camt.053..."), Texts::tr("ISO 20022 statements (*.xml);;All files (*)"),
                               current.absolutePath(), startName});
    if (!path)
        return {};
    // A document without a file has nothing to overwrite, so the comparison is skipped.
    if (!currentFile.isEmpty() && isSameFile(currentFile, *path)) {
        desktop.showMessageBox({error, MessageButtons::Ok, QString(),
                                fileErrorDetail(*path, Texts::tr("it is the open statement, which an export never replaces"))});
        return {};
    }
    iso20022::CamtWriteSettings settings;
    settings.message = holdsReports(mt940) ? iso20022::CamtMessage::Report : iso20022::CamtMessage::Statement;
    settings.createdAt = QDateTime::currentDateTimeUtc();
    const iso20022::CamtExport exported = iso20022::exportCamt(mt940, settings);
    // refusal is dereferenced below, so a result that is not ok() has to carry one. The check's
    // errors, if there are any, follow it on lines of their own.
    if (!exported.ok()) {
        const QString problems = firstProblems(exported.check);
        desktop.showMessageBox({error, MessageButtons::Ok, QString(),
                                *exported.refusal + (problems.isEmpty() ? QString() : QLatin1Char('\n') + problems)});
        return {};
    }
    // The write returns a value only when it failed, so entering this branch means refusal holds
    // the reason.
    if (const TextFileWrite refusal = desktop.writeTextFile(*path, exported.joined(), TextEncoding::Utf8)) {
        desktop.showMessageBox({error, MessageButtons::Ok, QString(), fileErrorDetail(*path, *refusal)});
        return {};
    }
    // Both values are filled in by one call, so a "%2" in the path stays as it is.
    return Texts::tr("Exported as %1 to %2")
        .arg(settings.message == iso20022::CamtMessage::Report ? QStringLiteral("camt.052.001.08")
                                                               : QStringLiteral("camt.053.001.08"),
             *path);
}

} // namespace kbc
