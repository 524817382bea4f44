/*
 * Reads a camt.052 or camt.053 document token by token and hands each report or statement to a
 * visitor as soon as its end tag is reached. The namespace and root element are judged first; then
 * one Statement, reused from one to the next, is filled by methods that each take one element and
 * leave the stream at its end. Texts are copied into that statement's arena, so a visitor may use
 * their views only during its call. A bad value becomes a problem and reading goes on, while a
 * fault of the document as a whole becomes the refusal in the result. Such a refusal can come
 * after statements have been shown.
 */
#include "iso20022/camt_xml.h"

#include "iso20022/camt_values.h"
#include "iso20022/xml_stream.h"
#include "statements/problem_list.h"
#include "core/number_text.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace kbc::iso20022 {

namespace {
// This file's texts, in the user's language.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::iso20022)
};

using statements::Amount;
using statements::Balance;
using statements::EntryStatus;
using statements::Field;
using statements::Party;
using statements::q;
using statements::Severity;
using statements::Statement;
using statements::Transaction;
using statements::TransactionCode;
using statements::TransactionDetails;

// What follows this prefix names the message and its version: the namespace ending in
// "camt.053.001.08" leaves just that.
constexpr QStringView kIsoNamespace = u"urn:iso:std:iso:20022:tech:xsd:";

// The longest value kept of an element or attribute. No camt version allows more than 2,048
// characters in one (Max2048Text: 8 KiB of UTF-8 at most), and no output carries more of it
// (MT940's :86: 390 characters, camt's longest text 2,048, JSON and CSV what was read); a
// longer one, held whole, would be copied whole through the check and every output.
constexpr std::size_t kLongestValue = 64 * 1024;

// The direction of an amount as CdtDbtInd gives it.
enum class Direction { Unknown, Credit, Debit };

// A missing code and a misspelt one both give Unknown; callers look at the text itself to word
// their problem. The comparison is exact, so "crdt" is Unknown too.
Direction directionOf(std::string_view code)
{
    if (code == "CRDT")
        return Direction::Credit;
    if (code == "DBIT")
        return Direction::Debit;
    return Direction::Unknown;
}

// Unknown leaves the amount as written, that is positive. details() and entry() rely on this: a
// transaction without its own direction passes through here unchanged first and gets the entry's
// sign later.
std::optional<Amount> signedAs(std::optional<Amount> amount, Direction direction)
{
    if (amount && direction == Direction::Debit)
        amount->units = -amount->units;
    return amount;
}

// Works on one forward-only stream, so what belongs to a start tag (its line, its attributes) must
// be taken before the element's content is read. The methods that read a value or a group begin on
// its start tag and end on its end tag; one that stopped early would make the caller take inner
// elements for siblings.
class DocumentReader {
public:
    // The problem list and the visitor are held by reference and must outlive the reader; the
    // member's name is copied.
    DocumentReader(QByteArrayView xml, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                   const QString& member, const QByteArray& encoding)
        : xml_(xml, encoding), problems_(problems), visit_(visit), member_(member.toUtf8())
    {
    }

    CamtRead read()
    {
        // Goes on to the end of the text after a Document has been read, so that malformed XML
        // behind it is still found. The first refusal ends the loop.
        while (!xml_.atEnd() && result_.ok()) {
            if (xml_.readNext() == XmlStream::Token::StartElement && xml_.name() == "Document")
                document(QString::fromUtf8(xml_.namespaceUri()));
        }
        // A refusal made while reading names its cause best, so it goes before what the stream
        // says of itself.
        if (!result_.ok())
            return result_;
        // Entities a DTD would declare are never looked up: a DOCTYPE is refused as it comes.
        if (xml_.metDocumentType())
            return refused(Texts::tr("it holds a document type declaration (DOCTYPE), which ISO 20022 messages never have"));
        // Has a cause of its own, apart from the plain XML errors below, so that a caller can tell
        // it from them.
        if (xml_.undeclaredEncoding())
            return refused({Texts::tr("it declares no encoding and is not UTF-8 (line %1)").arg(xml_.errorLine()),
                            Refusal::Cause::UndeclaredEncoding});
        if (xml_.hasError() && xml_.errorLine() == 0)
            return refused(Texts::tr("it cannot be read: %1").arg(xml_.errorString()));
        if (xml_.hasError())
            return refused(Texts::tr("it is not well-formed XML (line %1: %2)").arg(xml_.errorLine()).arg(xml_.errorString()));
        // Asked last: broken XML in which no Document was reached is reported as broken, not as
        // another message.
        if (!documents_)
            return anotherMessage(Texts::tr("it is XML, but not an ISO 20022 message (it has no Document element)"));
        return result_;
    }

private:
    // Only records the refusal. The method that calls it still has to return by itself, and read()
    // stops at its next look at result_.ok().
    CamtRead& refused(Refusal why)
    {
        result_.refusal = std::move(why);
        return result_;
    }

    // Refused for being another message than a statement or report, not for its form.
    CamtRead& anotherMessage(const QString& why) { return refused(Refusal(why, Refusal::Cause::OtherMessage)); }

    qsizetype line() const { return xml_.lineNumber(); }

    template <typename Message>
    void problem(qsizetype line, Severity severity, Message&& message)
    {
        // The message is a callable, handed on as one so that the list decides when its text is
        // built. With a member name, the text becomes "name: message", which tells apart problems
        // that have the same line number in different members.
        if (member_.isEmpty())
            problems_.add(line, severity, "camt", std::forward<Message>(message));
        else
            problems_.add(line, severity, "camt", [&] { return QString::fromUtf8(member_) + QStringLiteral(": ") + message(); });
    }

    // Reads the children of the current element, handing each one's name to `child`,
    // which reads the element and says true, or says false for the element to be skipped.
    template <typename Child>
    void children(Child&& child)
    {
        // `child` must have read an element to its end before it says true: otherwise the next
        // turn would step into that element and take its children for those of the current one.
        // Saying false is only right while nothing of it has been read.
        while (xml_.readNextStartElement()) {
            if (!child(xml_.name()))
                xml_.skipCurrentElement();
        }
    }

    // The text of the current element, trimmed, in the statement's arena. Elements in it are
    // passed over, the text around them (or around a comment, which the stream leaves out) joined.
    std::string_view text()
    {
        // Taken before the content is read, so that a warning names the line where the element
        // starts and not where it ends.
        const qsizetype at = line();
        const std::string_view element = xml_.name();
        // Held here, as the next token may reuse the stream's buffer.
        text_.clear();
        // Counts the bytes met, while text_ stops growing a little past the bound.
        std::size_t length = 0;
        for (XmlStream::Token token = xml_.readNext(); token != XmlStream::Token::EndElement && !xml_.atEnd();
             token = xml_.readNext()) {
            // "AB<x>C</x>D" gives "ABD": the inner element is skipped with its text, and the
            // pieces on both sides are joined.
            if (token == XmlStream::Token::Characters)
                appendValue(text_, length, xml_.text());
            else if (token == XmlStream::Token::StartElement)
                xml_.skipCurrentElement();
        }
        return keptValue(text_, length, at, element);
    }

    // A value's next piece, of `length` bytes in all so far: only as much as is kept.
    static void appendValue(std::string& value, std::size_t& length, std::string_view piece)
    {
        // The full piece is counted even when little or none of it is appended; keptValue() needs
        // the true length to know that something was cut and to say how much there was.
        length += piece.size();
        // A few bytes past the bound tell where the character it cuts begins.
        if (value.size() < kLongestValue + 4)
            value.append(piece.substr(0, kLongestValue + 4 - value.size()));
    }

    // The value kept, cut at the bound (at a character's start) with a warning where it was longer.
    std::string_view keptValue(std::string& value, std::size_t length, qsizetype at, std::string_view element)
    {
        // A length over the bound means that at least one byte past it was kept, so value[end]
        // below exists. Continuation bytes in UTF-8 have the form 10xxxxxx. If a three-byte
        // character starts at byte 65535, byte 65536 is such a byte, end steps back to 65535, and
        // the character is dropped whole.
        if (length > kLongestValue) {
            std::size_t end = kLongestValue;
            while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
                --end;
            value.resize(end);
            problem(at, Severity::Warning, [&] {
                return Texts::tr("%1 holds %2 bytes, more than any output carries: only its first %3 are read")
                    .arg(QString::fromUtf8(element), countText(qint64(length)), countText(qint64(kLongestValue)));
            });
        }
        // Copies into the arena, so the result does not depend on the buffer passed in, which may
        // be a local string or the reused text_.
        return keepTrimmed(value);
    }

    // XML's blanks off both ends, the rest kept in the statement's arena.
    std::string_view keepTrimmed(std::string_view value)
    {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!value.empty() && blank(value.front()))
            value.remove_prefix(1);
        while (!value.empty() && blank(value.back()))
            value.remove_suffix(1);
        // An element with nothing but blanks gives an empty view and takes no room in the arena.
        return value.empty() ? std::string_view() : statement_.owned.keep(value);
    }

    Field field()
    {
        // A separate step, since text() moves the stream, and its line number with it, to the end
        // tag.
        const qsizetype at = line();
        return {at, text()};
    }

    // The text of an element that holds it either itself (Sts before .07) or in a child
    // (Sts/Cd, Sts/Prtry).
    std::string_view codeText()
    {
        const qsizetype at = line();
        const std::string_view element = xml_.name();
        // A buffer of its own, not text_: a Cd or Prtry in this element is read with text(), which
        // clears that one.
        std::string direct;
        std::size_t length = 0;
        std::string_view code;
        while (!xml_.atEnd()) {
            const XmlStream::Token token = xml_.readNext();
            if (token == XmlStream::Token::Characters)
                appendValue(direct, length, xml_.text());
            else if (token == XmlStream::Token::StartElement) {
                // The first child that is not empty wins, so an empty Cd still lets a Prtry after
                // it count.
                if (code.empty() && (xml_.name() == "Cd" || xml_.name() == "Prtry"))
                    code = text();
                else
                    xml_.skipCurrentElement();
            } else if (token == XmlStream::Token::EndElement)
                break;
        }
        // "<Sts>BOOK</Sts>" and "<Sts><Cd>BOOK</Cd></Sts>" both give "BOOK". Blanks around a child
        // land in `direct`, which is passed over once there is a code.
        return code.empty() ? keptValue(direct, length, at, element) : code;
    }

    // Returns the amount without a sign, as the direction is in a sibling element that may not
    // have been read yet; callers apply signedAs() once they have their children. When the number
    // cannot be read, an error is listed, the result is empty, and the currency is set all the
    // same.
    std::optional<Amount> amount(std::string_view& currency)
    {
        std::string code;
        std::size_t length = 0;
        // The attribute belongs to the start tag, so it has to be taken before text() moves on. It
        // goes through the same bound and trimming as an element's text.
        appendValue(code, length, xml_.attribute("Ccy"));
        currency = keptValue(code, length, line(), "Ccy");
        const qsizetype at = line();
        const std::string_view written = text();
        DecimalRead decimal = parseDecimal(written);
        if (!decimal.amount)
            problem(at, Severity::Error, [&] { return Texts::tr("amount \"%1\" %2").arg(q(written), decimal.fault); });
        return decimal.amount;
    }

    // For dates that matter to the result: one that cannot be read is an error at the line given,
    // and the caller is left with an empty date.
    std::optional<statements::Date> date(qsizetype at, std::string_view written)
    {
        std::optional<statements::Date> parsed = parseIsoDate(written);
        if (!parsed)
            problem(at, Severity::Error, [&] { return Texts::tr("date \"%1\" is not a date of the form YYYY-MM-DD").arg(q(written)); });
        return parsed;
    }

    // BookgDt, ValDt and a balance's Dt: a Dt or a DtTm.
    std::optional<statements::Date> dateChoice()
    {
        // If several are given the last one counts, even when it cannot be read and so empties the
        // date again.
        std::optional<statements::Date> found;
        children([&](std::string_view name) {
            if (name != "Dt" && name != "DtTm")
                return false;
            const Field value = field();
            found = date(value.line, value.value);
            return true;
        });
        return found;
    }

    // Refuses what is not a statement or report before any statement is shown. The namespace says
    // which message it is; without one, the root element does. Then the two are held against each
    // other.
    void document(const QString& space)
    {
        ++documents_;
        const qsizetype at = line();
        QString message;
        // A Document in no namespace passes both tests with `message` still empty, to be settled
        // by the root further down.
        if (space.startsWith(kIsoNamespace))
            message = space.mid(kIsoNamespace.size());
        else if (!space.isEmpty()) {
            anotherMessage(Texts::tr("it is XML, but not an ISO 20022 message (its Document is in the namespace %1)").arg(space));
            return;
        }
        if (!xml_.readNextStartElement()) {
            // With an XML error pending, nothing is refused here, as read() words that refusal
            // itself, with its line.
            if (!xml_.hasError())
                refused(Texts::tr("its Document element is empty"));
            return;
        }
        const std::string_view root = xml_.name();
        const QString rootName = QString::fromUtf8(root);
        // Read by their names, the elements of another vocabulary would pass for a statement's.
        if (const QString rootSpace = QString::fromUtf8(xml_.namespaceUri()); rootSpace != space) {
            refused(space.isEmpty()       ? Texts::tr("its %1 is in the namespace %2, its Document in none").arg(rootName, rootSpace)
                    : rootSpace.isEmpty() ? Texts::tr("its %1 is in no namespace, its Document in %2").arg(rootName, space)
                                          : Texts::tr("its %1 is in the namespace %2, not in its Document's (%3)").arg(rootName, rootSpace, space));
            return;
        }
        const bool statements = root == "BkToCstmrStmt";
        const bool reports = root == "BkToCstmrAcctRpt";
        // Real files whose elements are in no namespace say what they are by their root.
        if (message.isEmpty()) {
            // These names have no version: eight characters, which knownVersion() takes without a
            // warning. Any other root leaves the message empty, to be refused below by the root's
            // name.
            message = statements ? QStringLiteral("camt.053")
                : reports        ? QStringLiteral("camt.052")
                : root == "BkToCstmrDbtCdtNtfctn" ? QStringLiteral("camt.054")
                                                    : QString();
        }
        // Tested by its beginning, so that it holds for a name from the namespace
        // ("camt.054.001.08") and for the short one made from the root.
        if (message.startsWith(u"camt.054")) {
            anotherMessage(Texts::tr("a %1 notification, not a statement or report").arg(message));
            return;
        }
        const bool statementMessage = message.startsWith(u"camt.053");
        const bool reportMessage = message.startsWith(u"camt.052");
        if (!statementMessage && !reportMessage) {
            anotherMessage(message.isEmpty() ? Texts::tr("an ISO 20022 message with %1, not a statement or report").arg(rootName)
                                             : Texts::tr("a %1 message, not a statement or report").arg(message));
            return;
        }
        // A statement or report by its namespace that is not one inside is broken, not another message.
        if (statementMessage != statements || reportMessage != reports) {
            refused(Texts::tr("its Document is a %1, but holds %2 in place of %3")
                        .arg(message, rootName, statementMessage ? QStringLiteral("BkToCstmrStmt") : QStringLiteral("BkToCstmrAcctRpt")));
            return;
        }
        // Only warns; an unfamiliar version is read like the known ones.
        knownVersion(at, message);
        // The result keeps the name of the first Document, while message_ follows the current one
        // and goes into its statements.
        if (result_.message.isEmpty())
            result_.message = message;
        message_ = message.toUtf8();
        // A report must not take its time from the group header of an earlier Document.
        groupCreated_ = {};
        children([&](std::string_view name) {
            if (name == "GrpHdr") {
                children([&](std::string_view header) {
                    if (header != "CreDtTm")
                        return false;
                    // Of this field only the line is used after the next reset(); its text is then
                    // taken from the copy below. The header has to come before the reports for its
                    // time to reach them, as each is finished on the spot.
                    groupCreated_ = field();
                    // Kept apart from the statement's arena, which every statement clears.
                    groupCreatedText_ = QByteArray(groupCreated_.value.data(), qsizetype(groupCreated_.value.size()));
                    return true;
                });
                return true;
            }
            // Only the element that belongs to the root counts: a Rpt in a BkToCstmrStmt is
            // skipped like an unknown element.
            if ((statements && name == "Stmt") || (reports && name == "Rpt")) {
                statement(reports);
                return true;
            }
            return false;
        });
    }

    void knownVersion(qsizetype at, const QString& message)
    {
        // "camt.053.001.08": versions 02 to 13 are known; a later one is read as they are.
        if (message.size() == 8)
            return;
        bool number = false;
        const int version = message.mid(13).toInt(&number);
        // In "camt.053.001.08", mid(8, 5) is ".001." and mid(13) is "08", read as 8. Both
        // "camt.053.001.14" and "camt.053.002.08" get the warning, as does a version that is not
        // wholly a number.
        if (!message.mid(8, 5).startsWith(u".001.") || !number || version < 2 || version > 13) {
            problem(at, Severity::Warning, [&] {
                return Texts::tr("%1 is not a version this program knows (camt.05x.001.02 to .13): read as those are").arg(message);
            });
        }
    }

    // Fills the shared statement_ and shows it to the visitor at the end. The steps after the
    // children need all of them read: interim balances fill only gaps that are then still open,
    // and the report's time falls back on the group header only if it had none itself.
    void statement(bool report)
    {
        Statement& s = statement_;
        // Must come before anything is kept, since it clears the arena and the pools the last
        // statement's views point into.
        reset(s);
        s.line = line();
        s.report = report;
        s.message = s.owned.keep(std::string_view(message_.constData(), std::size_t(message_.size())));
        s.member = s.owned.keep(std::string_view(member_.constData(), std::size_t(member_.size())));
        children([&](std::string_view name) {
            if (name == "Id")
                s.reference = field();
            else if (name == "ElctrncSeqNb")
                s.electronicSequence = field();
            else if (name == "LglSeqNb")
                s.legalSequence = field();
            else if (name == "CreDtTm")
                s.createdAt = field();
            else if (name == "StmtPgntn" || name == "RptPgntn")
                pagination(s);
            else if (name == "FrToDt")
                periodEnd(s);
            else if (name == "Acct")
                account(s);
            else if (name == "Bal")
                balance(s);
            else if (name == "TxsSummry" && report)
                summary(s);
            else if (name == "Ntry")
                entry(s);
            else if (name == "AddtlStmtInf" || name == "AddtlRptInf")
                addLine(s, s.information, text());
            else
                return false;
            return true;
        });
        // A statement cut off by an XML error is neither counted nor shown; read() turns the error
        // into the refusal.
        if (xml_.hasError())
            return;
        placeInterimBalances(s);
        // The legal number is preferred, the electronic one stands in for it.
        s.number = s.legalSequence.present() ? s.legalSequence : s.electronicSequence;
        s.sequence = s.page.value;
        if (report) {
            // The report's time, as an MT942 gives it in :13D:.
            s.dateTime = s.createdAt;
            // The text is copied into this statement's arena, the line stays that of the group
            // header.
            if (!s.dateTime.present())
                s.dateTime = {groupCreated_.line, s.owned.keep(groupCreatedText_.toStdString())};
        }
        ++result_.statements;
        result_.entries += qsizetype(s.transactions.size());
        // Without a visitor the document is still read, checked and counted.
        if (visit_)
            visit_(s);
    }

    // Empty for the next statement, its containers and the arena's blocks kept for it.
    void reset(Statement& s)
    {
        // Moved out and back around the assignment, which would otherwise drop their capacity and
        // have it allocated anew for each statement. They are emptied in between, so nothing of
        // the last statement is carried over.
        std::vector<Transaction> transactions = std::move(s.transactions);
        std::vector<Balance> forward = std::move(s.forward);
        std::vector<std::string_view> lines = std::move(s.linePool);
        std::vector<TransactionDetails> details = std::move(s.detailsPool);
        statements::TextArena owned = std::move(s.owned);
        transactions.clear();
        forward.clear();
        lines.clear();
        details.clear();
        owned.clear();
        s = Statement{};
        s.transactions = std::move(transactions);
        s.forward = std::move(forward);
        s.linePool = std::move(lines);
        s.detailsPool = std::move(details);
        s.owned = std::move(owned);
        // State of one statement that is kept outside of it. pendingDirection_ has to be emptied
        // together with detailsPool, as the two share their indexes.
        openingFromOpbd_ = false;
        interimBooked_.clear();
        pendingDirection_.clear();
    }

    void addLine(Statement& s, statements::TextLines& lines, std::string_view value)
    {
        // A text is a run in the pool shared by the whole statement, given by its first index and
        // its count. With 5 lines in the pool, two new Ustrd give first 5 and count 2. This holds
        // only while no other text adds a line between them.
        if (lines.count == 0)
            lines.first = std::uint32_t(s.linePool.size());
        s.linePool.push_back(value);
        ++lines.count;
    }

    void pagination(Statement& s)
    {
        children([&](std::string_view name) {
            if (name == "PgNb")
                s.page = field();
            else if (name == "LastPgInd") {
                const std::string_view last = text();
                // Both spellings of an XML boolean are known; anything but a clear no, even an
                // empty element, makes it the last page.
                s.lastPage = !(last == "false" || last == "0");
            } else
                return false;
            return true;
        });
    }

    // Only a fallback for entries without dates, so a date that cannot be read is passed over.
    void periodEnd(Statement& s)
    {
        children([&](std::string_view name) {
            if (name != "ToDtTm")
                return false;
            s.periodEnd = parseIsoDate(text());
            return true;
        });
    }

    void account(Statement& s)
    {
        children([&](std::string_view name) {
            if (name == "Id") {
                children([&](std::string_view id) {
                    if (id == "IBAN")
                        s.account = field();
                    else if (id == "Othr") {
                        children([&](std::string_view other) {
                            if (other != "Id")
                                return false;
                            // An IBAN replaces whatever is there, another number is taken only
                            // when there is none yet, so the IBAN wins in either order. The bare
                            // text() reads a number that is not wanted, as the element must be
                            // consumed before saying true.
                            if (!s.account.present())
                                s.account = field();
                            else
                                text();
                            return true;
                        });
                    } else
                        return false;
                    return true;
                });
            } else if (name == "Ccy")
                s.accountCurrency = text();
            else if (name == "Ownr") {
                children([&](std::string_view owner) {
                    if (owner != "Nm")
                        return false;
                    s.accountOwner = text();
                    return true;
                });
            } else if (name == "Svcr")
                agent(s.servicerBic);
            else
                return false;
            return true;
        });
    }

    // FinInstnId/BICFI, or BIC as versions before .04 call it.
    void agent(std::string_view& bic)
    {
        // `bic` is left as it was when neither element is there.
        children([&](std::string_view name) {
            if (name != "FinInstnId")
                return false;
            children([&](std::string_view id) {
                if (id != "BICFI" && id != "BIC")
                    return false;
                bic = text();
                return true;
            });
            return true;
        });
    }

    // Reads one balance and puts it where its type belongs. Types not named below are still read,
    // with problems listed for their values, and then dropped.
    void balance(Statement& s)
    {
        Balance b;
        b.line = line();
        std::string_view type;
        std::string_view subType;
        std::string_view indicator;
        children([&](std::string_view name) {
            if (name == "Tp") {
                children([&](std::string_view part) {
                    if (part == "CdOrPrtry")
                        type = codeText();
                    else if (part == "SubTp")
                        subType = codeText();
                    else
                        return false;
                    return true;
                });
            } else if (name == "Amt")
                b.amount = amount(b.currency);
            else if (name == "CdtDbtInd")
                indicator = text();
            else if (name == "Dt")
                b.date = dateChoice();
            else
                return false;
            return true;
        });
        const Direction direction = directionOf(indicator);
        b.mark = direction == Direction::Debit ? "D" : direction == Direction::Credit ? "C" : "";
        // Milder than for an entry, where this is an error: the amount stays positive and the mark
        // empty. Without an amount there is nothing to take for a credit, so nothing is said.
        if (direction == Direction::Unknown && b.amount) {
            problem(b.line, Severity::Warning, [&] {
                return indicator.empty() ? Texts::tr("balance %1 has no CdtDbtInd: read as a credit").arg(q(type))
                                         : Texts::tr("balance %1 has CdtDbtInd \"%2\", neither CRDT nor DBIT: read as a credit")
                                               .arg(q(type), q(indicator));
            });
        }
        // Comes after the children, as the amount and its direction may stand in either order.
        b.amount = signedAs(b.amount, direction);
        b.final = subType != "INTM";
        // OPBD wins over PRCD in either order: it overwrites one that came first, and the flag
        // keeps out one that comes later. Of several CLBD or CLAV the last counts, while FWAV
        // balances are all kept as they come.
        if (type == "OPBD") {
            s.opening = b;
            openingFromOpbd_ = true;
        } else if (type == "PRCD") {
            // Older German files open with the previous closing balance.
            if (!openingFromOpbd_)
                s.opening = b;
        } else if (type == "CLBD")
            s.closing = b;
        else if (type == "CLAV")
            s.available = b;
        else if (type == "FWAV")
            s.forward.push_back(b);
        else if (type == "ITBD") {
            b.final = false;
            // Only collected: whether it is needed is known when the statement's last balance has
            // been read.
            interimBooked_.push_back(b);
        } else if (type == "ITAV") {
            // Fills a gap only, so the first ITAV counts and a CLAV before it stays; a CLAV that
            // comes later overwrites it.
            if (!s.available.present()) {
                b.final = false;
                s.available = b;
            }
        }
    }

    // A report's interim booked balances stand in for the ones it lacks: the first opens,
    // the last (the balance at the time of the report) closes.
    void placeInterimBalances(Statement& s)
    {
        if (interimBooked_.empty())
            return;
        // With interim balances of 100 and 250 and nothing else, the statement opens with 100 and
        // closes with 250. A single one only closes, as it would otherwise be both ends at once.
        if (!s.closing.present())
            s.closing = interimBooked_.back();
        if (!s.opening.present() && interimBooked_.size() > 1)
            s.opening = interimBooked_.front();
    }

    // TxsSummry of a report: the number and sum of its credit and debit entries.
    void summary(Statement& s)
    {
        children([&](std::string_view name) {
            // Picks the side to fill, so that both totals share the code below; other children are
            // skipped.
            statements::EntrySum* const side = name == "TtlCdtNtries" ? &s.credits : name == "TtlDbtNtries" ? &s.debits : nullptr;
            if (!side)
                return false;
            side->line = line();
            // The sum gets the account's currency as read so far, so it stays empty if Acct has
            // not come before.
            side->currency = s.accountCurrency;
            children([&](std::string_view part) {
                if (part == "NbOfNtries") {
                    bool number = false;
                    const qint64 count = q(text()).toLongLong(&number);
                    // A count that is not a number is left out without a problem.
                    side->count = number ? std::optional<qint64>(count) : std::nullopt;
                } else if (part == "Sum") {
                    // amount() needs somewhere to put a currency; here it is dropped in favour of
                    // the account's.
                    std::string_view none;
                    side->amount = amount(none);
                } else
                    return false;
                return true;
            });
            return true;
        });
    }

    // Serves both the entry and its transactions. Domn holds the three ISO levels, for example
    // PMNT, RCDT and ESCT; Prtry holds the bank's own code and who issued it. Both may be given,
    // and an empty element leaves the code empty, which entry() tests for.
    void bankCode(TransactionCode& code)
    {
        children([&](std::string_view name) {
            if (name == "Domn") {
                children([&](std::string_view part) {
                    if (part == "Cd")
                        code.domain = text();
                    else if (part == "Fmly") {
                        children([&](std::string_view family) {
                            if (family == "Cd")
                                code.family = text();
                            else if (family == "SubFmlyCd")
                                code.subFamily = text();
                            else
                                return false;
                            return true;
                        });
                    } else
                        return false;
                    return true;
                });
            } else if (name == "Prtry") {
                children([&](std::string_view part) {
                    if (part == "Cd")
                        code.proprietary = text();
                    else if (part == "Issr")
                        code.issuer = text();
                    else
                        return false;
                    return true;
                });
            } else
                return false;
            return true;
        });
    }

    // Reads one entry with its transactions. The transactions go into the statement's shared pool,
    // and the entry keeps only the range they take there, so the range's start is noted before the
    // children are read and its count after.
    void entry(Statement& s)
    {
        Transaction t;
        t.line = line();
        t.details.first = std::uint32_t(s.detailsPool.size());
        std::string_view indicator;
        bool reversal = false;
        std::string_view status;
        // Tells an Sts that is there but empty from none at all; statusOf() treats them
        // differently.
        bool statusGiven = false;
        children([&](std::string_view name) {
            if (name == "Amt")
                t.amount = amount(t.currency);
            else if (name == "CdtDbtInd")
                indicator = text();
            else if (name == "RvslInd") {
                const std::string_view value = text();
                reversal = value == "true" || value == "1";
            } else if (name == "Sts") {
                status = codeText();
                statusGiven = true;
            } else if (name == "BookgDt")
                t.entryDate = dateChoice();
            else if (name == "ValDt")
                t.valueDate = dateChoice();
            else if (name == "AcctSvcrRef")
                t.bankReference = text();
            else if (name == "BkTxCd")
                bankCode(t.code);
            else if (name == "NtryDtls") {
                // Transactions of several NtryDtls end up in one range, one after another.
                children([&](std::string_view part) {
                    if (part != "TxDtls")
                        return false;
                    details(s);
                    return true;
                });
            } else if (name == "AddtlNtryInf")
                t.additionalInfo = text();
            else
                return false;
            return true;
        });
        const Direction direction = directionOf(indicator);
        if (direction == Direction::Unknown) {
            // An error, as an entry without a direction cannot be signed; it is still added to the
            // statement, with an empty mark.
            problem(t.line, Severity::Error, [&] {
                return indicator.empty() ? Texts::tr("entry has no CdtDbtInd")
                                         : Texts::tr("entry has CdtDbtInd \"%1\", neither CRDT nor DBIT").arg(q(indicator));
            });
        }
        // Signed as MT940 signs its marks: a debit, reversed or not, takes money off the account.
        t.mark = direction == Direction::Debit ? (reversal ? "RC" : "D") : direction == Direction::Credit ? (reversal ? "RD" : "C") : "";
        // CdtDbtInd alone decides the sign, RvslInd only the mark: 25.00 with DBIT and a reversal
        // gives RC and -2500 in minor units, while CRDT with a reversal gives RD and stays 2500.
        t.amount = signedAs(t.amount, direction);
        t.status = statusOf(t.line, status, statusGiven);
        t.details.count = std::uint32_t(s.detailsPool.size()) - t.details.first;
        for (TransactionDetails& d : std::span(s.detailsPool).subspan(t.details.first)) {
            // The distance from the pool's start is the index of the transaction's own direction.
            // Only one without a direction takes the entry's sign; one that had its own was signed
            // in details(), and a second pass would turn a debit positive again.
            if (pendingDirection_[std::size_t(&d - s.detailsPool.data())] == Direction::Unknown)
                d.amount = signedAs(d.amount, direction);
        }
        // German banks often give the code only at the transaction, with an empty one at the entry.
        if (t.code.empty() && t.details.count > 0)
            t.code = s.detailsPool[t.details.first].code;
        s.transactions.push_back(t);
    }

    // Maps the status and never leaves it open: what it does not know gets a warning and a
    // default.
    EntryStatus statusOf(qsizetype at, std::string_view status, bool given)
    {
        if (status == "BOOK")
            return EntryStatus::Booked;
        if (status == "PDNG" || status == "FUTR")
            return EntryStatus::Pending;
        if (status == "INFO")
            return EntryStatus::Information;
        problem(at, Severity::Warning, [&] {
            return given ? Texts::tr("entry status \"%1\" is not BOOK, PDNG or INFO: read as information").arg(q(status))
                         : Texts::tr("entry has no Sts: read as booked");
        });
        // A missing Sts is read as booked. One with an unknown or empty text is read as
        // information, so that it does not pass for a booking.
        return given ? EntryStatus::Information : EntryStatus::Booked;
    }

    // Reads one transaction and appends it to the pool, where entry() finds it by position. Its
    // sign may stay open until the entry's own direction is known.
    void details(Statement& s)
    {
        TransactionDetails d;
        d.line = line();
        std::string_view indicator;
        children([&](std::string_view name) {
            if (name == "Refs") {
                children([&](std::string_view ref) {
                    if (ref == "EndToEndId")
                        d.endToEndId = text();
                    else if (ref == "InstrId")
                        d.instructionId = text();
                    else if (ref == "MndtId")
                        d.mandateId = text();
                    else if (ref == "AcctSvcrRef")
                        d.accountServicerReference = text();
                    else
                        return false;
                    return true;
                });
            } else if (name == "Amt")
                d.amount = amount(d.currency);
            else if (name == "AmtDtls") {
                // Before .04 the amount of a transaction is only here.
                children([&](std::string_view part) {
                    if (part != "TxAmt")
                        return false;
                    children([&](std::string_view amt) {
                        if (amt != "Amt")
                            return false;
                        std::string_view currency;
                        const std::optional<Amount> given = amount(currency);
                        // The amount and its currency are taken together, and only if Amt has
                        // given no amount. This one is parsed either way, so a fault in it is
                        // listed even when it is not needed.
                        if (!d.amount) {
                            d.amount = given;
                            d.currency = currency;
                        }
                        return true;
                    });
                    return true;
                });
            } else if (name == "CdtDbtInd")
                indicator = text();
            else if (name == "BkTxCd")
                bankCode(d.code);
            else if (name == "RltdPties")
                parties(d);
            else if (name == "RltdAgts") {
                children([&](std::string_view agentName) {
                    if (agentName == "DbtrAgt")
                        agent(d.debtor.bic);
                    else if (agentName == "CdtrAgt")
                        agent(d.creditor.bic);
                    else
                        return false;
                    return true;
                });
            } else if (name == "RmtInf")
                remittance(s, d);
            else if (name == "Purp")
                d.purpose = codeText();
            else if (name == "AddtlTxInf")
                d.additionalInfo = text();
            else if (name == "RtrInf") {
                children([&](std::string_view part) {
                    if (part != "Rsn")
                        return false;
                    d.returnReason = codeText();
                    return true;
                });
            } else
                return false;
            return true;
        });
        const Direction direction = directionOf(indicator);
        // Signs with the transaction's own direction only; the one pushed below tells entry()
        // whether that was enough.
        d.amount = signedAs(d.amount, direction);
        // The two lists must grow together: entry() looks up a direction by the index of its
        // transaction.
        s.detailsPool.push_back(d);
        pendingDirection_.push_back(direction);
    }

    void parties(TransactionDetails& d)
    {
        // Only the creditor has a place for an identifier; given nullptr, party() skips the Id
        // element. Names, accounts and, from RltdAgts, bank codes of a party may come in any
        // order, as each sets a field of its own.
        children([&](std::string_view name) {
            if (name == "Dbtr")
                party(d.debtor, nullptr, true);
            else if (name == "Cdtr")
                party(d.creditor, &d.creditorId, true);
            else if (name == "UltmtDbtr")
                party(d.ultimateDebtor, nullptr, true);
            else if (name == "UltmtCdtr")
                party(d.ultimateCreditor, nullptr, true);
            else if (name == "DbtrAcct")
                partyAccount(d.debtor);
            else if (name == "CdtrAcct")
                partyAccount(d.creditor);
            else
                return false;
            return true;
        });
    }

    // Nm and Id of the party itself (before .08) or of its Pty (from .08 on).
    void party(Party& p, std::string_view* identifier, bool outer)
    {
        // `outer` allows one step down into Pty. The inner call passes false, so a Pty within a
        // Pty is skipped and the nesting of the input cannot drive the recursion deeper.
        children([&](std::string_view name) {
            if (name == "Nm")
                p.name = text();
            else if (name == "Pty" && outer)
                party(p, identifier, false);
            else if (name == "Agt" && outer)
                agent(p.bic);
            else if (name == "Id" && identifier) {
                children([&](std::string_view kind) {
                    if (kind != "PrvtId" && kind != "OrgId")
                        return false;
                    children([&](std::string_view other) {
                        if (other != "Othr")
                            return false;
                        children([&](std::string_view id) {
                            if (id != "Id")
                                return false;
                            const std::string_view value = text();
                            // The first identifier that is not empty stays; those after it are
                            // read only to be consumed.
                            if (identifier->empty())
                                *identifier = value;
                            return true;
                        });
                        return true;
                    });
                    return true;
                });
            } else
                return false;
            return true;
        });
    }

    void partyAccount(Party& p)
    {
        // Unlike the statement's own account, a party keeps its IBAN and another number in
        // separate fields, so neither displaces the other.
        children([&](std::string_view name) {
            if (name != "Id")
                return false;
            children([&](std::string_view id) {
                if (id == "IBAN")
                    p.iban = text();
                else if (id == "Othr") {
                    children([&](std::string_view other) {
                        if (other != "Id")
                            return false;
                        p.otherAccount = text();
                        return true;
                    });
                } else
                    return false;
                return true;
            });
            return true;
        });
    }

    void remittance(Statement& s, TransactionDetails& d)
    {
        // Each Ustrd becomes a line of its own in the order given, an empty one included. A
        // structured reference is kept apart from them, and of several the last counts.
        children([&](std::string_view name) {
            if (name == "Ustrd")
                addLine(s, d.remittance, text());
            else if (name == "Strd") {
                children([&](std::string_view part) {
                    if (part != "CdtrRefInf")
                        return false;
                    children([&](std::string_view ref) {
                        if (ref != "Ref")
                            return false;
                        d.creditorReference = text();
                        return true;
                    });
                    return true;
                });
            } else
                return false;
            return true;
        });
    }

    XmlStream xml_;
    statements::ProblemList& problems_;
    const statements::StatementVisitor& visit_;
    const QByteArray member_;
    CamtRead result_;
    // Only zero matters: it means no Document was met at all.
    int documents_ = 0;
    QByteArray message_;
    Field groupCreated_;
    QByteArray groupCreatedText_;
    // One object for the whole document; the reader's keep functions write into its arena, the
    // group header's time included.
    Statement statement_;
    bool openingFromOpbd_ = false;
    std::vector<Balance> interimBooked_;
    std::vector<Direction> pendingDirection_; // of each detailsPool entry, before its entry's sign is known
    // Reused by text() to save an allocation for each element; what it holds is gone with the next
    // call.
    std::string text_;
};

} // namespace

CamtRead readCamtXml(QByteArrayView xml, statements::ProblemList& problems, const statements::StatementVisitor& visit,
                     const QString& member, const QByteArray& encoding)
{
    // The reader lives just for this expression and its arena with it, so a visitor must have
    // copied whatever it wants to keep. Problems are in the caller's list by then, and the result
    // holds the refusal and the counts.
    return DocumentReader(xml, problems, visit, member, encoding).read();
}

} // namespace kbc::iso20022
