// File > Inbox...: the journal the inbox writes, shown read only: refusals not yet mended
// first, continuity warnings marked, the table following the journal as it is written,
// and a refused file opened in the editor to be saved back into INBOX.

#include "inbox/arrival_rules.h"
#include "inbox/journal.h"
#include "platform/scripted_desktop.h"
#include "tests/support/camt_texts.h"
#include "tests/support/test_files.h"
#include "window/form1.h"
#include "window/inbox_view.h"
#include "window/statement_editor.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace kbc;
using inbox::Outcome;

namespace {

const QByteArray kStatement = ":20:STARTUMSE\r\n:25:DE89370400440532013000\r\n:28C:1/1\r\n:60F:C270104EUR100,00\r\n"
                              ":62F:C270105EUR999,00\r\n-\r\n";

// One arrival as the service records it: "name:outcome", with ":warning" for a
// continuity warning. A refusal is put aside in INBOX/refused.
void record(inbox::Journal& journal, const QString& folder, const QString& arrival)
{
    const QStringList parts = arrival.split(u':');
    inbox::ArrivalRow row;
    row.name = parts[0].toUtf8();
    row.inbox = (folder + u"/in"_s).toUtf8();
    journal.setInbox(row.inbox);
    row.sha256 = QByteArray::number(qHash(arrival)).rightJustified(64, '0');
    const std::optional<qint64> id = journal.begin(row);
    QVERIFY(id);
    row.id = *id;
    row.account = u"DE89370400440532013000"_s;
    if (parts.contains(u"warning"_s))
        row.warnings.push_back(u"statement 47 of DE89370400440532013000: opening 1234,00 but statement 46 closed at 1200,00"_s);
    if (parts[1] == u"refused"_s) {
        row.step = inbox::Step::Done;
        row.outcome = Outcome::Refused;
        row.reasons = parts[0] + u":7: error: balances do not add up\n"_s;
        row.movedTo = row.inbox + "/refused/" + row.name;
        QVERIFY(journal.record(row));
        return;
    }
    row.step = inbox::Step::Written;
    row.outputs.push_back({"tmp", row.name + ".out", "0"});
    QVERIFY(journal.recordWritten(row, {}));
    row.step = inbox::Step::Done;
    row.outcome = parts[1] == u"repeat"_s ? Outcome::Repeat : Outcome::Published;
    // The refusals of its name, put aside in files these rows never made, are mended by it.
    std::vector<qint64> mended;
    for (const inbox::ArrivalRow& refusal : journal.unmendedRefusals()) {
        if (inbox::sourceName(QString::fromUtf8(refusal.name)) == inbox::sourceName(parts[0]))
            mended.push_back(refusal.id);
    }
    QVERIFY(journal.recordPublished(row, row.outcome == Outcome::Published ? mended : std::vector<qint64>{}));
}

// The table as "file:outcome" with "!" for a refusal marked, "~" for a warning marked.
QStringList shown(const QTableWidget& table)
{
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        const auto mark = InboxView::Mark(table.item(row, 0)->data(InboxView::kMarkRole).toInt());
        rows << table.item(row, 1)->text() + u':' + table.item(row, 3)->text()
                + (mark == InboxView::Mark::Refused ? u"!"_s : mark == InboxView::Mark::Warning ? u"~"_s : QString());
    }
    return rows;
}

} // namespace

class InboxViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheJournal_data();
    void showsTheJournal();
    void followsTheJournal();
    void refusedFileOpensToBeSentAgain_data();
    void refusedFileOpensToBeSentAgain();

private:
    QString journalPath() const { return folder_->filePath(u"state/kestrelbrookline/inbox.sqlite"_s); }
    std::unique_ptr<inbox::Journal> writer();

    std::unique_ptr<QTemporaryDir> folder_;
};

void InboxViewTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // Where the inbox program keeps its journal by default, and the window looks for it.
    qputenv("XDG_STATE_HOME", folder_->filePath(u"state"_s).toUtf8());
}

void InboxViewTest::cleanup()
{
    qunsetenv("XDG_STATE_HOME");
    folder_.reset();
}

std::unique_ptr<inbox::Journal> InboxViewTest::writer()
{
    inbox::Journal::Opened opened = inbox::Journal::open(journalPath());
    return std::move(opened.journal);
}

void InboxViewTest::showsTheJournal_data()
{
    QTest::addColumn<QStringList>("arrivals"); // in the order they came
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("a refusal above later arrivals")
        << QStringList{u"a.sta:published"_s, u"b.sta:refused"_s, u"c.sta:published"_s}
        << QStringList{u"b.sta:refused!"_s, u"c.sta:published"_s, u"a.sta:published"_s};
    QTest::newRow("refusals newest first")
        << QStringList{u"a.sta:refused"_s, u"b.sta:refused"_s, u"c.sta:repeat"_s}
        << QStringList{u"b.sta:refused!"_s, u"a.sta:refused!"_s, u"c.sta:repeat"_s};
    QTest::newRow("a continuity warning marked")
        << QStringList{u"a.sta:published:warning"_s, u"b.sta:published"_s}
        << QStringList{u"b.sta:published"_s, u"a.sta:published~"_s};
    QTest::newRow("a mended refusal in its place, unmarked")
        << QStringList{u"a.sta:refused"_s, u"b.sta:published"_s, u"a.sta:published"_s}
        << QStringList{u"a.sta:published"_s, u"b.sta:published"_s, u"a.sta:refused, mended since"_s};
    QTest::newRow("a camt refusal mended by the statement it became")
        << QStringList{u"day.zip:refused"_s, u"day.sta:published"_s}
        << QStringList{u"day.sta:published"_s, u"day.zip:refused, mended since"_s};
    QTest::newRow("no arrivals") << QStringList{} << QStringList{};
}

void InboxViewTest::showsTheJournal()
{
    QFETCH(QStringList, arrivals);
    QFETCH(QStringList, rows);
    {
        const std::unique_ptr<inbox::Journal> journal = writer();
        QVERIFY(journal);
        for (const QString& arrival : arrivals)
            record(*journal, folder_->path(), arrival);
    }
    InboxView view(journalPath());
    const auto* table = view.findChild<QTableWidget*>(u"inboxTable"_s);
    QCOMPARE(shown(*table), rows);
    // The reasons of a refusal and the warning are in the row, not only behind the mark.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString reasons = table->item(row, 4)->text();
        if (rows[row].endsWith(u'!'))
            QVERIFY2(reasons.contains(u"balances do not add up"_s), qPrintable(reasons));
        if (rows[row].endsWith(u'~'))
            QVERIFY2(reasons.contains(u"statement 46 closed at 1200,00"_s), qPrintable(reasons));
    }
    QCOMPARE(view.findChild<QPushButton*>(u"inboxOpen"_s)->isEnabled(), !rows.isEmpty() && rows.first().endsWith(u'!'));
}

// Open before the service's first run, the view shows the journal once it is begun, and
// each arrival as it is committed, while the service keeps the journal open.
void InboxViewTest::followsTheJournal()
{
    InboxView view(journalPath());
    const auto* table = view.findChild<QTableWidget*>(u"inboxTable"_s);
    const auto* state = view.findChild<QLabel*>(u"inboxState"_s);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY2(state->text().contains(u"no journal"_s), qPrintable(state->text()));

    const std::unique_ptr<inbox::Journal> journal = writer();
    QVERIFY(journal);
    record(*journal, folder_->path(), u"a.sta:published"_s);
    QTRY_COMPARE(shown(*table), QStringList{u"a.sta:published"_s});
    record(*journal, folder_->path(), u"b.sta:refused"_s);
    QTRY_COMPARE(shown(*table), (QStringList{u"b.sta:refused!"_s, u"a.sta:published"_s}));
    record(*journal, folder_->path(), u"b.sta:published:warning"_s);
    QTRY_COMPARE(shown(*table), (QStringList{u"b.sta:published~"_s, u"b.sta:refused, mended since"_s, u"a.sta:published"_s}));
}

void InboxViewTest::refusedFileOpensToBeSentAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sendAs"); // the name the Save As dialog starts with, in INBOX

    QTest::newRow("MT940") << u"day.sta"_s << kStatement << u"day.sta"_s;
    QTest::newRow("camt, opened converted") << u"day.xml"_s
                                            << test::camtAddingUp(test::camtEntry("<BookgDt><Dt>2025-11-03</Dt></BookgDt>\n<ValDt><Dt>2025-11-03</Dt></ValDt>\n"), "110") << u"day.sta"_s;
}

void InboxViewTest::refusedFileOpensToBeSentAgain()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sendAs);
    {
        const std::unique_ptr<inbox::Journal> journal = writer();
        QVERIFY(journal);
        record(*journal, folder_->path(), name + u":refused"_s);
    }
    QVERIFY(QDir().mkpath(folder_->filePath(u"in/refused"_s)));
    test::writeBytesOrStop(folder_->filePath(u"in/refused/"_s + name), bytes);

    ScriptedDesktop desktop;
    Form1 window(desktop);
    window.findChild<QAction*>(u"mnuInbox"_s)->trigger();
    auto* view = window.findChild<InboxView*>();
    QVERIFY(view && view->isVisible());
    view->findChild<QPushButton*>(u"inboxOpen"_s)->click();
    const QByteArray text = window.findChild<StatementEditor*>(u"TextBox"_s)->utf8().toByteArray();
    QVERIFY2(text.startsWith(":20:"), qPrintable(desktop.log().join(u"\n"_s) + (desktop.messageBoxes().isEmpty() ? QString() : desktop.messageBoxes().first().detail)));
    if (name.endsWith(u".sta"_s))
        QCOMPARE(text, bytes);

    desktop.cancelSaveDialog();
    window.MnuFile_Click(qint16(FileMenuEntry::SaveAs));
    QCOMPARE(desktop.fileDialogs().size(), 1);
    QCOMPARE(desktop.fileDialogs().first().settings.startName, folder_->filePath(u"in/"_s + sendAs));
    QVERIFY(QFileInfo::exists(folder_->filePath(u"in/refused/"_s + name))); // nothing sent yet

    // Sent back into INBOX: the refused copy is set aside, so the refusal counts as mended.
    desktop.answerSaveDialog(folder_->filePath(u"in/"_s + sendAs));
    window.MnuFile_Click(qint16(FileMenuEntry::SaveAs));
    QVERIFY(QFileInfo::exists(folder_->filePath(u"in/"_s + sendAs)));
    QVERIFY(!QFileInfo::exists(folder_->filePath(u"in/refused/"_s + name)));
    QCOMPARE(test::readBytes(folder_->filePath(u"in/refused/"_s + name + u".mended"_s)), bytes);
}

QTEST_MAIN(InboxViewTest)
#include "tst_inbox_view.moc"
