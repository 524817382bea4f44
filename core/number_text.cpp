#include "core/number_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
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

// The decimal digits of |value| at `to`, most significant first; the unsigned magnitude so
// that the most negative value has one too. Returns their end; 20 characters are room.
char* writeMagnitude(char* to, qint64 value)
{
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    return std::to_chars(to, to + 20, magnitude).ptr;
}

} // namespace

QString countText(qint64 count)
{
    // The separator is the translation's: "1,000 Warnungen" would read to a German as one.
    //: The thousands separator of counts in this language's sentences, as "1,000 errors".
    const QString separator = QCoreApplication::translate("kbc::Counted", ",", "thousands separator");
    char written[20];
    QString digits = QString::fromLatin1(written, writeMagnitude(written, count) - written);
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

QString amountText(qint64 units, int decimals) { return decimalText(units, decimals, {.mark = ',', .markAlways = true}); }

char* writeDecimal(char* to, qint64 units, int decimals, DecimalForm form)
{
    char digits[20];
    char* const end = writeMagnitude(digits, units);
    const std::size_t count = std::size_t(end - digits);
    const std::size_t after = std::size_t(std::max(decimals, 0));
    if (form.sign && units < 0)
        *to++ = '-';
    // The whole part, "0" where all digits are decimals.
    if (count <= after)
        *to++ = '0';
    else
        to = std::copy(digits, end - after, to);
    if (after > 0 || form.markAlways)
        *to++ = form.mark;
    if (after > count)
        to = std::fill_n(to, after - count, '0');
    return std::copy(end - std::min(after, count), end, to);
}

QString decimalText(qint64 units, int decimals, DecimalForm form)
{
    return QString::fromLatin1(decimalBytes(units, decimals, form));
}

QByteArray decimalBytes(qint64 units, int decimals, DecimalForm form)
{
    QByteArray text(qsizetype(decimalRoom(decimals)), Qt::Uninitialized);
    text.truncate(writeDecimal(text.data(), units, decimals, form) - text.data());
    return text;
}

} // namespace kbc
