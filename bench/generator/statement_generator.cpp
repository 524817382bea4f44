/*
 * Writes text with the line order of MT940 statements but random digits for dates, amounts and
 * balances, so the sums need not agree and the dates need not exist. take() starts statements
 * until the target is reached, and every line goes through line(), which checks the size first.
 * One generator with a fixed start feeds all choices, so the order of draws is part of the output.
 */
#include "bench/generator/statement_generator.h"

#include "bench/generator/random.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kbc::bench {
namespace {

// N comes from the array, so the draw still covers all choices when one is added.
template <std::size_t N>
std::string_view pick(Random& random, const std::array<std::string_view, N>& choices)
{
    return choices[std::size_t(random.below(int(N)))];
}

constexpr std::array<std::string_view, 4> kBanks = {"ABNANL2AXXX", "DEUTDEFFXXX", "POFICHBEXXX", "RABONL2UXXX"};
constexpr std::array<std::string_view, 4> kTransactionTexts = {
    "GIRO   428428 KPN - DIGITENNE    BETALINGSKENM.  000000042188659",
    "BEA   NR:XXX1234   21.05.11/12.54 DIRCKIII FIL2500 KATWIJK,PAS999",
    "GIRO AUS ONLINE-SIC 80532 AUFTRAGGEBER: JANE DOE EXAMPLESTRASSE",
    "899?00STORNO?109392?20STORNO RECHNUNGSABSCHLUSS?21PER 01.02.2",
};
constexpr std::array<std::string_view, 3> kContinuations = {
    "5314606715                       BETREFT FACTUUR D.D. 20-05-2011",
    " 10 1234 XXXX 131209CH98765432 MITTEILUNGEN: RECHNUNG XXXXXXXXXXXX",
    "020?3050652124?31900932005?32GEBUEHREN MANUELL GG UST-FRE?33I",
};

// Appends whole statements line by line until the text reaches its target size.
class StatementWriter {
public:
    StatementWriter(qsizetype targetBytes, LineEnd lineEnd)
        : target_(targetBytes), lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n")
    {
        // A line starts only below the target and the longest is shorter than 128 bytes, so the
        // last one fits without another allocation.
        text_.reserve(targetBytes + 128);
    }

    QByteArray take()
    {
        while (text_.size() < target_)
            writeStatement();
        // Hands the buffer over instead of copying it and leaves text_ moved from, so a writer
        // serves one take().
        return std::move(text_);
    }

private:
    // Sixteen lines, two of them ":25:" and ":28:". Stops as soon as the target is
    // reached, so the text may end inside a statement but always after a line end.
    void writeStatement()
    {
        ++statementNumber_;
        line([&] { append("{1:F01"); append(pick(random_, kBanks)); append("0000000000}{2:I940XXXXXXXXXXXXN}{4:"); });
        line([&] { append(":20:STMT"); number(statementNumber_); });
        line([&] { append(":25:"); accountValue(); });
        line([&] { append(":28:"); statementNumberValue(); });
        line([&] { append(":60F:C"); digits(6); append("EUR"); amount(); });
        for (int i = 0; i < 4; ++i) {
            line([&] { append(":61:"); digits(10); append(random_.below(2) ? "D" : "C"); amount(); append("N426NONREF"); });
            line([&] { append(":86:"); append(pick(random_, kTransactionTexts)); });
        }
        line([&] { append(pick(random_, kContinuations)); });
        line([&] { append(":62F:C"); digits(6); append("EUR"); amount(); });
        line([&] { append("-}"); });
    }

    template <typename Body>
    void line(Body body)
    {
        // Once the target is reached the body does not run, so the remaining calls in the
        // statement add nothing and draw no random numbers.
        if (text_.size() >= target_)
            return;
        body();
        append(lineEnd_);
    }

    // A third each: a fillable digit run, ten digits, or a value with letters or a slash.
    void accountValue()
    {
        switch (random_.below(3)) {
        case 0: digits(1 + random_.below(9)); break;
        case 1: digits(10); break;
        default:
            if (random_.below(2)) {
                // Eighteen characters in the shape of a Dutch IBAN; the digits after the bank code
                // are random, so the check digits 71 need not match.
                append("NL71RABO");
                digits(10);
            } else {
                digits(8);
                append("/");
                digits(9);
            }
        }
    }

    void statementNumberValue()
    {
        switch (random_.below(3)) {
        case 0: digits(1 + random_.below(9)); break;
        case 1: digits(10); break;
        default:
            // One to five digits, a slash and one to three digits, such as 28/1 or 00417/093.
            digits(1 + random_.below(5));
            append("/");
            digits(1 + random_.below(3));
        }
    }

    void amount()
    {
        // Leading zeros are possible: the digits 0, 0, 7 and then 5, 0 give 007,50.
        digits(1 + random_.below(6));
        append(",");
        digits(2);
    }

    void digits(int count)
    {
        for (int i = 0; i < count; ++i)
            text_.append(char('0' + random_.below(10)));
    }

    void number(qsizetype value) { text_.append(QByteArray::number(value)); }
    void append(std::string_view piece) { text_.append(piece.data(), qsizetype(piece.size())); }

    const qsizetype target_;
    // Views a string literal, which outlives the writer.
    const std::string_view lineEnd_;
    Random random_;
    QByteArray text_;
    qsizetype statementNumber_ = 0;
};

} // namespace

QByteArray generateStatement(qsizetype targetBytes, LineEnd lineEnd)
{
    return StatementWriter(targetBytes, lineEnd).take();
}

} // namespace kbc::bench
