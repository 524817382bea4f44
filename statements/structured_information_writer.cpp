#include "statements/structured_information_writer.h"

#include "statements/statement_figures.h"
#include "statements/structured_information.h"
#include "statements/swift_limits.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace kbc::statements {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::statements)
};

QByteArray bytes(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

struct Subfield {
    QByteArray text; // "?20EREF+..."
    Origin origin;
};

// A description held only in AddtlNtryInf (as Swiss and Dutch banks give it): the entry's
// first transaction has no remittance text of its own.
bool describedByEntry(const Transaction& entry, const TransactionDetails* details)
{
    return !entry.additionalInfo.empty() && (!details || (details->remittance.count == 0 && details->creditorReference.empty()));
}

// 65 characters a line; no line may start with ":", "-" or a brace, which could open
// a field, end the statement or open a FIN block, nor with a space (a line of spaces
// would end the field), so the line before ends a character early.
bool isLineStartForbidden(char c) { return QByteArrayView(":-{} ").contains(c); }

std::vector<QByteArray> wrapped(const QByteArray& text)
{
    std::vector<QByteArray> lines;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(qsizetype(kLineLength), text.size() - at);
        while (at + length < text.size() && length > 1 && isLineStartForbidden(text[at + length]))
            --length;
        lines.push_back(text.mid(at, length));
        at += length;
    }
    return lines;
}

// Free text without runs of the characters no line may start with ("-----", a row of
// blanks): with one at most between others, a line can always end before it.
QByteArray squeezed(Mt940Lines& out, const QByteArray& text, const Origin& origin)
{
    QByteArray squeezed;
    squeezed.reserve(text.size());
    for (const char c : text) {
        if (!(isLineStartForbidden(c) && !squeezed.isEmpty() && isLineStartForbidden(squeezed.back())))
            squeezed += c;
    }
    if (squeezed.size() != text.size()) {
        out.warn(origin, [] {
            return Texts::tr("runs of blanks, hyphens, colons or braces are written as their first character, "
                             "as no line may start with one");
        });
    }
    return squeezed;
}

// The SEPA keywords, each starting a subfield of its own and going on in the next
// ones without being repeated. `described`: the purpose is the entry's AddtlNtryInf.
std::vector<Subfield> purposeSubfields(Mt940Lines& out, const Statement& s, const Transaction& entry,
                                       const TransactionDetails* details, bool described)
{
    std::vector<Subfield> subfields;
    const auto keyword = [&](const char* key, std::string_view raw, const Origin& origin) {
        if (raw.empty() || raw == kNotProvided)
            return;
        const QByteArray text = key + out.subfieldText(raw, origin, 0);
        for (qsizetype at = 0; at < text.size(); at += kSubfieldLength)
            subfields.push_back({text.mid(at, kSubfieldLength), origin});
    };
    const Origin origin{details ? details->line : entry.line, QT_TRANSLATE_NOOP("kbc::statements", ":86: ?20-?29 purpose"), nullptr};
    const auto from = [&](const char* element) { return Origin{origin.line, origin.field, element}; };
    if (details) {
        keyword("EREF+", details->endToEndId, from("Refs/EndToEndId"));
        keyword("KREF+", details->instructionId, from("Refs/InstrId"));
        keyword("MREF+", details->mandateId, from("Refs/MndtId"));
        keyword("CRED+", details->creditorId, from("Cdtr/Id"));
    }
    if (described) {
        keyword("SVWZ+", entry.additionalInfo, {entry.line, origin.field, "AddtlNtryInf"});
    } else if (details) {
        QByteArray remittance;
        const auto append = [&](std::string_view text) {
            if (!remittance.isEmpty())
                remittance += ' ';
            remittance += bytes(text);
        };
        for (const std::string_view text : s.lines(details->remittance))
            append(text);
        if (!details->creditorReference.empty() && !remittance.contains(bytes(details->creditorReference)))
            append(details->creditorReference);
        keyword("SVWZ+", std::string_view(remittance.constData(), std::size_t(remittance.size())), from("RmtInf"));
    }
    if (details) {
        keyword("ABWA+", details->ultimateDebtor.name, from("UltmtDbtr/Nm"));
        keyword("ABWE+", details->ultimateCreditor.name, from("UltmtCdtr/Nm"));
    }
    return subfields;
}

// "999" and free text, for a code no rule covers: the entry's description, the other
// party, the purpose; in the SWIFT characters, with no "?" that could open a subfield.
void freeInformation(Mt940Lines& out, const Statement& s, const Transaction& entry, const TransactionDetails* details,
                     std::size_t transactions)
{
    QByteArray text = bytes(kUnstructuredGvc);
    const auto add = [&](std::string_view raw, const Origin& origin) {
        if (raw.empty())
            return;
        const QByteArray written = out.subfieldText(raw, origin, 0);
        // A digit right after 999 would read as part of the code.
        if (text.size() > qsizetype(kUnstructuredGvc.size()) || (!written.isEmpty() && isDigit(written.front())))
            text += ' ';
        text += written;
    };
    add(entry.additionalInfo.empty() && transactions > 1 ? std::string_view("SAMMLER") : entry.additionalInfo,
        {entry.line, ":86:", "AddtlNtryInf"});
    if (details) {
        const bool fromDebtor = isCredit(entry) == details->returnReason.empty();
        const Party& party = fromDebtor ? details->debtor : details->creditor;
        add(party.name, {details->line, ":86:", fromDebtor ? "Dbtr/Nm" : "Cdtr/Nm"});
        add(party.iban.empty() ? party.otherAccount : party.iban, {details->line, ":86:", fromDebtor ? "DbtrAcct/Id" : "CdtrAcct/Id"});
        for (const std::string_view remittance : s.lines(details->remittance))
            add(remittance, {details->line, ":86:", "RmtInf/Ustrd"});
        if (!details->creditorReference.empty() && !text.contains(bytes(details->creditorReference)))
            add(details->creditorReference, {details->line, ":86:", "RmtInf/Strd"});
    }
    writeInformationField(out, squeezed(out, text, {entry.line, ":86:", "NtryDtls"}), {entry.line, ":86:", "NtryDtls"});
}

} // namespace

void writeStructuredInformation(Mt940Lines& out, const Statement& s, const Transaction& entry, const TransactionDetails* details,
                                const DkCode& code, std::size_t transactions)
{
    if (transactions > 1)
        out.warn({entry.line, ":86:", "NtryDtls/TxDtls"}, [&] {
            return Texts::tr("the entry holds %1 transactions; the :86: names the first").arg(transactions);
        });
    // 999 marks free text: a reader takes no subfield from it.
    if (!isGvc(code.gvc) || code.gvc == kUnstructuredGvc) {
        freeInformation(out, s, entry, details, transactions);
        return;
    }
    const qsizetype line = details ? details->line : entry.line;
    std::vector<Subfield> before;
    std::vector<Subfield> after;
    const auto add = [&](std::vector<Subfield>& to, const char* key, std::string_view raw, Origin origin, qsizetype most) {
        if (!raw.empty())
            to.push_back({key + out.subfieldText(raw, origin, most), origin});
    };
    // The description goes to the purpose, as Ustrd would; ?00 keeps a posting text.
    const bool described = describedByEntry(entry, details);
    std::string_view bookingText = entry.additionalInfo;
    if (described && qsizetype(bookingText.size()) > kSubfieldLength)
        bookingText = code.postingText;
    if (bookingText.empty() && transactions > 1)
        bookingText = "SAMMLER";
    add(before, "?00", bookingText, {entry.line, ":86: ?00 booking text", "AddtlNtryInf"}, kSubfieldLength);
    add(before, "?10", code.primanota, {entry.line, ":86: ?10 primanota", "BkTxCd/Prtry/Cd"}, 10);
    const std::vector<Subfield> purpose = purposeSubfields(out, s, entry, details, described);
    if (details) {
        const bool fromDebtor = isCredit(entry) == details->returnReason.empty();
        const Party& party = fromDebtor ? details->debtor : details->creditor;
        add(after, "?30", party.bic, {line, ":86: ?30 BIC", fromDebtor ? "DbtrAgt/BICFI" : "CdtrAgt/BICFI"}, 11);
        add(after, "?31", party.iban.empty() ? party.otherAccount : party.iban,
            {line, ":86: ?31 account", fromDebtor ? "DbtrAcct/Id" : "CdtrAcct/Id"}, 34);
        const Origin nameOrigin{line, QT_TRANSLATE_NOOP("kbc::statements", ":86: ?32-?33 name"), fromDebtor ? "Dbtr/Nm" : "Cdtr/Nm"};
        const QByteArray name = out.subfieldText(party.name, nameOrigin, 2 * kSubfieldLength);
        if (!name.isEmpty())
            after.push_back({"?32" + name.first(std::min(qsizetype(kSubfieldLength), name.size())), nameOrigin});
        if (name.size() > kSubfieldLength)
            after.push_back({"?33" + name.mid(kSubfieldLength), nameOrigin});
    }
    if (code.extension.size() == 3 && allDigits(code.extension))
        after.push_back({"?34" + bytes(code.extension), {entry.line, ":86: ?34", "BkTxCd/Prtry/Cd"}});

    QByteArray text = bytes(code.gvc);
    for (const Subfield& field : before)
        text += field.text;
    qsizetype room = kInformationLines * kLineLength - text.size();
    for (const Subfield& field : after)
        room -= field.text.size();
    for (std::size_t i = 0; i < purpose.size(); ++i) {
        const QByteArray subfield = "?2" + QByteArray::number(qulonglong(i)) + purpose[i].text;
        if (i >= std::size_t(kPurposeSubfields) || subfield.size() > room) {
            out.warn(purpose[i].origin, [&] {
                return Texts::tr("\"%1\" and any purpose text after it are left out: "
                                 ":86: holds ten purpose subfields and six lines of 65 characters")
                    .arg(QString::fromLatin1(purpose[i].text));
            });
            break;
        }
        text += subfield;
        room -= subfield.size();
    }
    for (const Subfield& field : after)
        text += field.text;
    writeInformationField(out, text, {entry.line, ":86:", "NtryDtls"});
}

void writeInformationField(Mt940Lines& out, const QByteArray& text, const Origin& origin)
{
    const std::vector<QByteArray> lines = wrapped(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == std::size_t(kInformationLines)) {
            out.warn(origin, [] { return Texts::tr("the text past six lines is left out"); });
            break;
        }
        out.line((i == 0 ? ":86:" : "") + lines[i]);
    }
}

} // namespace kbc::statements
