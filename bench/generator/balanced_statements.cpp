/*
 * Builds MT940 statements for one account whose figures agree, by keeping a running balance in
 * cents. take() appends whole statements until the target size is reached; each one prints the
 * balance, lets eight entries change it, then prints it again. The balance carries over, so a
 * statement opens where the one before closed.
 */
#include "bench/generator/balanced_statements.h"

#include "bench/generator/random.h"
#include "bench/generator/statement_text.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kbc::bench {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"Max Mustermann", "Erika Musterfrau GmbH", "Stadtwerke Musterstadt",
                                                    "Versicherung AG"};
constexpr std::array<std::string_view, 4> kPurposes = {
    "Rechnung 2019-4711 vom 15.02.2019 Kundennummer 123456",
    "Miete Februar Wohnung 3 links",
    "Abschlag Strom Vertrag 998877 Zaehler 1234567",
    "Beitrag 2019 Police 55-443322-1 Danke fuer Ihre Zahlung",
};

class Writer {
public:
    explicit Writer(qsizetype target) : target_(target) { text_.reserve(std::size_t(target) + 4096); }

    QByteArray take()
    {
        while (qsizetype(text_.size()) < target_)
            statement();
        return QByteArray(text_.data(), qsizetype(text_.size()));
    }

private:
    void statement()
    {
        ++number_;
        // Runs from 01 to 28, so the day exists in February 2019: statement 1 gets 02, statement
        // 28 gets 01.
        const std::string day = fixed(1 + number_ % 28, 2);
        line({":20:STARTUMSE"});
        line({":25:DE89370400440532013000"});
        // fixed() pads but does not cut, so the remainder holds the number to five digits: 100000
        // becomes 00000.
        line({":28C:", fixed(number_ % 100000, 5), "/001"});
        balance(":60F:", day);
        for (int i = 0; i < 8; ++i)
            entry(day);
        balance(":62F:", day);
        line({"-"});
    }

    void entry(std::string_view day)
    {
        const bool credit = random_.below(2) == 0;
        const std::int64_t cents = 1 + random_.below(500000);
        // Books the same cents the :61: line shows, between the two balance lines of statement();
        // otherwise the closing balance would not add up.
        balance_ += credit ? cents : -cents;
        line({":61:1902", day, "02", day, credit ? "CR" : "DR", money(std::uint64_t(cents)), "NTRFNONREF//",
              fixed(random_.next() % 1000000000, 9)});
        const std::string info = structuredInformation(
            random_, credit ? "166?00SEPA-GUTSCHRIFT" : "177?00ONLINE-UEBERWEISUNG", kPurposes, kNames);
        // Wrapped at 65 characters, wherever that falls.
        appendInformation(text_, info, 65);
    }

    void balance(std::string_view tag, std::string_view day)
    {
        // The sign goes into the mark, so the amount is the magnitude: -1234 cents gives D and
        // 12,34.
        const std::uint64_t value = std::uint64_t(balance_ < 0 ? -balance_ : balance_);
        line({tag, balance_ < 0 ? "D" : "C", "1902", day, "EUR", money(value)});
    }

    void line(std::initializer_list<std::string_view> pieces) { appendLine(text_, pieces); }

    const qsizetype target_;
    Random random_;
    std::string text_;
    std::int64_t balance_ = 100000000; // EUR 1,000,000.00
    std::uint64_t number_ = 0;
};

} // namespace

QByteArray generateBalancedStatements(qsizetype targetBytes) { return Writer(targetBytes).take(); }

} // namespace kbc::bench
