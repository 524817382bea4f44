#include "statements/gvc_codes.h"

#include "statements/swift_limits.h"

#include <algorithm>
#include <array>

namespace kbc::statements {

namespace {

enum class Side { Either, Credit, Debit };

// One rule: an empty domain, family or sub-family stands for any. A family-wide rule
// names the side, or a debit could take a credit's code (a received transfer returned).
struct Rule {
    std::string_view domain, family, subFamily;
    Side side;
    bool batch;
    GvcCode code;
};

// The first rule that fits wins, so the narrower stand first. Sources: the German banks'
// correspondence of GVC and ISO codes (DFÜ-Abkommen, Anlage 3, Anhang 1, as the banks'
// format booklets reproduce it) and the pairs banks' own camt files show side by side
// (177, 106, 105, 087, 088, 082, 083, 101, 808); docs/camt.md lists them.
constexpr std::array kRules = {
    // Batch entries: one booking for many transfers or collections.
    Rule{"PMNT", "ICDT", "", Side::Debit, true, {"NTRF", "191", "SAMMLER"}},
    Rule{"PMNT", "IDDT", "", Side::Credit, true, {"NDDT", "192", "SAMMLER"}},
    // Charges and interest, in whichever family a bank books them.
    Rule{"", "", "CHRG", Side::Either, false, {"NCHG", "808", "ENTGELT"}},
    Rule{"", "", "FEES", Side::Either, false, {"NCHG", "808", "ENTGELT"}},
    Rule{"", "", "INTR", Side::Either, false, {"NINT", "805", "ZINSEN"}},
    // Credit transfers received and sent.
    Rule{"PMNT", "RCDT", "SDVA", Side::Either, false, {"NTRF", "088", "GUTSCHRIFT"}},
    Rule{"PMNT", "ICDT", "SDVA", Side::Either, false, {"NTRF", "087", "UEBERWEISUNG"}},
    Rule{"PMNT", "RCDT", "STDO", Side::Either, false, {"NSTO", "152", "DAUERAUFTRAG"}},
    Rule{"PMNT", "ICDT", "STDO", Side::Either, false, {"NSTO", "117", "DAUERAUFTRAG"}},
    Rule{"PMNT", "RCDT", "SALA", Side::Either, false, {"NTRF", "153", "LOHN/GEHALT"}},
    Rule{"PMNT", "ICDT", "RRTN", Side::Either, false, {"NRTI", "159", "RUECKUEBERWEISUNG"}},
    Rule{"PMNT", "ICDT", "ESCT", Side::Either, false, {"NTRF", "177", "UEBERWEISUNG"}},
    Rule{"PMNT", "RCDT", "", Side::Credit, false, {"NTRF", "166", "GUTSCHRIFT"}},
    Rule{"PMNT", "ICDT", "", Side::Debit, false, {"NTRF", "116", "UEBERWEISUNG"}},
    // Direct debits: as the debtor, returned to the creditor, collected as the creditor.
    Rule{"PMNT", "RDDT", "BBDD", Side::Either, false, {"NDDT", "104", "FIRMENLASTSCHRIFT"}},
    Rule{"PMNT", "RDDT", "", Side::Debit, false, {"NDDT", "105", "LASTSCHRIFT"}},
    Rule{"PMNT", "IDDT", "UPDD", Side::Either, false, {"NRTI", "109", "RUECKLASTSCHRIFT"}},
    Rule{"PMNT", "IDDT", "", Side::Credit, false, {"NDDT", "171", "LASTSCHRIFTEINZUG"}},
    // Cards, cash and cheques.
    Rule{"PMNT", "CCRD", "CWDL", Side::Either, false, {"NMSC", "083", "AUSZAHLUNG"}},
    Rule{"PMNT", "CCRD", "", Side::Debit, false, {"NMSC", "106", "KARTENZAHLUNG"}},
    Rule{"PMNT", "CNTR", "CDPT", Side::Either, false, {"NCMI", "082", "EINZAHLUNG"}},
    Rule{"PMNT", "CNTR", "CWDL", Side::Either, false, {"NCMI", "083", "AUSZAHLUNG"}},
    Rule{"PMNT", "CNTR", "", Side::Credit, false, {"NCMI", "082", "EINZAHLUNG"}},
    Rule{"PMNT", "CNTR", "", Side::Debit, false, {"NCMI", "083", "AUSZAHLUNG"}},
    Rule{"PMNT", "ICHQ", "CCHQ", Side::Either, false, {"NCHK", "101", "SCHECK"}},
    Rule{"PMNT", "ICHQ", "", Side::Debit, false, {"NCHK", "101", "SCHECK"}},
    Rule{"PMNT", "RCHQ", "", Side::Credit, false, {"NCHK", "070", "SCHECKEINREICHUNG"}},
};

bool fits(std::string_view rule, std::string_view given) { return rule.empty() || rule == given; }

} // namespace

std::optional<GvcCode> gvcFor(const TransactionCode& code, bool credited, bool batch)
{
    if (code.domain.empty() && code.family.empty() && code.subFamily.empty())
        return std::nullopt;
    for (const Rule& rule : kRules) {
        const bool side = rule.side == Side::Either || (rule.side == Side::Credit) == credited;
        if ((!rule.batch || batch) && side && fits(rule.domain, code.domain) && fits(rule.family, code.family)
            && fits(rule.subFamily, code.subFamily))
            return rule.code;
    }
    return std::nullopt;
}

std::string_view postingTextOf(std::string_view gvc)
{
    const auto found = std::find_if(kRules.begin(), kRules.end(), [&](const Rule& rule) { return rule.code.gvc == gvc; });
    return found != kRules.end() ? found->code.postingText : std::string_view();
}

bool isGvc(std::string_view gvc) { return gvc.size() == 3 && allDigits(gvc); }

std::string_view swiftTypeOf(std::string_view code)
{
    if (code.size() >= 4 && (code[0] == 'N' || code[0] == 'F' || code[0] == 'S') && std::all_of(code.begin() + 1, code.begin() + 4, isUpperOrDigit)
        && (code.size() == 4 || code[4] == '+'))
        return code.substr(0, 4);
    return {};
}

std::optional<DkCode> parseDkCode(std::string_view code)
{
    if (swiftTypeOf(code).empty())
        return std::nullopt;
    std::array<std::string_view, 4> parts;
    std::size_t from = 0;
    for (std::string_view& part : parts) {
        if (from > code.size())
            break;
        const std::size_t plus = std::min(code.find('+', from), code.size());
        part = code.substr(from, plus - from);
        from = plus + 1;
    }
    return DkCode{parts[0], parts[1], parts[2], parts[3], {}};
}

std::string dkCodeText(const DkCode& code)
{
    std::string text(code.type);
    text += '+';
    text += code.gvc;
    if (!code.primanota.empty() || !code.extension.empty()) {
        text += '+';
        text += code.primanota;
    }
    if (!code.extension.empty()) {
        text += '+';
        text += code.extension;
    }
    return text;
}

} // namespace kbc::statements
