/*
 * Turns journal rows into the status report, as plain text for a person or as JSON for a script.
 * Both public functions read the unmended refusals first and then the newest arrivals, so a recent
 * refusal can appear in both parts. Each row goes through one formatter per format, and the two
 * formatters share only the conversion of output names. The journal is only queried here, and
 * nothing is kept between calls.
 */
#include "inbox/inbox_status.h"

#include "platform/file_paths.h"
#include "core/number_text.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// The names are bytes in the journal, and both formats need them as text, in the order of the
// row's outputs.
QStringList outputNames(const ArrivalRow& row)
{
    QStringList names;
    for (const OutputRow& output : row.outputs)
        names.append(fileNameFromBytes(output.name));
    return names;
}

// One arrival as a headline, followed by indented lines for its warnings and reasons. The result
// always ends in a newline, so callers can join rows without a separator.
QString rowLine(const ArrivalRow& row)
{
    QString line = QStringLiteral("%1  %2  %3").arg(row.arrived.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                                      fileNameFromBytes(row.name), outcomeText(row.outcome));
    if (!row.account.isEmpty())
        line += QStringLiteral("  ") + row.account;
    // A row without statements, such as a file refused before any were counted, shows no counts
    // rather than zeros.
    if (row.statements > 0) {
        line += QStringLiteral("  ") + countedText(row.statements, Counted::Statement) + QStringLiteral(", ")
            + countedText(row.entries, Counted::Entry);
    }
    if (!row.outputs.empty())
        line += QStringLiteral("  -> ") + outputNames(row).join(QStringLiteral(", "));
    line += QLatin1Char('\n');
    for (const QString& warning : row.warnings)
        line += QStringLiteral("    warning: ") + warning + QLatin1Char('\n');
    // A refusal's reasons, and why one waits: the last lines say it.
    if (row.outcome == Outcome::Refused || row.outcome == Outcome::Waiting || row.outcome == Outcome::Repeat) {
        const QStringList reasons = row.reasons.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // At most the last five reasons are shown: with seven, mid(2) drops the first two; with
        // three, the max keeps the start at 0 and all are shown.
        for (const QString& reason : reasons.mid(std::max<qsizetype>(0, reasons.size() - 5)))
            line += QStringLiteral("    ") + reason + QLatin1Char('\n');
    }
    return line;
}

// Unlike the text line, this keeps the time as stored, uses the untranslated outcome and step
// names, and carries the reasons whole, so a script depends on neither language nor time zone.
QJsonObject rowJson(const ArrivalRow& row)
{
    QJsonArray warnings;
    for (const QString& warning : row.warnings)
        warnings.append(warning);
    return QJsonObject{
        {QStringLiteral("id"), row.id},
        {QStringLiteral("time"), row.arrived.toString(Qt::ISODateWithMs)},
        // The name as text, and its exact bytes where it is not UTF-8.
        {QStringLiteral("file"), QString::fromUtf8(row.name)},
        {QStringLiteral("fileBytes"), QString::fromLatin1(row.name.toBase64())},
        {QStringLiteral("sha256"), QString::fromLatin1(row.sha256)},
        {QStringLiteral("account"), row.account},
        {QStringLiteral("statements"), qint64(row.statements)},
        {QStringLiteral("entries"), qint64(row.entries)},
        {QStringLiteral("outcome"), outcomeName(row.outcome)},
        {QStringLiteral("step"), stepName(row.step)},
        {QStringLiteral("outputs"), QJsonArray::fromStringList(outputNames(row))},
        {QStringLiteral("reasons"), row.reasons},
        {QStringLiteral("mended"), row.mendedBy > 0},
        {QStringLiteral("warnings"), warnings},
    };
}

} // namespace

// The `most` limit applies to the latest arrivals only; every unmended refusal is listed, however
// old.
QString statusText(Journal& journal, int most)
{
    QString text;
    const std::vector<ArrivalRow> refusals = journal.unmendedRefusals();
    if (!refusals.empty()) {
        text += Texts::tr("Refused, not mended (put the mended file back into INBOX):") + QLatin1Char('\n');
        for (const ArrivalRow& row : refusals)
            text += rowLine(row);
        text += QLatin1Char('\n');
    }
    const std::vector<ArrivalRow> latest = journal.latest(most);
    if (latest.empty())
        return text + Texts::tr("No arrivals yet.") + QLatin1Char('\n');
    text += Texts::tr("Latest arrivals:") + QLatin1Char('\n');
    for (const ArrivalRow& row : latest)
        text += rowLine(row);
    return text;
}

QByteArray statusJson(Journal& journal, int most)
{
    QJsonArray refusals;
    for (const ArrivalRow& row : journal.unmendedRefusals())
        refusals.append(rowJson(row));
    QJsonArray latest;
    QJsonArray warnings;
    // Each warning is given twice: inside its row, and in one flat list with the arrival's id, so
    // a script can read the warnings without walking the rows.
    for (const ArrivalRow& row : journal.latest(most)) {
        latest.append(rowJson(row));
        for (const QString& warning : row.warnings)
            warnings.append(QJsonObject{{QStringLiteral("id"), row.id}, {QStringLiteral("message"), warning}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("unmendedRefusals"), refusals},
                                     {QStringLiteral("latest"), latest},
                                     {QStringLiteral("continuityWarnings"), warnings}})
        .toJson(QJsonDocument::Indented);
}

} // namespace kbc::inbox
