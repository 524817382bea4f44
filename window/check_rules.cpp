#include "window/check_rules.h"

#include "transforms/line_rules.h"
#include "transforms/statement_transforms.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace kbc {

namespace {

// Every rule a problem names, so that each gets its translation; the English is the id.
//: The rule column of the problems list: the short name of the check that found a problem.
[[maybe_unused]] constexpr const char* kRules[] = {
    QT_TRANSLATE_NOOP("kbc::Rule", "add-zeros"), QT_TRANSLATE_NOOP("kbc::Rule", "amount"),
    QT_TRANSLATE_NOOP("kbc::Rule", "balance"), QT_TRANSLATE_NOOP("kbc::Rule", "camt"),
    QT_TRANSLATE_NOOP("kbc::Rule", "camt-character"), QT_TRANSLATE_NOOP("kbc::Rule", "camt-cut"),
    QT_TRANSLATE_NOOP("kbc::Rule", "camt-omitted"), QT_TRANSLATE_NOOP("kbc::Rule", "character-set"),
    QT_TRANSLATE_NOOP("kbc::Rule", "continuation"), QT_TRANSLATE_NOOP("kbc::Rule", "continuity"),
    QT_TRANSLATE_NOOP("kbc::Rule", "currency"), QT_TRANSLATE_NOOP("kbc::Rule", "encoding"),
    QT_TRANSLATE_NOOP("kbc::Rule", "form"), QT_TRANSLATE_NOOP("kbc::Rule", "mark"),
    QT_TRANSLATE_NOOP("kbc::Rule", "type-blank"),
    QT_TRANSLATE_NOOP("kbc::Rule", "date"), QT_TRANSLATE_NOOP("kbc::Rule", "duplicate-field"),
    QT_TRANSLATE_NOOP("kbc::Rule", "end-of-file-mark"), QT_TRANSLATE_NOOP("kbc::Rule", "information-lines"),
    QT_TRANSLATE_NOOP("kbc::Rule", "line-ends"), QT_TRANSLATE_NOOP("kbc::Rule", "line-length"),
    QT_TRANSLATE_NOOP("kbc::Rule", "missing-field"), QT_TRANSLATE_NOOP("kbc::Rule", "mt940"),
    QT_TRANSLATE_NOOP("kbc::Rule", "no-statement"), QT_TRANSLATE_NOOP("kbc::Rule", "non-standard"),
    QT_TRANSLATE_NOOP("kbc::Rule", "other-currency"), QT_TRANSLATE_NOOP("kbc::Rule", "separator"),
    QT_TRANSLATE_NOOP("kbc::Rule", "statement-line-lines"), QT_TRANSLATE_NOOP("kbc::Rule", "stray-text"),
    QT_TRANSLATE_NOOP("kbc::Rule", "trailing-blanks"), QT_TRANSLATE_NOOP("kbc::Rule", "trailing-text"),
    QT_TRANSLATE_NOOP("kbc::Rule", "unknown-field"), QT_TRANSLATE_NOOP("kbc::Rule", "wrapped-line"),
    QT_TRANSLATE_NOOP("kbc::Rule", "zip-member"),
};

} // namespace

QString ruleName(const QString& id)
{
    // A rule without a translation (a new one) shows its id.
    return QCoreApplication::translate("kbc::Rule", id.toLatin1().constData());
}

// "Add Zeros" only ever inserts, and only inside a line, so the two texts have the
// same lines in the same order and a line of the same length is the same line: only
// the lines that grew are compared.
std::vector<TextRange> insertedZeros(QByteArrayView before, QByteArrayView after)
{
    using rules::findUnit;
    std::vector<TextRange> zeros;
    const char* old = before.data();
    const char* const oldEnd = old + before.size();
    const char* const start = after.data();
    const char* now = start;
    const char* const nowEnd = now + after.size();
    while (old != oldEnd && now != nowEnd) {
        const char* const oldLf = findUnit(old, oldEnd, rules::kLf);
        const char* const nowLf = findUnit(now, nowEnd, rules::kLf);
        if (const qsizetype grown = (nowLf - now) - (oldLf - old); grown > 0) {
            const char* at = std::mismatch(old, oldLf, now).second;
            // Zeros inserted in front of a value that starts with a zero match from
            // that zero on; the run that was inserted is the one in front.
            while (at != now && at[-1] == '0')
                --at;
            zeros.push_back({at - start, grown});
        }
        if (oldLf == oldEnd || nowLf == nowEnd)
            break;
        old = oldLf + 1;
        now = nowLf + 1;
    }
    return zeros;
}

void numberAsTextBoxLines(QByteArrayView utf8, std::vector<statements::Problem>& problems)
{
    const char* const end = utf8.data() + utf8.size();
    const char* line = utf8.data();
    qsizetype lfLine = 1;
    qsizetype boxLine = 1;
    for (statements::Problem& problem : problems) {
        // One pass: each stretch of text is looked at once, up to the problem's line.
        while (lfLine < problem.line && line != end) {
            const char* lf = static_cast<const char*>(std::memchr(line, '\n', std::size_t(end - line)));
            const char* const lineEnd = lf ? lf : end;
            const qsizetype crs = std::count(line, lineEnd, '\r');
            const bool crLf = lf && lf != line && lf[-1] == '\r';
            boxLine += crs - (crLf ? 1 : 0);
            if (!lf)
                break;
            ++lfLine;
            ++boxLine;
            line = lf + 1;
        }
        if (problem.line == lfLine)
            problem.line = boxLine;
    }
}

} // namespace kbc
