// The sender and receiver BICs of a message's AppHdr, for the FIN blocks of SWIFT's form.

#include "batch/fin_addresses.h"

#include <QTest>

// Each row pairs one XML text with the sender, the receiver and the creation time that
// finAddressesOf must give for it, and one body compares the three. An empty column means that the
// field is expected to stay empty.
class TestFinAddresses : public QObject {
    Q_OBJECT

private slots:
    void readsTheHeader_data();
    void readsTheHeader();
};

void TestFinAddresses::readsTheHeader_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<QByteArray>("receiver");
    QTest::addColumn<QByteArray>("created");

    // The receiver's BIC stands between spaces here, while the row expects "AZSEDEMM" without
    // them.
    const QByteArray header = "<AppHdr xmlns=\"urn:iso:std:iso:20022:tech:xsd:head.001.001.04\">"
                              "<Fr><FIId><FinInstnId><BICFI>DEUTDEFFXXX</BICFI></FinInstnId></FIId></Fr>"
                              "<To><FIId><FinInstnId><BICFI> AZSEDEMM </BICFI></FinInstnId></FIId></To>"
                              "<CreDt>2020-11-24T11:00:00+01:00</CreDt></AppHdr>";
    QTest::newRow("envelope") << "<?xml version=\"1.0\"?><Envelope xmlns=\"urn:swift:xsd:envelope\">" + header
            + "<Document><BkToCstmrStmt/></Document></Envelope>"
                              << QByteArray("DEUTDEFFXXX") << QByteArray("AZSEDEMM") << QByteArray("2020-11-24T11:00:00+01:00");
    // The same elements under namespace prefixes, with BIC in place of BICFI. There is no To and
    // no CreDt, so only the sender is found.
    QTest::newRow("prefixed") << QByteArray("<e:Envelope xmlns:e=\"urn:swift:xsd:envelope\" xmlns:h=\"urn:head\">"
                                            "<h:AppHdr><h:Fr><h:FIId><h:FinInstnId><h:BIC>BSCHESMM</h:BIC></h:FinInstnId>"
                                            "</h:FIId></h:Fr></h:AppHdr></e:Envelope>")
                              << QByteArray("BSCHESMM") << QByteArray() << QByteArray();
    // A BICFI does occur in this text, but as the account servicer's and outside any AppHdr, so it
    // must not be taken for the sender.
    QTest::newRow("plain camt") << QByteArray("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\">"
                                              "<BkToCstmrStmt><Stmt><Acct><Svcr><FinInstnId><BICFI>COBADEFFXXX</BICFI>"
                                              "</FinInstnId></Svcr></Acct></Stmt></BkToCstmrStmt></Document>")
                                << QByteArray() << QByteArray() << QByteArray();
    // Text that is no XML gives three empty fields.
    QTest::newRow("not XML") << QByteArray(":20:STATEMENT\r\n") << QByteArray() << QByteArray() << QByteArray();
}

void TestFinAddresses::readsTheHeader()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, sender);
    QFETCH(QByteArray, receiver);
    QFETCH(QByteArray, created);

    const kbc::batch::FinAddresses found = kbc::batch::finAddressesOf(xml);

    QCOMPARE(found.sender, sender);
    QCOMPARE(found.receiver, receiver);
    // The time is compared as the text in the header, with its +01:00 offset, not as a converted
    // moment.
    QCOMPARE(found.created, created);
}

QTEST_GUILESS_MAIN(TestFinAddresses)
#include "tst_fin_addresses.moc"
