/*
 * Works from names, times and patterns alone, without touching the disk or keeping state between
 * calls. A --name pattern has to pass patternFault first, which lets only known fields through;
 * outputName then fills it without a check of its own, and freeName numbers the result until the
 * caller's test finds it unused.
 */
#include "inbox/arrival_rules.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace kbc::inbox {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::inbox)
};

// Names that browsers and download managers give a file until it is complete.
constexpr std::array<QByteArrayView, 4> kDownloadSuffixes = {".part", ".tmp", ".crdownload", "~"};

// The names patternFault accepts. Each but the kind needs its branch in fieldValue, which gives
// the kind for whatever it does not match.
const std::array<QString, 5> kFields = {QStringLiteral("account"), QStringLiteral("date"), QStringLiteral("number"),
                                        QStringLiteral("source"), QStringLiteral("kind")};

QString fieldValue(const QString& field, const NameFields& fields)
{
    if (field == u"account")
        return fields.account;
    if (field == u"date")
        return fields.date;
    if (field == u"number")
        return fields.number;
    if (field == u"source")
        return fields.source;
    return fields.kind;
}

const QRegularExpression& fieldPattern()
{
    // Compiled once, on first use. A match holds no inner braces: in "{{date}}" only "{date}" is a
    // field, and the outer braces stay as text.
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
    return pattern;
}

} // namespace

bool isLeftAlone(QByteArrayView name)
{
    if (name.isEmpty() || name.startsWith('.'))
        return true;
    for (const QByteArrayView suffix : kDownloadSuffixes) {
        if (name.endsWith(suffix))
            return true;
    }
    return false;
}

// The limit itself counts as settled, so that a look at the time settlesAt gives is not too early:
// a change at 1000 with 500 to wait has settled at 1500.
bool hasSettled(qint64 nowMs, qint64 lastChangeMs, int settleMs) { return nowMs - lastChangeMs >= settleMs; }

qint64 settlesAt(qint64 lastChangeMs, int settleMs) { return lastChangeMs + settleMs; }

Refusal patternFault(const QString& pattern)
{
    if (pattern.contains(QLatin1Char('/')))
        return Texts::tr("--name makes a file name in OUTBOX: it cannot hold '/'");
    QRegularExpressionMatchIterator fields = fieldPattern().globalMatch(pattern);
    while (fields.hasNext()) {
        const QString field = fields.next().captured(1);
        // "{}" is refused here too: it captures an empty name, which is no field.
        if (std::find(kFields.begin(), kFields.end(), field) == kFields.end())
            return Texts::tr("--name knows {account}, {date}, {number}, {source} and {kind}, not {%1}").arg(field);
    }
    QString rest = pattern;
    rest.remove(fieldPattern());
    if (pattern.isEmpty() || (rest == pattern && pattern.trimmed().isEmpty()))
        return Texts::tr("--name needs a pattern, as {source}.sta");
    return std::nullopt;
}

QString outputName(const QString& pattern, const NameFields& fields)
{
    QString name;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = fieldPattern().globalMatch(pattern);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The text since the last field, then the value, which is not searched for fields again.
        name += pattern.mid(from, match.capturedStart() - from) + fieldValue(match.captured(1), fields);
        from = match.capturedEnd();
    }
    name += pattern.mid(from);
    // Done after filling, since a value may bring its own '/': account "12/34" in "{account}.sta"
    // gives "12_34.sta".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QChar(u'\0'), QLatin1Char('_'));
    for (qsizetype i = 0; i < name.size() && name[i] == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QString freeName(const QString& name, const std::function<bool(const QString&)>& taken)
{
    if (!taken(name))
        return name;
    // "day.sta" becomes "day-2.sta"; a name without an extension gets the number at its end.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the start begins no extension, and only the last one is split off: "a.tar.gz"
    // becomes "a.tar-2.gz".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    // Ends only once `taken` says no, so it has to do so for some number.
    for (int n = 2;; ++n) {
        const QString candidate = stem + QLatin1Char('-') + QString::number(n) + extension;
        if (!taken(candidate))
            return candidate;
    }
}

QString sourceName(const QString& fileName)
{
    // Without a '/' the index is -1, and the cut at 0 keeps the whole name.
    const QString base = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? base.left(dot) : base;
}

QString archiveFolder(const QString& inbox, QDate day)
{
    return inbox + QStringLiteral("/archive/") + day.toString(QStringLiteral("yyyy-MM"));
}

} // namespace kbc::inbox
