/*
 * Builds MT940 statements for 5000 accounts, each with its own running balance in cents. For each
 * statement a random account is drawn, its balance printed, 2 to 31 entries booked on it and the
 * result printed as the closing balance. The faults go only into the text, not into the stored
 * balances, so a later statement of the same account opens at the correct sum. The random numbers
 * start from a fixed state, so the order of draws decides the text: adding or moving one changes
 * what follows.
 */
#include "bench/generator/bank_statements.h"

#include "bench/generator/random.h"
#include "bench/generator/statement_text.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kbc::bench {
namespace {

// Umlauts are UTF-8 bytes. A literal is split where the next letter is a hex digit: the escape
// \x9f would otherwise take in the b after it.
constexpr std::array<std::string_view, 6> kNames = {"J\xc3\xb6rg M\xc3\xbcller", "Erika Musterfrau GmbH", "Stadtwerke M\xc3\xbcnchen",
                                                    "Gro\xc3\x9f" "b\xc3\xa4" "ckerei Wei\xc3\x9f", "Versicherung AG",
                                                    "Fran\xc3\xa7ois B\xc3\xa9rard"};
constexpr std::array<std::string_view, 5> kPurposes = {
    "Rechnung 2026-4711 vom 15.12.2026 Kundennummer 123456",
    "Miete Dezember Wohnung 3 links",
    "Abschlag Strom Vertrag 998877 Z\xc3\xa4hler 1234567",
    "Beitrag 2026 Police 55-443322-1 Danke f\xc3\xbcr Ihre Zahlung",
    "Gutschrift R\xc3\xbc" "ckerstattung \xc3\x9c" "berzahlung",
};
constexpr int kAccounts = 5000;

class Writer {
public:
    explicit Writer(qsizetype target) : target_(target), balances_(kAccounts, 100000) { text_.reserve(std::size_t(target) + 65536); }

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
        const std::size_t account = std::size_t(random_.below(kAccounts));
        const std::string day = fixed(1 + number_ % 28, 2);
        line({":20:STARTUMSE", fixed(number_ % 1000000, 6)});
        // Account 0 gives 0532013000, account 4999 gives 0532017999.
        line({":25:37040044/", fixed(532013000 + account, 10)});
        line({":28C:", fixed(number_ % 100000, 5), "/001"});
        balance(":60F:", day, balances_[account]);
        const int entries = 2 + random_.below(30);
        for (int i = 0; i < entries; ++i)
            entry(day, balances_[account]);
        // Now and then a closing balance off by a cent, or a day that does not exist.
        const std::int64_t closing = balances_[account] + (number_ % 101 == 0 ? 1 : 0);
        // The conditional yields a temporary string, which lives until the call returns, so the
        // view of it stays valid. Statement 157 is the first with day 32.
        balance(":62F:", number_ % 157 == 0 ? "32" : day, closing);
        line({"-"});
    }

    // `balance` refers to the account's slot in balances_, so the change is kept for the closing
    // line and for the account's next statement.
    void entry(std::string_view day, std::int64_t& balance)
    {
        const bool credit = random_.below(2) == 0;
        const std::int64_t cents = 1 + random_.below(500000);
        balance += credit ? cents : -cents;
        line({":61:2612", day, "12", day, credit ? "C" : "D", money(std::uint64_t(cents)), "NTRFNONREF//",
              fixed(random_.next() % 1000000000, 9)});
        const std::string info = structuredInformation(
            random_, credit ? "166?00SEPA-GUTSCHRIFT" : "177?00SEPA-\xc3\x9c" "BERWEISUNG", kPurposes, kNames);
        // Wrapped at 65 characters, wherever that falls; one line in a few hundred runs over.
        appendInformation(text_, info, random_.below(300) == 0 ? 70 : 65);
    }

    void balance(std::string_view tag, std::string_view day, std::int64_t cents)
    {
        line({tag, cents < 0 ? "D" : "C", "2612", day, "EUR", money(std::uint64_t(cents < 0 ? -cents : cents))});
    }

    void line(std::initializer_list<std::string_view> pieces) { appendLine(text_, pieces); }

    const qsizetype target_;
    Random random_;
    std::string text_;
    std::vector<std::int64_t> balances_;
    std::uint64_t number_ = 0;
};

} // namespace

QByteArray generateBankStatements(qsizetype targetBytes) { return Writer(targetBytes).take(); }

} // namespace kbc::bench
