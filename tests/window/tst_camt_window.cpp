// camt in the window. A bank's camt file opened: converted into a new MT940 document
// that names what it came from, never saved over the bank's file, and refused with the
// file's name and the reason when it cannot be converted. A statement exported as
// camt.053: into a file of the user's choice, never over the open statement.

#include "platform/scripted_desktop.h"
#include "tests/support/camt_texts.h"
#include "tests/support/test_files.h"
#include "tests/support/zip_builder.h"
#include "window/camt_import.h"
#include "window/form1.h"
#include "window/statement_editor.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace kbc;
using namespace Qt::StringLiterals;

// Lets MessageResult serve as a test data column, which asksBeforeSavingErrors needs for its
// answers. The macro specializes a template of Qt's, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(kbc::MessageResult)

namespace {

// The title of a window without a document. The tests build the other titles from it by adding ":
// " and what follows.
const QString kBaseCaption = u"Kestrelbrookline Converter"_s;
// Tests open copies of this file in their own folder, so that a save gone wrong cannot change the
// shared test data.
const QString kSample = QStringLiteral(KBC_TEST_DATA_DIR) + u"/iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.105.1.1_camt.053-BtoA.xml"_s;

// A credit of 10 EUR from `name`, booked on `booked`.
QByteArray entry(const QByteArray& name, const QByteArray& booked = "2025-11-03")
{
    // `booked` goes into the booking date only; the value date stays 3 November 2025. A row can so
    // give an impossible booking date and leave the rest of the entry valid. The name is put in as
    // it is, without XML escaping.
    return test::camtEntry("<BookgDt><Dt>" + booked + "</Dt></BookgDt>\n<ValDt><Dt>2025-11-03</Dt></ValDt>\n"
                           "<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>" + name + "</Nm></Dbtr></RltdPties></TxDtls></NtryDtls>\n");
}

} // namespace

// Drives a real Form1 whose dialogs and message boxes go to a ScriptedDesktop. A test first queues
// the answers it expects to be asked for, then acts on the window, and last compares the boxes
// shown, the title, the status field and the files on disk. Each data row starts with a new
// folder, desktop and window.
class CamtWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensAsAConvertedDocument();
    void savesUnderANewName();
    void asksBeforeSavingErrors_data();
    void asksBeforeSavingErrors();
    void convertsAsTheCommandLine_data();
    void convertsAsTheCommandLine();
    void refusesWhatItCannotConvert_data();
    void refusesWhatItCannotConvert();
    void anOpenAfterwardsForgetsTheOrigin();
    void exportsAsCamt053_data();
    void exportsAsCamt053();
    void refusesAnExport_data();
    void refusesAnExport();

private:
    // Widgets are found by object name. findChild gives null for a name that no child has, and the
    // tests use the result unchecked, so a renamed widget must be renamed here too.
    StatementEditor* textBox() const { return window_->findChild<StatementEditor*>(u"TextBox"_s); }
    QToolButton* field() const { return window_->findChild<QToolButton*>(u"checkStatus"_s); }
    QString copyOfSample(const QString& name) const;

    // The order matters: members are destroyed last to first, so the window goes before the
    // desktop it was built on, and the folder with the files goes last.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<Form1> window_;
};

// QtTest runs this before each test function and again before each data row, so that no row sees
// the documents, boxes or files of another.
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
    // An answer left over means that a question or dialog a test counted on never came, which the
    // test itself may not notice.
    QCOMPARE(desktop_->unusedAnswers(), 0);
    window_.reset();
    desktop_.reset();
    folder_.reset();
}

// A sample that cannot be read does not stop here: readBytes then gives "<unreadable>", the copy
// holds that text, and the test fails later, at the conversion.
QString CamtWindowTest::copyOfSample(const QString& name) const
{
    const QString path = folder_->filePath(name);
    test::writeBytesOrStop(path, test::readBytes(kSample));
    return path;
}

void CamtWindowTest::opensAsAConvertedDocument()
{
    const QString bankFile = copyOfSample(u"bank.xml"_s);
    window_->openFromCommandLine(bankFile);

    const QByteArray text = textBox()->utf8().toByteArray();
    QVERIFY2(text.startsWith(":20:"), text.left(80).constData());
    QVERIFY(text.contains(":61:") && text.contains(":62F:") && text.endsWith("\r\n"));
    // The title gives the full path, while the status field below gives the file's name only.
    QCOMPARE(window_->windowTitle(), kBaseCaption + u": converted from "_s + bankFile + u", not saved"_s);
    // Both ways to save are open though nobody has typed anything, as the converted text is in no
    // file yet.
    QVERIFY(window_->findChild<QPushButton*>(u"CMDsaveAs"_s)->isEnabled());
    QVERIFY(window_->findChild<QPushButton*>(u"CMDsave"_s)->isEnabled());
    // What it came from, and the check's outcome of the MT940 with what the conversion
    // found: "Add Zeros" would fill :25:, and two customer references are cut (one
    // warning for both).
    QTRY_COMPARE(field()->text(), u"bank.xml, camt.053.001.08: 0 errors, 2 warnings"_s);
    // Read only after the wait above has seen the check's outcome. The two rows are the two
    // warnings counted there.
    const auto* list = window_->findChild<QTreeWidget*>();
    QCOMPARE(list->topLevelItemCount(), 2);
    // Column 3 holds the message and column 0 the line. The two cut references share one row,
    // hence one match.
    const QList<QTreeWidgetItem*> cuts = list->findItems(u"is cut to 16 characters"_s, Qt::MatchContains, 3);
    QCOMPARE(cuts.size(), 1);
    const QTreeWidgetItem* cut = cuts.constFirst();
    QCOMPARE(cut->text(0), u"5"_s); // the :61: of its first entry
    // Two line numbers are in play: column 0 counts lines of the MT940 text, while the message
    // ends with the line of the camt file that the finding came from.
    QVERIFY2(cut->text(3).endsWith(u"(2 times in this statement) (camt line 105)"_s),
             qPrintable(cut->text(3)));
}

void CamtWindowTest::savesUnderANewName()
{
    const QString bankFile = copyOfSample(u"2026-12-24.xml"_s);
    window_->openFromCommandLine(bankFile);
    const QString statement = folder_->filePath(u"2026-12-24.sta"_s);
    desktop_->answerSaveDialog(statement);
    // A plain Save, yet it must bring up the save dialog: the converted document has no file of
    // its own, and the bank's file must not become it.
    window_->MnuFile_Click(2); // Save

    // The name offered is the bank file's path with .xml replaced by .sta; the dots and dashes of
    // a date in the name must not confuse this.
    QCOMPARE(desktop_->fileDialogs().constLast().settings.startName, statement);
    QCOMPARE(test::readBytes(bankFile), test::readBytes(kSample));
    QCOMPARE(test::readBytes(statement), textBox()->utf8().toByteArray());
    // Once saved, the document goes by its new file, and "converted from" is gone from the title.
    QCOMPARE(window_->windowTitle(), kBaseCaption + u": "_s + statement);
}

void CamtWindowTest::asksBeforeSavingErrors_data()
{
    QTest::addColumn<QByteArray>("camt");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<MessageResult>("answer");

    // One entry of 10 adds up with 110, and two with 120 in the ZIP rows further down, so 111 is
    // off by 1.
    const QByteArray off = test::camtAddingUp(entry("Anna"), "111");
    // The answer is a filler in this row, as no question comes up.
    QTest::newRow("no errors, not asked") << test::camtAddingUp(entry("Anna"), "110") << false << MessageResult::Ok;
    QTest::newRow("balances off, kept") << off << true << MessageResult::Yes;
    QTest::newRow("balances off, not kept") << off << true << MessageResult::No;
    // The balances add up here, so the impossible date alone must bring up the question.
    QTest::newRow("booked on 30 February, not kept") << test::camtAddingUp(entry("Anna", "2025-02-30"), "110") << true
                                                    << MessageResult::No;
    // The check of the camt finds what the check of its MT942 cannot: the summary of 72
    // entries where the report holds none.
    const QByteArray summary = "<TxsSummry>\n<TtlDbtNtries><NbOfNtries>72</NbOfNtries><Sum>1234.00</Sum></TtlDbtNtries>\n</TxsSummry>\n";
    // Start and end tag both contain "Stmt>", so one replacement turns the statement into a
    // report, the element that a camt.052 holds.
    QTest::newRow("a report's summary of no entries, not kept")
        << test::camtDocument(QByteArray(test::camtStatement(summary)).replace("Stmt>", "Rpt>"), "camt.052.001.02", "BkToCstmrAcctRpt")
        << true << MessageResult::No;
}

// A conversion with errors is shown, so that they can be mended; a save asks first, No
// being the default, and asks no more once the document was saved.
void CamtWindowTest::asksBeforeSavingErrors()
{
    QFETCH(QByteArray, camt);
    QFETCH(bool, asked);
    QFETCH(MessageResult, answer);
    const QString bankFile = folder_->filePath(u"day.xml"_s);
    test::writeBytesOrStop(bankFile, camt);
    window_->openFromCommandLine(bankFile);
    QVERIFY(textBox()->utf8().startsWith(":20:"));
    // The errors it asks about are shown.
    const auto errorsShown = [this] { return field()->text().contains(u" error"_s) && !field()->text().contains(u": 0 errors"_s); };
    // " error" matches "1 error" as well as "2 errors". The colon in ": 0 errors" keeps a count
    // such as 10 from being read as none.
    QTRY_VERIFY2(errorsShown() == asked, qPrintable(field()->text()));
    const QString statement = folder_->filePath(u"day.sta"_s);

    if (asked)
        desktop_->answerQuestion(answer);
    // The save dialog is reached only without a question or after Yes. Queuing its answer after No
    // would leave it unused, and cleanup would fail.
    const bool saving = !asked || answer == MessageResult::Yes;
    if (saving)
        desktop_->answerSaveDialog(statement);
    window_->MnuFile_Click(2); // Save

    const QList<MessageBoxRequest> boxes = desktop_->messageBoxes();
    // Each bool counts as 0 or 1: asked and Yes gives 2 boxes, asked and No gives 1, not asked
    // gives 1.
    QCOMPARE(boxes.size(), qsizetype(asked) + qsizetype(saving)); // the question, the confirmation
    if (asked) {
        QCOMPARE(boxes.constFirst().title, u"Converted with errors"_s);
        QCOMPARE(boxes.constFirst().buttons, MessageButtons::YesNoDefaultNo);
    }
    QCOMPARE(QFileInfo::exists(statement), saving);
    if (saving) {
        // No dialog answer is queued for this second save, since the document now has a file. The
        // one box more is the confirmation.
        window_->MnuFile_Click(2); // saved once: no more questions
        QCOMPARE(desktop_->messageBoxes().size(), boxes.size() + 1);
    }
}

void CamtWindowTest::convertsAsTheCommandLine_data()
{
    QTest::addColumn<QByteArray>("camt");
    QTest::addColumn<QString>("members"); // as the caption names them after the file

    // The second day has two entries and closes at 120. The umlaut in a name shows whether both
    // ways of converting treat non-ASCII text alike.
    const QByteArray twoDays = test::zipOf({{"2025-11-03.xml", test::camtAddingUp(entry("Anna"), "110")},
                                            {"2025-11-04.xml", test::camtAddingUp(entry("Jörg") + entry("Anna"), "120")}});
    QList<test::ZipMember> fiveDays;
    for (const char* day : {"03", "04", "05", "06", "07"})
        fiveDays.append({QByteArray("11-") + day + ".xml", test::camtAddingUp(entry("Anna"), "110")});
    QTest::newRow("SWIFT's sample") << test::readBytes(kSample) << QString();
    QTest::newRow("six reports") << test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/pyiso20022/camt052_001_02.xml"))
                                 << QString();
    QTest::newRow("balances off") << test::camtAddingUp(entry("Anna"), "111") << QString();
    QTest::newRow("booked on 30 February") << test::camtAddingUp(entry("Anna", "2020-02-30"), "110") << QString();
    QTest::newRow("ZIP of two days, an umlaut") << twoDays << u": 2025-11-03.xml, 2025-11-04.xml"_s;
    // The caption names the first three members and counts the others: of five, two are left, so
    // "and 2 more".
    QTest::newRow("ZIP of five days") << test::zipOf(fiveDays) << u": 11-03.xml, 11-04.xml, 11-05.xml and 2 more"_s;
    QTest::newRow("camt.054") << test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/iso20022/ballerina-iso20022-to-swiftmt/CBPR_c.54.3.1_camt.054-BtoA.xml"))
                              << QString();
}

// The window and --export mt940 convert through one function: the same text, the same
// problems, the same verdict (written or not, asked before saving or exit status 1).
void CamtWindowTest::convertsAsTheCommandLine()
{
    QFETCH(QByteArray, camt);
    QFETCH(QString, members);
    const QString input = folder_->filePath(u"in.xml"_s);
    // Every row is stored as in.xml, the ZIP files too, so the content and not the file's ending
    // must tell what it is.
    test::writeBytesOrStop(input, camt);

    CamtImport import(*window_);
    const ImportedDocument imported = import.convert(input);
    QProcess batch;
    batch.setWorkingDirectory(folder_->path());
    // Run inside the folder with relative names, so that the messages begin with "in.xml:" as in
    // the list built below. With --allow-errors a conversion with errors is still written.
    batch.start(QStringLiteral(KBC_BATCH_PROGRAM), {u"--export"_s, u"mt940"_s, u"--allow-errors"_s, u"-o"_s, u"out.sta"_s, u"in.xml"_s});
    QVERIFY(batch.waitForFinished(30'000));
    const QByteArray messages = batch.readAllStandardError();

    QCOMPARE(imported.ok(), QFileInfo::exists(folder_->filePath(u"out.sta"_s)));
    // Written and successful are two things: a text with errors exists as a file, yet the exit
    // code is not 0.
    QCOMPARE(batch.exitCode() == 0, imported.ok() && imported.errors == 0);
    if (!imported.ok())
        return;
    QCOMPARE(imported.utf8, test::readBytes(folder_->filePath(u"out.sta"_s)));
    QCOMPARE(imported.source, input + members);
    QByteArray listed;
    for (const statements::Problem& problem : import.conversion().problems) {
        // The line is filled in first, then severity and message in one call. Such a call replaces
        // its markers in a single pass, so a percent sign in a message is not taken for a marker.
        listed += u"in.xml:%1: %2: %3\n"_s.arg(problem.line)
                      .arg(problem.severity == statements::Severity::Error ? u"error"_s : u"warning"_s, problem.message)
                      .toUtf8();
    }
    // Compared as a whole, so the order counts too, and the program may print nothing else to
    // standard error.
    QCOMPARE(messages, listed);
}

void CamtWindowTest::refusesWhatItCannotConvert_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // a part of the error box's detail

    QTest::newRow("notification") << "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.08\">"
                                     "<BkToCstmrDbtCdtNtfctn/></Document>\n"_ba
                                  << u"camt.054"_s;
    QTest::newRow("entity") << "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY a \"aaaa\">]>\n<d>&a;</d>\n"_ba << u"DOCTYPE"_s;
    // Starts with the signature of a ZIP entry, but no valid header follows. Every text contains
    // the empty reason, so this row checks only that the detail starts with the path.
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
    // A refusal leaves the window as it was before: no text and the bare title.
    QVERIFY(textBox()->utf8().isEmpty());
    QCOMPARE(window_->windowTitle(), kBaseCaption);
}

void CamtWindowTest::anOpenAfterwardsForgetsTheOrigin()
{
    window_->openFromCommandLine(copyOfSample(u"bank.xml"_s));
    QTRY_VERIFY(field()->text().startsWith(u"bank.xml, camt."_s));
    const QString plain = folder_->filePath(u"plain.sta"_s);
    // The same MT940 text, now as an ordinary file, so that any difference in the status field
    // comes from the origin alone.
    test::writeBytesOrStop(plain, textBox()->utf8().toByteArray());
    desktop_->answerQuestion(MessageResult::No); // the converted document is unsaved
    window_->openFromCommandLine(plain);
    // No file name in front, and one warning instead of two: the cut references were a finding of
    // the conversion, not of the MT940 text.
    QTRY_COMPARE(field()->text(), u"0 errors, 1 warning"_s);
}

namespace {

// Opens with 100,00 and books a credit of 5,00, so a closing balance of 105,00 adds up and 999,00
// does not. The caller passes the closing line with its line end.
QByteArray statement(const char* closing)
{
    return QByteArray(":20:STMT1\r\n:25:DE89370400440532013000\r\n:28C:1/1\r\n:60F:C261223EUR100,00\r\n"
                      ":61:2612241224C5,00NTRFNONREF//BANK1\r\n:86:166?00GUTSCHRIFT?20SVWZ+Rechnung 4711\r\n")
        + closing;
}

} // namespace

void CamtWindowTest::exportsAsCamt053_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArrayList>("written"); // what the document must hold

    QTest::newRow("MT940: camt.053") << statement(":62F:C261224EUR105,00\r\n") << u"camt.053.001.08"_s
                                     << QByteArrayList{"<IBAN>DE89370400440532013000</IBAN>", "Rechnung 4711"};
    // Interim reports go where camt carries them, whatever the menu's name.
    QTest::newRow("MT942: camt.052")
        << QByteArray(":20:100-01\r\n:25:DE89370400440532013000\r\n:28C:10001/3\r\n:34F:EUR0,\r\n:13D:2611241100+0100\r\n"
                      ":61:261124C750,NTRFpacs008EndToEnd\r\n:90D:0EUR0,\r\n:90C:1EUR750,\r\n-\r\n")
        << u"camt.052.001.08"_s << QByteArrayList{"<BkToCstmrAcctRpt>", "<EndToEndId>pacs008EndToEnd</EndToEndId>"};
}

void CamtWindowTest::exportsAsCamt053()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(QByteArrayList, written);
    const QString opened = folder_->filePath(u"dec.sta"_s);
    test::writeBytesOrStop(opened, text);
    window_->openFromCommandLine(opened);
    const QString exported = folder_->filePath(u"dec.camt053.xml"_s);
    desktop_->answerSaveDialog(exported);
    window_->findChild<QAction*>(u"mnuExportCamt"_s)->trigger();

    // The name offered is the same for both rows, dec.sta becoming dec.camt053.xml, even where a
    // camt.052 is written.
    QCOMPARE(desktop_->fileDialogs().constLast().settings.startName, exported);
    // value(0) gives a default-made request for an empty list, so the failure text can be built
    // without a box.
    QVERIFY2(desktop_->messageBoxes().isEmpty(), qPrintable(desktop_->messageBoxes().value(0).detail));
    const QByteArray xml = test::readBytes(exported);
    QVERIFY2(xml.contains("urn:iso:std:iso:20022:tech:xsd:" + message.toLatin1()), xml.left(400).constData());
    for (const QByteArray& part : written)
        QVERIFY2(xml.contains(part), xml.left(400).constData());
    QCOMPARE(window_->findChild<QLabel*>(u"transformReport"_s)->text(), u"Exported as "_s + message + u" to "_s + exported);
    QCOMPARE(test::readBytes(opened), text);
}

void CamtWindowTest::refusesAnExport_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("overTheOpenFile");
    QTest::addColumn<QString>("reason");

    // This statement adds up, so the choice of file is the only reason to refuse it.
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
    // In the first row the chosen file is the open statement, which exists anyway; the comparison
    // above covers it. In the other, a refused export must leave no file behind.
    QVERIFY(overTheOpenFile || !QFileInfo::exists(chosen));
}

// The window's widgets need the application object that QTEST_MAIN sets up; the guiless form used
// for the transforms would not do.
QTEST_MAIN(CamtWindowTest)
#include "tst_camt_window.moc"
