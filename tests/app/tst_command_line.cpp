// kestrelbrookline-converter's --help and --version, which must answer where there
// is no display at all, and its usage errors.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Starts the built program as a child process and judges it from outside, by its exit status and
// the text on its two output streams. The slots ending in _data fill a table, and Qt Test runs the
// slot of the same name once for each row, where QFETCH reads the row's columns.
class ConverterCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void usageErrors_data();
    void usageErrors();
};

namespace {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KBC_PROGRAM), arguments);
    Run run;
    // waitForFinished() is false when the 30 seconds run out and also when the program could not
    // start, and a crash gives CrashExit. So finished means that the program ended by itself, and
    // the tests check it before they look at the exit code.
    run.finished = process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished)
        process.kill();
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

void ConverterCommandLineTest::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out"); // a pattern for the whole of standard output

    // The dots are escaped because the column holds a regular expression: a bare dot would take
    // 1x0x0 for the version as well.
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"kestrelbrookline-converter 1\\.0\\.0\\n"_s;
    QTest::newRow("-v") << QStringList{u"-v"_s} << u"kestrelbrookline-converter 1\\.0\\.0\\n"_s;
    // A dot alone does not match a line end, so the group of a dot or a line end, repeated, is
    // what skips whole lines of the help between the parts looked for.
    QTest::newRow("--help") << QStringList{u"--help"_s}
                            << u"Usage: \\S*kestrelbrookline-converter \\[options\\] \\[FILE\\]\\n(.|\\n)*"
                               u"camt\\.053 / camt\\.052 statements(.|\\n)*"
                               u"FILE +A statement file to open at start\\.\\n"_s;
    QTest::newRow("--help with a file") << QStringList{u"statement.sta"_s, u"-h"_s} << u"Usage: (.|\\n)*"_s;
}

void ConverterCommandLineTest::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    // The variables are removed, not just emptied, since the environment of the test run may name
    // a display or a platform plugin that the program would otherwise use.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);

    const Run run = runProgram(arguments, environment);

    QVERIFY(run.finished);
    QCOMPARE(run.err, QString());
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(run.out).hasMatch(),
             qPrintable(run.out));
    QCOMPARE(run.exitCode, 0);
}

void ConverterCommandLineTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("reason");

    // Two errors, each with and without a display, make four rows.
    for (const bool display : {true, false}) {
        const char* const where = display ? "" : ", no display";
        QTest::addRow("unknown option%s", where)
            << QStringList{u"--in-place"_s} << display << u"Unknown option 'in-place'."_s;
        QTest::addRow("two files%s", where) << QStringList{u"a.sta"_s, u"b.sta"_s} << display << u"one FILE at most"_s;
    }
}

// Told once the toolkit has taken its own options, as -platform here; or, with no
// display for the toolkit, before it starts.
void ConverterCommandLineTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(QString, reason);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display) {
        // The offscreen plugin needs no display server, so these rows reach the toolkit's start on
        // a build machine too.
        arguments << u"-platform"_s << u"offscreen"_s;
    } else {
        for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
    }
    const Run run = runProgram(arguments, environment);

    QVERIFY(run.finished);
    QCOMPARE(run.out, QString());
    // The toolkit may warn first, as about a missing runtime folder.
    const QString told = u"kestrelbrookline-converter: %1\n"
                         u"Try 'kestrelbrookline-converter --help' for more information.\n"_s.arg(reason);
    QVERIFY2(run.err.endsWith(told), qPrintable(run.err));
    QCOMPARE(run.exitCode, 2);
}

QTEST_GUILESS_MAIN(ConverterCommandLineTest)
#include "tst_command_line.moc"
