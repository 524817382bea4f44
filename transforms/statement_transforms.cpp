/*
 * Runs a scan and then a copy over a whole text, in UTF-16 or in bytes. The scan tells how many
 * units will be added, the result is allocated once at that size, and the copy fills it, so scan
 * and copy have to agree on every insertion. The public overloads choose the text type, and the
 * templates reach its raw units through TextTraits.
 */
#include "transforms/statement_transforms.h"

#include "transforms/line_rules.h"

namespace kbc {
namespace {

// The code unit and view behind each text type, so that each transform below is
// written once for both overloads.
template <typename Text>
struct TextTraits;

template <>
struct TextTraits<QString> {
    using Unit = char16_t;
    static std::u16string_view view(QStringView text) { return {text.utf16(), std::size_t(text.size())}; }
    // QChar holds one 16-bit unit, so its buffer can be written as char16_t.
    static Unit* data(QString& text) { return reinterpret_cast<Unit*>(text.data()); }
};

template <>
struct TextTraits<QByteArray> {
    using Unit = char;
    static std::string_view view(QByteArrayView text) { return {text.data(), std::size_t(text.size())}; }
    static Unit* data(QByteArray& text) { return text.data(); }
};

template <typename Text, typename View>
AddZerosResult<Text> addZeros(View input)
{
    using Traits = TextTraits<Text>;
    const auto text = Traits::view(input);
    std::vector<rules::ZeroFill> fills;
    const std::size_t added = rules::findZeroFills(text, fills);

    AddZerosResult<Text> result;
    // Uninitialized memory, so the copy has to write every unit: ":25:123" gains seven zeros and
    // grows from 7 units to 14, yet counts as one value filled.
    result.text = Text(qsizetype(text.size() + added), Qt::Uninitialized);
    rules::copyWithZeroFills(text, fills, Traits::data(result.text));
    result.valuesFilled = qsizetype(fills.size());
    return result;
}

template <typename Text, typename View>
Unix2DosResult<Text> unix2Dos(View input)
{
    using Traits = TextTraits<Text>;
    const auto text = Traits::view(input);
    const rules::LineEndCount ends = rules::countLineEnds(text);

    Unix2DosResult<Text> result;
    // One CR LF is enough to refuse. An empty input also gives an empty text, so callers have to
    // look at refused.
    if (ends.crLf > 0) {
        result.refused = true;
        return result;
    }
    // Each bare LF gains one CR: "a\nb\n" has 4 units and 2 bare LFs, so 6 are allocated.
    result.text = Text(qsizetype(text.size() + ends.bareLf), Qt::Uninitialized);
    rules::copyWithCrLf(text, Traits::data(result.text));
    result.lineEndsConverted = qsizetype(ends.bareLf);
    return result;
}

} // namespace

AddZerosResult<QString> AddZeros(QStringView text) { return addZeros<QString>(text); }
AddZerosResult<QByteArray> AddZeros(QByteArrayView text) { return addZeros<QByteArray>(text); }
Unix2DosResult<QString> Unix2Dos(QStringView text) { return unix2Dos<QString>(text); }
Unix2DosResult<QByteArray> Unix2Dos(QByteArrayView text) { return unix2Dos<QByteArray>(text); }

QString valuesFilledText(qint64 count) { return countedText(count, Counted::ValueFilled); }
QString lineEndsConvertedText(qint64 count) { return countedText(count, Counted::LineEndConverted); }

} // namespace kbc
