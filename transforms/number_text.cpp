#include "transforms/number_text.h"

#include <QCoreApplication>

#include <cstdint>
#include <iterator>

namespace kbc {
namespace {

struct Words {
    const char* one;
    const char* many;
};

// In the order of Counted.
constexpr Words kWords[] = {
    {QT_TRANSLATE_NOOP("kbc::Counted", "error"), QT_TRANSLATE_NOOP("kbc::Counted", "errors")},
    {QT_TRANSLATE_NOOP("kbc::Counted", "warning"), QT_TRANSLATE_NOOP("kbc::Counted", "warnings")},
    {QT_TRANSLATE_NOOP("kbc::Counted", "statement"), QT_TRANSLATE_NOOP("kbc::Counted", "statements")},
    //: An entry is one booked line of a bank statement (":61:" in MT940, "Ntry" in camt).
    {QT_TRANSLATE_NOOP("kbc::Counted", "entry"), QT_TRANSLATE_NOOP("kbc::Counted", "entries")},
    {QT_TRANSLATE_NOOP("kbc::Counted", "file"), QT_TRANSLATE_NOOP("kbc::Counted", "files")},
    {QT_TRANSLATE_NOOP("kbc::Counted", "line"), QT_TRANSLATE_NOOP("kbc::Counted", "lines")},
    //: What "Add Zeros" did: the account and statement number values it filled with zeros.
    {QT_TRANSLATE_NOOP("kbc::Counted", "value filled"), QT_TRANSLATE_NOOP("kbc::Counted", "values filled")},
    //: What "Format text" did: bare LF line ends turned into CR LF.
    {QT_TRANSLATE_NOOP("kbc::Counted", "line end converted"), QT_TRANSLATE_NOOP("kbc::Counted", "line ends converted")},
};
static_assert(std::size(kWords) == std::size_t(Counted::LineEndConverted) + 1);

// The decimal digits of |value|, most significant first; the unsigned magnitude so that
// the most negative value has one too.
QString digitsOf(qint64 value)
{
    std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    QString digits;
    do {
        digits.prepend(QLatin1Char(char('0' + magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    return digits;
}

} // namespace

QString countText(qint64 count)
{
    // The separator is the translation's: "1,000 Warnungen" would read to a German as one.
    //: The thousands separator of counts in this language's sentences, as "1,000 errors".
    const QString separator = QCoreApplication::translate("kbc::Counted", ",", "thousands separator");
    QString digits = digitsOf(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

QString countedText(qint64 count, Counted what)
{
    const Words& words = kWords[std::size_t(what)];
    return countText(count) + QLatin1Char(' ')
        + QCoreApplication::translate("kbc::Counted", count == 1 ? words.one : words.many);
}

QString amountText(qint64 units, int decimals)
{
    QString digits = digitsOf(units);
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, QLatin1Char('0')));
    digits.insert(digits.size() - decimals, QLatin1Char(','));
    return units < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace kbc
