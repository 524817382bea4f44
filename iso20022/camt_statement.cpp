/*
 * Writes one statement of the shared statement model as a camt.053 Stmt or a camt.052 Rpt element.
 * statement() refuses what does not fit before it opens an element, then calls the writers of the
 * parts in the order the camt schema fixes, and entry() does the same for each booking. They share
 * one XmlWriter, the statement's currency and an arena for joined text, which statement() renews
 * each time. Trouble has two ways out: a warning for content that is left out, and the LineRefusal
 * for a statement that cannot be written correctly.
 */
#include "iso20022/camt_statement.h"

#include "iso20022/xml_writer.h"
#include "statements/gvc_codes.h"
#include "statements/statement_figures.h"
#include "statements/structured_information.h"
#include "core/number_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace kbc::iso20022 {

namespace {
// This file's texts, in the user's language.
struct Texts {
    // The QT_TRANSLATE_NOOP texts below name this same context and must go on doing so. That macro
    // only marks a text for translation, so the field names are handed to XmlWriter untranslated.
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

using namespace std::string_view_literals;
using statements::Amount;
using statements::Balance;
using statements::Date;
using statements::ibanIn;
using statements::parseInformation;
using statements::Severity;
using statements::Statement;
using statements::StructuredInformation;
using statements::Transaction;
using statements::trimmedSpaces;

// What the schema allows (Max35Text, Max34Text, Max140Text, Max500Text).
constexpr std::size_t kMax34 = 34;
constexpr std::size_t kMax35 = 35;
constexpr std::size_t kMax140 = 140;
constexpr std::size_t kMax500 = 500;
// Camt amounts have at most five fraction digits; decimal() refuses finer ones.
constexpr int kMostDecimals = 5;
// A statement's elements sit in Document and BkToCstmrStmt.
constexpr int kStatementDepth = 2;

// A number of one to `most` digits.
bool isNumber(std::string_view text, std::size_t most) { return !text.empty() && text.size() <= most && statements::allDigits(text); }

// "NONREF" is the MT940 way of saying there is no reference.
std::string_view reference(std::string_view text)
{
    // Trimmed first, so that "NONREF" followed by spaces also counts as no reference. Callers can
    // then test for empty alone.
    text = trimmedSpaces(text);
    return text == "NONREF"sv ? std::string_view() : text;
}

std::string isoDate(const Date& date)
{
    // The digits are written over the zeros at offsets 0, 5 and 8, which leaves the hyphens
    // standing: 5 March 2024 becomes "2024-03-05".
    std::string text = "0000-00-00";
    writeDigits(text.data(), date.year, 4);
    writeDigits(text.data() + 5, date.month, 2);
    writeDigits(text.data() + 8, date.day, 2);
    return text;
}

// ":13D:2011241100+0100" as an ISO date and time with its offset; empty when not of that form.
std::string isoDateTime(std::string_view value)
{
    // The fixed offsets below rely on this check. "2011241100+0100" gives
    // "2020-11-24T11:00:00+01:00": the sign stands at 10, the offset's hours at 11 and its minutes
    // at 13. The century is taken as 20 and the seconds as 00.
    if (!statements::isDateTime(value))
        return {};
    const auto two = [&](std::size_t at) { return std::string(value.substr(at, 2)); };
    return "20" + two(0) + '-' + two(2) + '-' + two(4) + 'T' + two(6) + ':' + two(8) + ":00" + value[10] + two(11) + ':'
        + two(13);
}

// Lines as one text: MT940 wraps its fields at 65 characters, wherever a word ends.
std::string_view joined(std::span<const std::string_view> lines, statements::TextArena& texts)
{
    // A single line is returned as it stands, without a copy. Several are joined with nothing
    // between them and kept in the arena, so that result lasts only until the arena is cleared.
    if (lines.size() == 1)
        return lines.front();
    std::string text;
    for (const std::string_view line : lines)
        text += line;
    return texts.keep(text);
}

bool isBic(std::string_view text)
{
    // The length is tested first, which keeps the range from 4 to 6 inside the text. The letters
    // there, the country code, tell a BIC from an eight-digit German sort code: "12345678" has
    // "56" in that place and fails.
    return (text.size() == 8 || text.size() == 11) && std::all_of(text.begin(), text.end(), statements::isUpperOrDigit)
        && std::all_of(text.begin() + 4, text.begin() + 6, statements::isUpper);
}

} // namespace

class StatementWriter::Impl {
public:
    Impl(statements::Output& out, statements::ProblemList& warnings, LineRefusal& refusal, CamtMessage message)
        : xml_(out, warnings, kStatementDepth), warnings_(warnings), refusal_(refusal), message_(message)
    {
    }

    void statement(const Statement& s)
    {
        // Frees what the statement before this one joined. No view into the arena may be kept from
        // one call to the next.
        texts_.clear();
        const bool report = message_ == CamtMessage::Report;
        // Both refusals come before the first element is opened, so a refused statement leaves
        // nothing in the output.
        if (s.interim() != report) {
            refusal_.set(s.line, report ? Texts::tr("line %1: an MT940 statement, not an MT942 interim report: "
                                                         "write it with --export camt053").arg(s.line)
                                        : Texts::tr("line %1: an MT942 interim report, not an MT940 statement: "
                                                         "write it with --export camt052").arg(s.line));
            return;
        }
        // Set before any part is written: account() writes it as the account's currency, and the
        // balances and entries fall back on it where they name none of their own.
        currency_ = statements::currencyOf(s);
        if (currency_.empty()) {
            refusal_.set(s.line, Texts::tr("line %1: the statement names no currency").arg(s.line));
            return;
        }
        // The calls from here to the closing tag follow the element sequence of the schema.
        // Changing their order would make the document invalid even if every element were right.
        xml_.open(report ? "Rpt"sv : "Stmt"sv);
        identification(s);
        account(s);
        balance(s.opening, "OPBD");
        balance(s.closing, "CLBD");
        balance(s.available, "CLAV");
        for (const Balance& forward : s.forward)
            balance(forward, "FWAV");
        if (report)
            summary(s);
        for (const Transaction& entry : s.transactions)
            this->entry(s, entry);
        if (s.information.count > 0) {
            // The statement's own :86: stands after the closing balance, so a problem with it is
            // shown on the line after that one. Without a closing balance the statement's first
            // line has to do.
            const qsizetype line = s.closing.present() ? s.closing.line + 1 : s.line;
            xml_.text(report ? "AddtlRptInf"sv : "AddtlStmtInf"sv, trimmedSpaces(joined(s.lines(s.information), texts_)),
                      kMax500, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the statement's :86: information"));
        }
        xml_.close(report ? "Rpt"sv : "Stmt"sv);
    }

private:
    template <typename Message>
    void warn(qsizetype line, Message&& message)
    {
        // Used for content that is dropped while the statement is still written. The callers here
        // pass a callable, which is handed on uncalled, so the text is not made in this method.
        warnings_.add(line, Severity::Warning, "camt-omitted", std::forward<Message>(message));
    }

    void identification(const Statement& s)
    {
        const bool report = message_ == CamtMessage::Report;
        // :20: alone repeats ("STARTUMSE" on every statement of a German bank): with the number it tells them apart.
        std::string id(trimmedSpaces(s.reference.value));
        // Reference "STARTUMSE", number "12" and sequence "1" give "STARTUMSE/12/1", or
        // "STARTUMSE/12" without a sequence.
        id += '/';
        id += s.number.value;
        if (!s.sequence.empty()) {
            id += '/';
            id += s.sequence;
        }
        xml_.text("Id", id, kMax35, s.reference.line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :20: reference with the :28C: number"));
        if (!s.sequence.empty()) {
            if (isNumber(s.sequence, statements::kNumberDigits)) {
                xml_.open(report ? "RptPgntn"sv : "StmtPgntn"sv);
                xml_.plain("PgNb", s.sequence);
                // Only a closing balance that is present and intermediate says that more pages
                // follow. A final one, or none at all, marks the page as the last.
                xml_.plain("LastPgInd", s.closing.present() && !s.closing.final ? "false"sv : "true"sv);
                xml_.close(report ? "RptPgntn"sv : "StmtPgntn"sv);
            } else {
                warn(s.number.line, [&] {
                    return Texts::tr(":28C: sequence %1 is no page number of up to 5 digits: left out of StmtPgntn")
                        .arg(statements::q(s.sequence));
                });
            }
        }
        // The schema takes at most 18 digits here. An empty or longer number, or one with other
        // characters, leaves out both elements, but it is still part of Id above.
        if (isNumber(s.number.value, 18)) {
            xml_.plain("ElctrncSeqNb", s.number.value);
            xml_.plain("LglSeqNb", s.number.value);
        } else {
            warn(s.number.line, [] {
                return Texts::tr(":28C: statement number is not a number: left out of ElctrncSeqNb and LglSeqNb");
            });
        }
        // Only a report gets its creation time from :13D:. A value of another form costs the
        // element and a warning, not the report.
        if (report && s.dateTime.present()) {
            const std::string created = isoDateTime(s.dateTime.value);
            if (created.empty())
                warn(s.dateTime.line, [] {
                    return Texts::tr(":13D: is no date and time of the form YYMMDDhhmm+hhmm: left out of CreDtTm");
                });
            else
                xml_.plain("CreDtTm", created);
        }
        // A :21: of "NONREF" loses nothing and so gives no warning.
        if (s.relatedReference.present() && !reference(s.relatedReference.value).empty())
            warn(s.relatedReference.line,
                 [] { return Texts::tr("camt has no place for the :21: related reference: left out"); });
        // The search starts at 3, behind the currency code, and looks for anything but zeros and
        // the decimal comma: "EUR0," passes silently, "EUR100," gives the warning.
        if (s.floorLimit.present() && s.floorLimit.value.find_first_not_of("0,", 3) != std::string_view::npos)
            warn(s.floorLimit.line, [] { return Texts::tr("camt has no place for the :34F: floor limit: left out"); });
    }

    void account(const Statement& s)
    {
        xml_.open("Acct");
        xml_.open("Id");
        // An account in which no IBAN is found is not refused but written as free text under Othr,
        // where the schema allows 34 characters.
        if (const std::string_view iban = ibanIn(s.account.value, texts_); !iban.empty()) {
            xml_.plain("IBAN", iban);
        } else {
            xml_.open("Othr");
            xml_.text("Id", trimmedSpaces(s.account.value), kMax34, s.account.line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :25: account"));
            xml_.close("Othr");
        }
        xml_.close("Id");
        xml_.plain("Ccy", currency_);
        xml_.close("Acct");
    }

    // The decimal camt writes: a point, never a sign, at most five decimals.
    std::string decimal(Amount amount, qsizetype line)
    {
        // The sign is dropped because camt gives the direction apart from the amount, in
        // CdtDbtInd.
        amount = statements::magnitude(amount);
        // Zeros at the end can go without changing the value: 1234500 units with 7 decimals become
        // 12345 with 5, written 0.12345. With 1234501 units nothing can be cut, and the amount is
        // refused below rather than rounded.
        while (amount.decimals > kMostDecimals && amount.units % 10 == 0) {
            amount.units /= 10;
            --amount.decimals;
        }
        if (amount.decimals > kMostDecimals) {
            refusal_.set(line, Texts::tr("line %1: the amount has more decimals than camt's five").arg(line));
            // Writing goes on with zero, so that the elements already open are still closed in
            // order. Only the refusal tells that this figure is not the real one.
            amount = {};
        }
        return decimalBytes(amount.units, amount.decimals, {.mark = '.', .sign = false}).toStdString();
    }

    void balance(const Balance& b, std::string_view type)
    {
        // A balance lacking its amount or its date is left out whole and without a warning, since
        // Bal needs both.
        if (!b.present() || !b.amount || !b.date)
            return;
        xml_.open("Bal");
        xml_.open("Tp");
        xml_.open("CdOrPrtry");
        xml_.plain("Cd", type);
        xml_.close("CdOrPrtry");
        // An intermediate balance, as between the pages of one statement, keeps its type code and
        // is marked by the subtype INTM.
        if (!b.final) {
            xml_.open("SubTp");
            xml_.plain("Cd", "INTM");
            xml_.close("SubTp");
        }
        xml_.close("Tp");
        xml_.amount("Amt", statements::currencyOr(b.currency, currency_), decimal(*b.amount, b.line));
        xml_.plain("CdtDbtInd", b.mark == "D"sv ? "DBIT"sv : "CRDT"sv);
        xml_.open("Dt");
        xml_.plain("Dt", isoDate(*b.date));
        xml_.close("Dt");
        xml_.close("Bal");
    }

    // :90C: / :90D: of an interim report.
    void summary(const Statement& s)
    {
        if (s.credits.line == 0 && s.debits.line == 0)
            return;
        xml_.open("TxsSummry");
        const auto sum = [&](const statements::EntrySum& entries, std::string_view tag) {
            if (entries.line == 0)
                return;
            xml_.open(tag);
            // Count and amount are tested apart, so a sum that has just one of them still gets its
            // element.
            if (entries.count)
                xml_.plain("NbOfNtries", std::to_string(*entries.count));
            if (entries.amount)
                xml_.plain("Sum", decimal(*entries.amount, entries.line));
            xml_.close(tag);
        };
        sum(s.credits, "TtlCdtNtries");
        sum(s.debits, "TtlDbtNtries");
        xml_.close("TxsSummry");
    }

    static std::string_view statusCode(statements::EntryStatus status)
    {
        // With no default label, compilers that check enum switches can warn here when a status is
        // added. Until it has a case, such a status would be written as booked.
        switch (status) {
        case statements::EntryStatus::Pending:
            return "PDNG";
        case statements::EntryStatus::Information:
            return "INFO";
        case statements::EntryStatus::Booked:
            break;
        }
        return "BOOK";
    }

    void entry(const Statement& s, const Transaction& t)
    {
        // An entry without an amount is skipped whole, without a warning here.
        if (!t.amount)
            return;
        // A reversed debit puts money back on the account, so "RD" is a credit and "RC" a debit.
        // CdtDbtInd gives this resulting direction and RvslInd adds that it is a reversal: "RD"
        // becomes CRDT with RvslInd true.
        const bool credit = t.mark == "C"sv || t.mark == "RD"sv;
        const std::string_view currency = statements::currencyOr(t.currency, currency_);
        // :86: follows the :61: line and its supplementary details.
        const qsizetype informationLine = t.line + 1 + qsizetype(t.supplementaryDetails.count);
        // The direction is needed for parsing too, so it has to be worked out first. Views in the
        // result may point into the arena, which is not cleared until the next statement.
        const StructuredInformation info = parseInformation(s.lines(t.information), credit, texts_);

        xml_.open("Ntry");
        // Formatted once and handed to details(), so that the entry and its transaction show the
        // same figure and a refusal is set only once.
        const std::string amount = decimal(*t.amount, t.line);
        xml_.amount("Amt", currency, amount);
        xml_.plain("CdtDbtInd", credit ? "CRDT"sv : "DBIT"sv);
        if (t.mark.starts_with('R'))
            xml_.plain("RvslInd", "true");
        xml_.open("Sts");
        xml_.plain("Cd", statusCode(t.status));
        xml_.close("Sts");
        date("BookgDt", t.entryDate);
        date("ValDt", t.valueDate);
        xml_.text("AcctSvcrRef", reference(t.bankReference), kMax35, t.line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :61: bank reference"));
        transactionCode(t, info);
        details(s, t, info, currency, amount, informationLine);
        xml_.text("AddtlNtryInf", trimmedSpaces(info.bookingText), kMax500, informationLine, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: booking text ?00"));
        xml_.close("Ntry");
    }

    void date(std::string_view tag, const std::optional<Date>& d)
    {
        // A missing date leaves out the element, as an empty one would not be valid.
        if (!d)
            return;
        xml_.open(tag);
        xml_.plain("Dt", isoDate(*d));
        xml_.close(tag);
    }

    // The :61: type; with a German structured :86: its GVC, primanota and text key
    // extension after it, as the German banks write their proprietary code ("NTRF+166+9310+997").
    void transactionCode(const Transaction& t, const StructuredInformation& info)
    {
        const std::string code =
            info.structured ? statements::dkCodeText({t.type, info.gvc, info.primanota, info.textKeyExtension, {}}) : std::string(t.type);
        // The schema demands BkTxCd in each entry, so without a code it is written empty rather
        // than left out.
        if (code.empty()) {
            xml_.empty("BkTxCd");
            return;
        }
        xml_.open("BkTxCd");
        xml_.open("Prtry");
        xml_.text("Cd", code, kMax35, t.line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :61: type with the :86: GVC"));
        // The issuer says whose code it is: DK for the German form with the GVC, SWIFT for the
        // bare :61: type.
        xml_.plain("Issr", info.structured ? "DK"sv : "SWIFT"sv);
        xml_.close("Prtry");
        xml_.close("BkTxCd");
    }

    void details(const Statement& s, const Transaction& t, const StructuredInformation& info, std::string_view currency,
                 std::string_view amount, qsizetype line)
    {
        const statements::TransactionDetails& d = info.details;
        const std::string_view customer = reference(t.customerReference);
        // The :86: end-to-end id goes first and the :61: customer reference stands in for it. With
        // customer reference "INV7" alone, EndToEndId is "INV7" and there is no instruction id;
        // with an end-to-end id "E1" as well, "E1" is EndToEndId and "INV7" becomes InstrId. An
        // instruction id from the :86: goes before the customer reference.
        const std::string_view endToEnd = !d.endToEndId.empty() ? d.endToEndId : customer;
        // A customer reference other than the end-to-end id is kept as the instruction id.
        const std::string_view instruction =
            !d.instructionId.empty() ? d.instructionId : (customer != endToEnd ? customer : std::string_view());
        const std::string_view supplementary = trimmedSpaces(joined(s.lines(t.supplementaryDetails), texts_));
        // Supplementary details and the :86: subfields without a place of their own share one
        // element, parted by a space only when both are there.
        std::string additional(supplementary);
        if (!info.otherSubfields.empty()) {
            if (!additional.empty())
                additional += ' ';
            additional += info.otherSubfields;
        }
        const std::string_view remittance = trimmedSpaces(info.remittance);
        const bool parties = !d.debtor.empty() || !d.creditor.empty() || !d.ultimateDebtor.empty()
            || !d.ultimateCreditor.empty() || !d.creditorId.empty();
        // Amount and direction alone would just repeat the entry, so they are no reason to write
        // NtryDtls.
        if (endToEnd.empty() && instruction.empty() && d.mandateId.empty() && !parties && remittance.empty() && additional.empty())
            return;
        xml_.open("NtryDtls");
        xml_.open("TxDtls");
        // Opened only when at least one id is there, so Refs is never left without content to
        // write. The single ids are not tested here; an empty one is left to XmlWriter.
        if (!endToEnd.empty() || !instruction.empty() || !d.mandateId.empty()) {
            xml_.open("Refs");
            xml_.text("InstrId", instruction, kMax35, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: KREF+ or :61: customer reference"));
            xml_.text("EndToEndId", endToEnd, kMax35, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: EREF+ or :61: customer reference"));
            xml_.text("MndtId", d.mandateId, kMax35, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: MREF+ mandate reference"));
            xml_.close("Refs");
        }
        // One :61: makes one transaction, so this is the entry's amount, unsplit.
        xml_.amount("Amt", currency, amount);
        xml_.plain("CdtDbtInd", t.mark == "C"sv || t.mark == "RD"sv ? "CRDT"sv : "DBIT"sv);
        if (parties)
            relatedParties(d, line);
        relatedAgents(d);
        if (!remittance.empty()) {
            xml_.open("RmtInf");
            // Ustrd may occur more than once in RmtInf, which is why the text goes through
            // pieces() and not text().
            xml_.pieces("Ustrd", remittance, kMax140, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: remittance information"));
            xml_.close("RmtInf");
        }
        xml_.text("AddtlTxInf", additional, kMax500, t.line + 1, QT_TRANSLATE_NOOP("kbc::iso20022", "the :61: supplementary details"));
        xml_.close("TxDtls");
        xml_.close("NtryDtls");
    }

    void relatedParties(const statements::TransactionDetails& d, qsizetype line)
    {
        // The order is again the schema's: each party, its account, then its ultimate party. Only
        // the creditor is given the creditor identifier.
        xml_.open("RltdPties");
        party("Dbtr", d.debtor, {}, line);
        partyAccount("DbtrAcct", d.debtor, line);
        party("UltmtDbtr", d.ultimateDebtor, {}, line);
        party("Cdtr", d.creditor, d.creditorId, line);
        partyAccount("CdtrAcct", d.creditor, line);
        party("UltmtCdtr", d.ultimateCreditor, {}, line);
        xml_.close("RltdPties");
    }

    void party(std::string_view tag, const statements::Party& p, std::string_view creditorId, qsizetype line)
    {
        // A creditor known only by its identifier is still written. A party with just an account
        // is not, but partyAccount() writes that account on its own.
        if (p.name.empty() && creditorId.empty())
            return;
        xml_.open(tag);
        xml_.open("Pty");
        xml_.text("Nm", p.name, kMax140, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: name"));
        if (!creditorId.empty()) {
            // The SEPA creditor identifier, as German banks give it in camt.
            xml_.open("Id");
            xml_.open("PrvtId");
            xml_.open("Othr");
            xml_.text("Id", creditorId, kMax35, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: CRED+ creditor identifier"));
            xml_.open("SchmeNm");
            xml_.plain("Prtry", "SEPA");
            xml_.close("SchmeNm");
            xml_.close("Othr");
            xml_.close("PrvtId");
            xml_.close("Id");
        }
        xml_.close("Pty");
        xml_.close(tag);
    }

    void partyAccount(std::string_view tag, const statements::Party& p, qsizetype line)
    {
        if (p.iban.empty() && p.otherAccount.empty())
            return;
        xml_.open(tag);
        xml_.open("Id");
        // When both are known, the IBAN wins and the other account is not written.
        if (!p.iban.empty()) {
            xml_.plain("IBAN", p.iban);
        } else {
            xml_.open("Othr");
            xml_.text("Id", p.otherAccount, kMax34, line, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: account ?31"));
            xml_.close("Othr");
        }
        xml_.close("Id");
        xml_.close(tag);
    }

    // ?30: a BIC, or (before SEPA) the bank's German sort code.
    void relatedAgents(const statements::TransactionDetails& d)
    {
        if (d.debtor.bic.empty() && d.creditor.bic.empty())
            return;
        xml_.open("RltdAgts");
        agent("DbtrAgt", d.debtor.bic);
        agent("CdtrAgt", d.creditor.bic);
        xml_.close("RltdAgts");
    }

    void agent(std::string_view tag, std::string_view bic)
    {
        if (bic.empty())
            return;
        xml_.open(tag);
        xml_.open("FinInstnId");
        // What is no BIC is written as a member id of a clearing system, since a sort code in
        // BICFI would break the schema's pattern.
        if (isBic(bic)) {
            xml_.plain("BICFI", bic);
        } else {
            xml_.open("ClrSysMmbId");
            xml_.text("MmbId", bic, kMax35, 0, QT_TRANSLATE_NOOP("kbc::iso20022", "the :86: bank code ?30"));
            xml_.close("ClrSysMmbId");
        }
        xml_.close("FinInstnId");
        xml_.close(tag);
    }

public:

private:
    XmlWriter xml_;
    // Held by reference, as is the refusal below: both must outlive the writer.
    statements::ProblemList& warnings_;
    LineRefusal& refusal_;
    const CamtMessage message_;
    // A view, valid for the statement being written and set anew by the next.
    std::string_view currency_;
    statements::TextArena texts_; // texts joined for one statement
};

StatementWriter::StatementWriter(statements::Output& out, statements::ProblemList& warnings, LineRefusal& refusal, CamtMessage message)
    : impl_(std::make_unique<Impl>(out, warnings, refusal, message))
{
}

// Defined here, where Impl is complete, because std::unique_ptr needs the whole type to delete it.
StatementWriter::~StatementWriter() = default;

void StatementWriter::statement(const Statement& s) { impl_->statement(s); }


} // namespace kbc::iso20022
