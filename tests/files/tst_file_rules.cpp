// The rules of the file commands that need no window.

#include "files/file_rules.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

using OptionalString = std::optional<QString>;
// Lets a test table hold an optional string as a column type, so a row can tell a variable that is
// not set from one set to an empty string.
Q_DECLARE_METATYPE(OptionalString)

class TestFileRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each test with the slot of the same name plus _data and runs it once per row.
    // Rename both together, or the test loses its rows and QFETCH finds no data.
    void initialFolder_data();
    void initialFolder();
    void documentTitle_data();
    void documentTitle();
    void statementNameFor_data();
    void statementNameFor();
    void saveConfirmationPrompt();
    void shouldAskToSave_data();
    void shouldAskToSave();
};

void TestFileRules::initialFolder_data()
{
    QTest::addColumn<OptionalString>("userProfile");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("folder");

    // With a profile, the folder is the profile plus "\My Documents", and the documents argument
    // is ignored.
    QTest::newRow("USERPROFILE set") << OptionalString(u"C:\\Users\\anna"_s) << u"/home/anna/Documents"_s
                                     << u"C:\\Users\\anna\\My Documents"_s;
    // The profile is joined as it stands, so its own trailing backslash stays and the result holds
    // two in a row.
    QTest::newRow("USERPROFILE with a trailing backslash")
        << OptionalString(u"C:\\Users\\anna\\"_s) << u"/home/anna/Documents"_s << u"C:\\Users\\anna\\\\My Documents"_s;
    QTest::newRow("USERPROFILE not set") << OptionalString() << u"/home/anna/Documents"_s << u"/home/anna/Documents"_s;
    // A variable that is set but empty counts as not set and gives the documents folder, not "\My
    // Documents".
    QTest::newRow("USERPROFILE empty") << OptionalString(QString()) << u"/home/anna/Documents"_s
                                       << u"/home/anna/Documents"_s;
}

void TestFileRules::initialFolder()
{
    QFETCH(OptionalString, userProfile);
    QFETCH(QString, documents);
    QFETCH(QString, folder);
    QCOMPARE(kbc::initialFolder(userProfile, documents), folder);
}

void TestFileRules::documentTitle_data()
{
    QTest::addColumn<QStringList>("fileNames"); // opened or saved one after the other
    QTest::addColumn<QString>("caption");

    QTest::newRow("first open") << QStringList{u"/data/a.txt"_s} << u"Kestrelbrookline Converter: /data/a.txt"_s;
    QTest::newRow("second open replaces the name")
        << QStringList{u"/data/a.txt"_s, u"/data/b.txt"_s} << u"Kestrelbrookline Converter: /data/b.txt"_s;
    // Naming the same file twice must leave the caption as it is.
    QTest::newRow("open, save as, save")
        << QStringList{u"/data/a.txt"_s, u"/out/c.txt"_s, u"/out/c.txt"_s}
        << u"Kestrelbrookline Converter: /out/c.txt"_s;
    // The colon and the space stay even when no name follows them.
    QTest::newRow("empty file name") << QStringList{QString()} << u"Kestrelbrookline Converter: "_s;
    QTest::newRow("name with non-ASCII characters")
        << QStringList{u"/data/Kontoausz\u00FCge/\u20AC.txt"_s}
        << u"Kestrelbrookline Converter: /data/Kontoausz\u00FCge/\u20AC.txt"_s;
}

void TestFileRules::documentTitle()
{
    QFETCH(QStringList, fileNames);
    QFETCH(QString, caption);

    QString current = u"Kestrelbrookline Converter"_s;
    // Each caption is fed back in as the current one, as in a running session. A rule that only
    // appended would end the second row in "/data/a.txt: /data/b.txt".
    for (const QString& name : fileNames)
        current = kbc::DocumentTitle(current, name);
    QCOMPARE(current, caption);
}

void TestFileRules::statementNameFor_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("statementName");

    // Only the last suffix is replaced: "camt.053.xml" keeps ".053" and becomes "camt.053.sta".
    QTest::newRow("xml") << u"/in/camt.053.xml"_s << u"/in/camt.053.sta"_s;
    QTest::newRow("zip with two suffixes") << u"/in/2026-12-24.camt.zip"_s << u"/in/2026-12-24.camt.sta"_s;
    QTest::newRow("no suffix") << u"/in/statement"_s << u"/in/statement.sta"_s;
    // The suffix is looked for after the last slash only. A search of the whole path would cut at
    // "in" and give "/in.sta".
    QTest::newRow("a dot in the folder only") << u"/in.box/statement"_s << u"/in.box/statement.sta"_s;
    // A leading dot belongs to the name, so ".sta" is added; taken as a suffix, it would leave
    // "/in/.sta".
    QTest::newRow("a dot that starts the name") << u"/in/.camt"_s << u"/in/.camt.sta"_s;
}

void TestFileRules::statementNameFor()
{
    QFETCH(QString, fileName);
    QFETCH(QString, statementName);
    QCOMPARE(kbc::statementNameFor(fileName), statementName);
}

void TestFileRules::saveConfirmationPrompt()
{
    QCOMPARE(kbc::saveConfirmationPrompt(u"/out/c.txt"_s), u"Your file has been saved as /out/c.txt"_s);
}

void TestFileRules::shouldAskToSave_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ask");

    QTest::newRow("empty") << QByteArray() << false;
    // Only the length decides: blanks and bare line ends are content worth asking about.
    QTest::newRow("one space") << " "_ba << true;
    QTest::newRow("line ends only") << "\r\n\r\n"_ba << true;
    // The _ba literal takes its length from the compiler, so this is an array of one byte and not
    // an empty one.
    QTest::newRow("NUL only") << "\0"_ba << true;
    QTest::newRow("statement") << ":20:A\r\n"_ba << true;
}

void TestFileRules::shouldAskToSave()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ask);
    QCOMPARE(kbc::shouldAskToSave(text), ask);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFileRules)
#include "tst_file_rules.moc"
