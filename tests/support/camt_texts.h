#pragma once

// Small camt documents for the tests: a statement around the elements a test is about.

#include <QByteArray>
#include <QStringEncoder>

namespace kbc::test {

inline QByteArray camtDocument(const QByteArray& statements, const QByteArray& message = "camt.053.001.08",
                               const QByteArray& root = "BkToCstmrStmt")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:" + message + "\">\n<"
        + root + ">\n<GrpHdr><MsgId>M1</MsgId><CreDtTm>2025-11-04T06:00:00+01:00</CreDtTm></GrpHdr>\n" + statements + "</"
        + root + ">\n</Document>\n";
}

// A statement of account DE89370400440532013000 with `inside` after its Id and account.
inline QByteArray camtStatement(const QByteArray& inside, const QByteArray& id = "S1")
{
    return "<Stmt>\n<Id>" + id + "</Id>\n<ElctrncSeqNb>7</ElctrncSeqNb>\n"
           "<Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>\n" + inside + "</Stmt>\n";
}

inline QByteArray camtBalance(const QByteArray& code, const QByteArray& amount, const QByteArray& indicator = "CRDT",
                              const QByteArray& date = "2025-11-03")
{
    return "<Bal><Tp><CdOrPrtry><Cd>" + code + "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" + amount + "</Amt><CdtDbtInd>" + indicator
        + "</CdtDbtInd><Dt><Dt>" + date + "</Dt></Dt></Bal>\n";
}

// A booked credit of 10 EUR with `inside` after its status.
inline QByteArray camtEntry(const QByteArray& inside, const QByteArray& amount = "10", const QByteArray& indicator = "CRDT")
{
    return "<Ntry>\n<Amt Ccy=\"EUR\">" + amount + "</Amt>\n<CdtDbtInd>" + indicator + "</CdtDbtInd>\n<Sts><Cd>BOOK</Cd></Sts>\n"
        + inside + "</Ntry>\n";
}

// A statement that adds up: opening 100, the entries, closing `closing`.
inline QByteArray camtAddingUp(const QByteArray& entries, const QByteArray& closing)
{
    return camtDocument(camtStatement(camtBalance("OPBD", "100") + camtBalance("CLBD", closing) + entries));
}

// The document in the encoding `encoding` (a name Qt knows: "UTF-16BE", "IBM1141"), with a
// byte order mark where asked; its XML declaration names `declared`, or is left out for none.
inline QByteArray camtEncoded(const QByteArray& xml, const char* encoding, const QByteArray& declared, bool mark = false)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray text = declared.isEmpty() ? QByteArray(xml).replace(declaration, "")
                                               : QByteArray(xml).replace("encoding=\"UTF-8\"", "encoding=\"" + declared + "\"");
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    if (!encoder.isValid())
        qFatal("no encoder for %s", encoding);
    return encoder(QString::fromUtf8(text));
}

} // namespace kbc::test
