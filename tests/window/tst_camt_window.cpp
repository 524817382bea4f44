// camt in the window. A bank's camt file opened: converted into a new MT940 document
// that names what it came from, never saved over the bank's file, and refused with the
// file's name and the reason when it cannot be converted. A statement exported as
// camt.053: into a file of the user's choice, never over the open statement.

#include "platform/scripted_desktop.h"
#include "tests/support/test_files.h"
#include "window/form1.h"
#include "window/statement_editor.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace kbc;
using namespace Qt::StringLiterals;

namespace {

const QString kBaseCaption = u"Kestrelbrookline Converter"_s;
const QString kSample = QStringLiteral(KBC_TEST_DATA_DIR) + u"/iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.105.1.1_camt.053-BtoA.xml"_s;

} // namespace

class CamtWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensAsAConvertedDocument();
    void savesUnderANewName();
    void refusesWhatItCannotConvert_data();
    void refusesWhatItCannotConvert();
    void anOpenAfterwardsForgetsTheOrigin();
    void exportsAsCamt053();
    void refusesAnExport_data();
    void refusesAnExport();

private:
    StatementEditor* textBox() const { return window_->findChild<StatementEditor*>(u"TextBox"_s); }
    QToolButton* field() const { return window_->findChild<QToolButton*>(u"checkStatus"_s); }
    QString copyOfSample(const QString& name) const;

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<Form1> window_;
};

void CamtWindowTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    desktop_ = std::make_unique<ScriptedDesktop>();
    window_ = std::make_unique<Form1>(*desktop_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void CamtWindowTest::cleanup()
{
    QCOMPARE(desktop_->unusedAnswers(), 0);
    window_.reset();
    desktop_.reset();
    folder_.reset();
}

QString CamtWindowTest::copyOfSample(const QString& name) const
{
    const QString path = folder_->filePath(name);
    test::writeBytesOrStop(path, test::readBytes(kSample));
    return path;
}

void CamtWindowTest::opensAsAConvertedDocument()
{
    window_->openFromCommandLine(copyOfSample(u"bank.xml"_s));

    const QByteArray text = textBox()->utf8().toByteArray();
    QVERIFY2(text.startsWith(":20:"), text.left(80).constData());
    QVERIFY(text.contains(":61:") && text.contains(":62F:") && text.endsWith("\r\n"));
    QCOMPARE(window_->windowTitle(), kBaseCaption);
    QVERIFY(window_->findChild<QPushButton*>(u"CMDsaveAs"_s)->isEnabled());
    QVERIFY(window_->findChild<QPushButton*>(u"CMDsave"_s)->isEnabled());
    // What it came from, and the check's outcome of the MT940 with what the conversion
    // found: "Add Zeros" would fill :25:, and two customer references are cut (one
    // warning for both).
    QTRY_COMPARE(field()->text(), u"camt.053.001.08: 0 errors, 2 warnings"_s);
    const auto* list = window_->findChild<QTreeWidget*>();
    QCOMPARE(list->topLevelItemCount(), 2);
    const QTreeWidgetItem* cut = list->topLevelItem(0);
    QCOMPARE(cut->text(0), u"1"_s); // the first line of its statement
    QVERIFY2(cut->text(3).contains(u"is cut to 16 characters"_s)
                 && cut->text(3).endsWith(u"(2 times in this statement, the first on line 105) (camt line 105)"_s),
             qPrintable(cut->text(3)));
}

void CamtWindowTest::savesUnderANewName()
{
    const QString bankFile = copyOfSample(u"2026-12-24.xml"_s);
    window_->openFromCommandLine(bankFile);
    const QString statement = folder_->filePath(u"2026-12-24.sta"_s);
    desktop_->answerSaveDialog(statement);
    window_->MnuFile_Click(2); // Save

    QCOMPARE(desktop_->fileDialogs().constLast().settings.startName, statement);
    QCOMPARE(test::readBytes(bankFile), test::readBytes(kSample));
    QCOMPARE(test::readBytes(statement), textBox()->utf8().toByteArray());
    QCOMPARE(window_->windowTitle(), kBaseCaption + u": "_s + statement);
}

void CamtWindowTest::refusesWhatItCannotConvert_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // a part of the error box's detail

    QTest::newRow("notification") << "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.08\">"
                                     "<BkToCstmrDbtCdtNtfctn/></Document>\n"_ba
                                  << u"camt.054"_s;
    QTest::newRow("entity") << "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY a \"aaaa\">]>\n<d>&a;</d>\n"_ba << u"DOCTYPE"_s;
    QTest::newRow("broken ZIP") << "PK\x03\x04 not really"_ba << QString();
}

void CamtWindowTest::refusesWhatItCannotConvert()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const QString path = folder_->filePath(u"bad.xml"_s);
    test::writeBytesOrStop(path, bytes);
    window_->openFromCommandLine(path);

    QCOMPARE(desktop_->messageBoxes().size(), 1);
    const MessageBoxRequest shown = desktop_->messageBoxes().constFirst();
    QCOMPARE(shown.prompt, u"There is an error opening the file"_s);
    QVERIFY2(shown.detail.startsWith(path + u": "_s) && shown.detail.contains(reason), qPrintable(shown.detail));
    QVERIFY(textBox()->utf8().isEmpty());
    QCOMPARE(window_->windowTitle(), kBaseCaption);
}

void CamtWindowTest::anOpenAfterwardsForgetsTheOrigin()
{
    window_->openFromCommandLine(copyOfSample(u"bank.xml"_s));
    QTRY_VERIFY(field()->text().startsWith(u"camt."_s));
    const QString plain = folder_->filePath(u"plain.sta"_s);
    test::writeBytesOrStop(plain, textBox()->utf8().toByteArray());
    desktop_->answerQuestion(MessageResult::No); // the converted document is unsaved
    window_->openFromCommandLine(plain);
    QTRY_COMPARE(field()->text(), u"0 errors, 1 warning"_s);
}

namespace {

QByteArray statement(const char* closing)
{
    return QByteArray(":20:STMT1\r\n:25:DE89370400440532013000\r\n:28C:1/1\r\n:60F:C261223EUR100,00\r\n"
                      ":61:2612241224C5,00NTRFNONREF//BANK1\r\n:86:166?00GUTSCHRIFT?20SVWZ+Rechnung 4711\r\n")
        + closing;
}

} // namespace

void CamtWindowTest::exportsAsCamt053()
{
    const QString opened = folder_->filePath(u"dec.sta"_s);
    test::writeBytesOrStop(opened, statement(":62F:C261224EUR105,00\r\n"));
    window_->openFromCommandLine(opened);
    const QString exported = folder_->filePath(u"dec.camt053.xml"_s);
    desktop_->answerSaveDialog(exported);
    window_->findChild<QAction*>(u"mnuExportCamt"_s)->trigger();

    QCOMPARE(desktop_->fileDialogs().constLast().settings.startName, exported);
    QVERIFY(desktop_->messageBoxes().isEmpty());
    const QByteArray xml = test::readBytes(exported);
    QVERIFY2(xml.contains("urn:iso:std:iso:20022:tech:xsd:camt.053.001.08") && xml.contains("<IBAN>DE89370400440532013000</IBAN>")
                 && xml.contains("Rechnung 4711"),
             xml.left(400).constData());
    QCOMPARE(window_->findChild<QLabel*>(u"transformReport"_s)->text(), u"Exported as camt.053.001.08 to "_s + exported);
    QCOMPARE(test::readBytes(opened), statement(":62F:C261224EUR105,00\r\n"));
}

void CamtWindowTest::refusesAnExport_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("overTheOpenFile");
    QTest::addColumn<QString>("reason");

    QTest::newRow("over the open statement") << statement(":62F:C261224EUR105,00\r\n") << true << u"the open statement"_s;
    QTest::newRow("balances do not add up") << statement(":62F:C261224EUR999,00\r\n") << false
                                            << u"balances do not add up"_s;
}

void CamtWindowTest::refusesAnExport()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, overTheOpenFile);
    QFETCH(QString, reason);

    const QString opened = folder_->filePath(u"dec.sta"_s);
    test::writeBytesOrStop(opened, text);
    window_->openFromCommandLine(opened);
    const QString chosen = overTheOpenFile ? opened : folder_->filePath(u"out.xml"_s);
    desktop_->answerSaveDialog(chosen);
    window_->findChild<QAction*>(u"mnuExportCamt"_s)->trigger();

    QCOMPARE(desktop_->messageBoxes().size(), 1);
    QCOMPARE(desktop_->messageBoxes().constFirst().prompt, u"There is an error exporting the file"_s);
    QVERIFY2(desktop_->messageBoxes().constFirst().detail.contains(reason),
             qPrintable(desktop_->messageBoxes().constFirst().detail));
    QCOMPARE(test::readBytes(opened), text);
    QVERIFY(overTheOpenFile || !QFileInfo::exists(chosen));
}

QTEST_MAIN(CamtWindowTest)
#include "tst_camt_window.moc"
