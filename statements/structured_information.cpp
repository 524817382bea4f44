#include "statements/structured_information.h"

#include "statements/swift_limits.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kbc::statements {
namespace {

using namespace std::string_view_literals;

std::string_view kept(std::string_view text, TextArena& texts) { return texts.keep(text); }

// "?NN" at `at`: the start of a subfield.
bool subfieldAt(std::string_view text, std::size_t at)
{
    return at + 2 < text.size() && text[at] == '?' && isDigit(text[at + 1]) && isDigit(text[at + 2]);
}

// The keywords of the purpose subfields; each starts a subfield of its own.
constexpr std::array kKeywords = {"EREF+"sv, "KREF+"sv, "MREF+"sv, "CRED+"sv, "DEBT+"sv, "SVWZ+"sv,
                                  "ABWA+"sv, "ABWE+"sv, "COAM+"sv, "OAMT+"sv};

std::string_view keywordOf(std::string_view subfield)
{
    for (const std::string_view keyword : kKeywords) {
        if (subfield.starts_with(keyword))
            return keyword;
    }
    return {};
}

// A purpose subfield shorter than its 27 characters ended early: its word ends there,
// and the text going on in the next subfield starts after a space. A full one may have
// been cut inside a word. `subfield` is all of it, "SVWZ+Apple Pay" with its keyword.
bool endsEarly(std::string_view subfield)
{
    const auto characters = std::count_if(subfield.begin(), subfield.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return std::size_t(characters) < kSubfieldLength && !subfield.empty() && subfield.back() != ' ';
}

// A text in one subfield, or continued in the next ones.
struct Segment {
    std::string_view keyword; // empty: text before any keyword
    std::string_view first;
    std::string continued; // `first` and what follows it, once there is more
    bool more = false;
    bool early = false; // its last purpose subfield ended early

    void add(std::string_view next)
    {
        if (!more && first.empty() && keyword.empty()) {
            first = next;
            return;
        }
        if (!more)
            continued = first;
        continued += next;
        more = true;
    }
    // The next purpose subfield, after a space where the last one ended early. A
    // reference or identifier goes on as it is: it has no words.
    void addPurpose(std::string_view next)
    {
        const bool words = keyword.empty() || keyword == "SVWZ+" || keyword == "ABWA+" || keyword == "ABWE+";
        if (words && early && !next.empty() && next.front() != ' ')
            add(" ");
        add(next);
        early = endsEarly(next);
    }
    std::string_view text(TextArena& texts)
    {
        if (more) {
            first = texts.keep(continued);
            more = false;
        }
        return first;
    }
};

void appendWithSpace(std::string& to, std::string_view text)
{
    if (text.empty())
        return;
    if (!to.empty())
        to += ' ';
    to += text;
}

} // namespace

std::string_view trimmedSpaces(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

StructuredInformation parseInformation(std::span<const std::string_view> lines, bool credit, TextArena& texts)
{
    StructuredInformation result;
    // The lines joined are kept once; every value is a view into them, and only one that
    // spans subfields (a purpose over ?20 ?21, a name over ?32 ?33) is a text of its own.
    std::string_view text;
    if (lines.size() == 1) {
        text = lines.front();
    } else {
        std::string joined;
        for (const std::string_view line : lines)
            joined += line;
        text = kept(joined, texts);
    }
    if (text.size() < 6 || !isDigit(text[0]) || !isDigit(text[1]) || !isDigit(text[2]) || !subfieldAt(text, 3)) {
        // "999" before free text is the German banks' mark of an unstructured :86:.
        if (text.starts_with("999"sv) && (text.size() == 3 || !isDigit(text[3]))) {
            result.gvc = text.substr(0, 3);
            text.remove_prefix(3);
            // The blank that keeps a digit apart from the code.
            if (text.size() > 1 && text.front() == ' ' && isDigit(text[1]))
                text.remove_prefix(1);
        }
        result.remittance = text;
        return result;
    }
    result.structured = true;
    result.gvc = text.substr(0, 3);

    std::vector<Segment> purpose;
    Segment name;
    Segment others;
    Party counterparty;
    for (std::size_t at = 3; at < text.size();) {
        const int code = (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
        std::size_t end = at + 3;
        while (end < text.size() && !subfieldAt(text, end))
            ++end;
        const std::string_view value = text.substr(at + 3, end - at - 3);
        if (code == 0) {
            result.bookingText = value;
        } else if (code == 10) {
            result.primanota = trimmedSpaces(value);
        } else if ((code >= 20 && code <= 29) || (code >= 60 && code <= 63)) {
            if (const std::string_view keyword = keywordOf(value); !keyword.empty())
                purpose.push_back({keyword, value.substr(keyword.size()), {}, false, endsEarly(value)});
            else if (purpose.empty())
                purpose.push_back({{}, value, {}, false, endsEarly(value)});
            else
                purpose.back().addPurpose(value);
        } else if (code == 30) {
            counterparty.bic = trimmedSpaces(value);
        } else if (code == 31) {
            const std::string_view account = trimmedSpaces(value);
            (isValidIban(account) ? counterparty.iban : counterparty.otherAccount) = account;
        } else if (code == 32 || code == 33) {
            name.add(value);
        } else if (code == 34) {
            result.textKeyExtension = trimmedSpaces(value);
        } else {
            others.add(text.substr(at, end - at));
        }
        at = end;
    }
    counterparty.name = trimmedSpaces(name.text(texts));
    result.otherSubfields = others.text(texts);

    TransactionDetails& details = result.details;
    std::string remittance;
    std::size_t remittanceSegments = 0;
    std::string_view onlyRemittance;
    for (Segment& segment : purpose) {
        const std::string_view value = trimmedSpaces(segment.text(texts));
        if (segment.keyword == "EREF+"sv) {
            if (value != kNotProvided)
                details.endToEndId = value;
        } else if (segment.keyword == "KREF+"sv) {
            details.instructionId = value;
        } else if (segment.keyword == "MREF+"sv) {
            details.mandateId = value;
        } else if (segment.keyword == "CRED+"sv) {
            details.creditorId = value;
        } else if (segment.keyword == "ABWA+"sv) {
            details.ultimateDebtor.name = value;
        } else if (segment.keyword == "ABWE+"sv) {
            details.ultimateCreditor.name = value;
        } else if (segment.keyword == "SVWZ+"sv || segment.keyword.empty()) {
            appendWithSpace(remittance, segment.text(texts));
            onlyRemittance = segment.text(texts);
            ++remittanceSegments;
        } else {
            // A keyword camt has no element for keeps its name in the text.
            appendWithSpace(remittance, std::string(segment.keyword) + std::string(segment.text(texts)));
            remittanceSegments += 2;
        }
    }
    result.remittance = remittanceSegments == 1 ? onlyRemittance : kept(remittance, texts);
    (credit ? details.debtor : details.creditor) = counterparty;
    return result;
}

bool isValidIban(std::string_view text)
{
    if (text.size() < 5 || text.size() > 34 || !isUpper(text[0]) || !isUpper(text[1]) || !isDigit(text[2])
        || !isDigit(text[3]))
        return false;
    if (!std::all_of(text.begin() + 4, text.end(), [](char c) { return isDigit(c) || isUpper(c); }))
        return false;
    // The country and check digits moved to the end, letters as 10..35, modulo 97 is 1.
    int remainder = 0;
    const auto add = [&remainder](char c) {
        if (isDigit(c)) {
            remainder = (remainder * 10 + (c - '0')) % 97;
        } else {
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
        }
    };
    std::for_each(text.begin() + 4, text.end(), add);
    std::for_each(text.begin(), text.begin() + 4, add);
    return remainder == 1;
}

std::string_view ibanIn(std::string_view account, TextArena& texts)
{
    account = trimmedSpaces(account);
    std::string compact;
    if (account.find(' ') != std::string_view::npos) {
        std::copy_if(account.begin(), account.end(), std::back_inserter(compact), [](char c) { return c != ' '; });
        account = compact;
    }
    if (!isValidIban(account)) {
        const bool currencyAfter = account.size() > 3
            && std::all_of(account.end() - 3, account.end(), [](char c) { return isUpper(c); });
        if (!currencyAfter || !isValidIban(account.substr(0, account.size() - 3)))
            return {};
        account.remove_suffix(3);
    }
    return compact.empty() ? account : kept(account, texts);
}

} // namespace kbc::statements
