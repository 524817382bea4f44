// The German and Dutch translations: complete, each placeholder and shortcut kept, built
// into the program as written, chosen from the environment as gettext chooses, and
// English, exactly as written, for C and for any other language.

#include "i18n/translations.h"
#include "statements/statement_check.h"
#include "tests/support/test_files.h"
#include "core/number_text.h"
#include "window/check_rules.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QDir>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// One message as messagesOf collects it. The context is known when the entry is made; source,
// translation and state are filled in afterwards as their elements turn up.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString state; // the translation's type: empty when finished
};

// An element's text, with the characters lupdate writes as <byte value="xd"/>.
QString textOf(QXmlStreamReader& xml)
{
    // Expects the reader on the element's start tag and leaves it on its end tag. A plain
    // readElementText would not do, as it takes a child element such as byte for an error.
    QString text;
    // The end tag of a byte element does not end the text, so reading goes on behind it; the end
    // tag of anything else does.
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() == u"byte") {
        // Text is added as it comes. A byte value loses its leading "x" and the rest is read as
        // hex: "xd" gives "d", which is 13, a carriage return. The last branch is needed for
        // broken XML: after an error readNext gives no end element any more, and the loop would
        // never stop. Any other child element also ends the reading, with the text found so far.
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte")
            text += QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toUShort(nullptr, 16));
        else if (xml.hasError() || xml.isStartElement())
            break;
    }
    return text;
}

// Each message of a .ts file; none where the file does not read as one.
QList<Message> messagesOf(const QString& language)
{
    // The folder macro is joined to the name as a string literal, so these are the .ts files
    // themselves and not what was built from them.
    QFile file(QStringLiteral(KBC_I18N_DIR "/kestrelbrookline_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context's name applies to each message after it until the next name. Source and
        // translation go into the last message added, and are passed over while there is none.
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            messages.append({context, {}, {}, {}});
        else if (xml.name() == u"source" && !messages.isEmpty())
            messages.last().source = textOf(xml);
        else if (xml.name() == u"translation" && !messages.isEmpty()) {
            // The attribute has to be read before textOf moves the reader past the start tag.
            messages.last().state = xml.attributes().value(QStringLiteral("type")).toString();
            messages.last().translation = textOf(xml);
        }
    }
    // A file that breaks off halfway gives no messages at all, so that its first part is not taken
    // for the whole.
    return xml.hasError() ? QList<Message>{} : messages;
}

// "%1", "%2"... in the order of their numbers, each once.
QStringList placeholders(const QString& text)
{
    // One digit only: "%12" counts as "%1" followed by a "2".
    static const QRegularExpression placeholder(u"%(\\d)"_s);
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        if (!found.contains(match.captured()))
            found.append(match.captured());
    }
    // Sorted and without repeats, so that a translation may change the order or use a value twice:
    // "%2 of %1" and "%1: %2" both give "%1", "%2".
    found.sort();
    return found;
}

// The letters after a single "&" (a shortcut), "&&" being a written ampersand.
qsizetype shortcuts(const QString& text)
{
    // An ampersand with another one on either side does not count: "&File" gives 1, "Save &&
    // close" gives 0.
    return text.count(QRegularExpression(u"(?<!&)&(?!&)"_s));
}

// What is left of a finished process: whether it ended in time, and its standard error. Its
// standard output is not kept.
struct Run {
    bool finished = false;
    QByteArray err;
};

// Runs `program` without a display, so that the window's program answers on the command line.
Run runProgram(const QString& program, const QStringList& environment, const QStringList& arguments, const QString& folder)
{
    // Starts from the environment of the test itself, so that paths and the like still hold, and
    // takes out what could choose a language or a display. The row's settings go in after that;
    // the other way round they would be removed again.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Split at the first "=" only, so a value may hold more of them: "LANG=de_DE.UTF-8" gives
    // "LANG" and "de_DE.UTF-8".
    for (const QString& setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(env);
    // The arguments name files without a path, and the messages repeat these names, so the program
    // has to run in the folder that holds them.
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run run;
    // False when the program could not be started or still runs after 30 seconds; the process is
    // then killed when it goes out of scope.
    run.finished = process.waitForFinished(30'000);
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

// Each test takes its rows from the method of the same name with "_data". Some tests work inside
// this process, with translations installed by installTranslations or variables set by qputenv;
// programSpeaksTheLanguage starts the built programs instead and compares what they write.
// Installed translations, the environment and the default locale are shared by the whole process,
// so each test that changes one has it put back.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Runs after each row, also after a failed one. Without it a row that expects English would
    // still find the language of the row before.
    void cleanup() { kbc::removeTranslations(); }

    void everyTextTranslated_data();
    void everyTextTranslated();
    void programCarriesTheTranslation_data();
    void programCarriesTheTranslation();
    void languageFromTheEnvironment_data();
    void languageFromTheEnvironment();
    void programSpeaksTheLanguage_data();
    void programSpeaksTheLanguage();
    void countsGroupedAsTheLanguage_data();
    void countsGroupedAsTheLanguage();
    void everyRuleNamed_data();
    void everyRuleNamed();
};

// These rows also serve programCarriesTheTranslation, so a language added here is tested in both.
void TestTranslations::everyTextTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << u"de"_s;
    QTest::newRow("Dutch") << u"nl"_s;
}

void TestTranslations::everyTextTranslated()
{
    QFETCH(QString, language);

    const QList<Message> messages = messagesOf(language);
    // An unreadable file gives an empty list, and the loop below would then pass without a single
    // comparison.
    QVERIFY(!messages.isEmpty());
    for (const Message& message : messages) {
        const QByteArray where = (message.context + u": "_s + message.source).toUtf8();
        // Any type fails here, for example "unfinished", which marks a text still to be
        // translated.
        QVERIFY2(message.state.isEmpty(), where + " is " + message.state.toUtf8());
        QVERIFY2(!message.translation.isEmpty(), where);
        QVERIFY2(placeholders(message.translation) == placeholders(message.source), where);
        // Only the number of shortcuts has to match, not the letter: "&File" may become "&Datei".
        QVERIFY2(shortcuts(message.translation) == shortcuts(message.source), where);
        // A message that is followed or preceded by more text keeps the space between them.
        QVERIFY2(message.translation.startsWith(u' ') == message.source.startsWith(u' '), where);
        QVERIFY2(message.translation.endsWith(u' ') == message.source.endsWith(u' '), where);
    }
}

void TestTranslations::programCarriesTheTranslation_data() { everyTextTranslated_data(); }

// What the program loads is what the .ts file says, message for message.
void TestTranslations::programCarriesTheTranslation()
{
    QFETCH(QString, language);

    QVERIFY(kbc::installTranslations(language));
    for (const Message& message : messagesOf(language)) {
        // Context and source together are the key. For a message it does not find, translate
        // returns the source text, which then differs from the translation expected here.
        QCOMPARE(QCoreApplication::translate(message.context.toUtf8().constData(), message.source.toUtf8().constData()),
                 message.translation);
    }
}

// An empty language stands for English, the language of the source texts, for which nothing is
// installed.
void TestTranslations::languageFromTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language");

    QTest::newRow("German") << QStringList{u"LANG=de_DE.UTF-8"_s} << u"de"_s;
    QTest::newRow("Austrian German") << QStringList{u"LANG=de_AT.UTF-8"_s} << u"de"_s;
    QTest::newRow("Dutch") << QStringList{u"LANG=nl_NL.UTF-8"_s} << u"nl"_s;
    QTest::newRow("Flemish, with a modifier") << QStringList{u"LANG=nl_BE.UTF-8@euro"_s} << u"nl"_s;
    QTest::newRow("C") << QStringList{u"LANG=C"_s} << QString();
    QTest::newRow("C.UTF-8") << QStringList{u"LANG=C.UTF-8"_s} << QString();
    QTest::newRow("POSIX") << QStringList{u"LANG=POSIX"_s} << QString();
    QTest::newRow("nothing set") << QStringList{} << QString();
    QTest::newRow("another language") << QStringList{u"LANG=fr_FR.UTF-8"_s} << QString();
    QTest::newRow("English") << QStringList{u"LANG=en_GB.UTF-8"_s} << QString();
    // The first variable set decides among LC_ALL, LC_MESSAGES and LANG, in that order, even when
    // it says C and a later one names a known language.
    QTest::newRow("LC_ALL=C over LANG") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LC_ALL=C"_s} << QString();
    QTest::newRow("LC_ALL over LANG") << QStringList{u"LANG=C.UTF-8"_s, u"LC_ALL=nl_NL.UTF-8"_s} << u"nl"_s;
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LC_MESSAGES=nl_NL.UTF-8"_s} << u"nl"_s;
    // LANGUAGE counts only when the locale is not C; C.UTF-8 is C here too.
    QTest::newRow("LANGUAGE under C") << QStringList{u"LANG=C.UTF-8"_s, u"LANGUAGE=de"_s} << QString();
    QTest::newRow("LANGUAGE over LANG") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=nl"_s} << u"nl"_s;
    // LANGUAGE is a list: "fr" has no translation and is passed over, "de" is taken. In the next
    // row English comes first and ends the search, so "de" is not reached.
    QTest::newRow("LANGUAGE, first known") << QStringList{u"LANG=fr_FR.UTF-8"_s, u"LANGUAGE=fr:de"_s} << u"de"_s;
    QTest::newRow("LANGUAGE, English first") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=en_US:de"_s} << QString();
}

void TestTranslations::languageFromTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, language);

    const char* const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QList<QByteArray> kept;
    // A variable that is not set gives a null value, one set to nothing an empty value. The guard
    // below relies on the difference to unset the first and set the second again.
    for (const char* name : names)
        kept.append(qgetenv(name));
    // In place before anything is changed, and run at each way out, since a failed QCOMPARE
    // returns from the middle of the method.
    const auto restore = qScopeGuard([&] {
        for (qsizetype i = 0; i < kept.size(); ++i)
            kept[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], kept[i]);
    });
    // All four go, so that only the row's settings decide and not those of whoever runs the test.
    for (const char* name : names)
        qunsetenv(name);
    for (const QString& setting : environment)
        qputenv(setting.section(u'=', 0, 0).toLatin1().constData(), setting.section(u'=', 1).toLatin1());

    QCOMPARE(kbc::messagesLanguage(), language);
}

// The messages column is the whole standard error, byte for byte, with the line ends.
void TestTranslations::programSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("messages");

    const QString batch = QStringLiteral(KBC_BATCH_PROGRAM);
    const QString window = QStringLiteral(KBC_PROGRAM);

    // The check of a statement whose balances are one cent off: the amounts as the
    // statement writes them in every language.
    const QStringList check{u"--check"_s, u"bad.sta"_s};
    QTest::newRow("C: English")
        << batch << QStringList{u"LANG=C"_s} << check
        << QByteArray("bad.sta:7: error: balances do not add up: opening 3236,28 + entries -2359,44 = 876,84, "
                      "closing says 876,83 (difference 0,01)\n");
    QTest::newRow("another language: English")
        << batch << QStringList{u"LANG=fr_FR.UTF-8"_s} << check
        << QByteArray("bad.sta:7: error: balances do not add up: opening 3236,28 + entries -2359,44 = 876,84, "
                      "closing says 876,83 (difference 0,01)\n");
    QTest::newRow("German")
        << batch << QStringList{u"LANG=de_DE.UTF-8"_s} << check
        << QByteArray("bad.sta:7: error: Salden gehen nicht auf: Anfangssaldo 3236,28 + Buchungen -2359,44 = 876,84, "
                      "Schlusssaldo laut Auszug 876,83 (Differenz 0,01)\n");
    QTest::newRow("Dutch")
        << batch << QStringList{u"LANG=nl_NL.UTF-8"_s} << check
        << QByteArray("bad.sta:7: error: saldi kloppen niet: beginsaldo 3236,28 + boekingen -2359,44 = 876,84, "
                      "eindsaldo volgens afschrift 876,83 (verschil 0,01)\n");
    // A part of a field named as the language puts it: "Betrag des Anfangssaldos".
    const QStringList parts{u"--check"_s, u"parts.sta"_s};
    QTest::newRow("C: a field's parts") << batch << QStringList{u"LANG=C"_s} << parts
                                        << QByteArray("parts.sta:4: error: opening balance date 110231 does not exist\n"
                                                      "parts.sta:4: error: opening balance amount 3236.28 is not a number (digits with one decimal comma)\n");
    QTest::newRow("German: a field's parts")
        << batch << QStringList{u"LANG=de_DE.UTF-8"_s} << parts
        << QByteArray("parts.sta:4: error: Datum des Anfangssaldos 110231 gibt es nicht\n"
                      "parts.sta:4: error: Betrag des Anfangssaldos 3236.28 ist keine Zahl (Ziffern mit einem Dezimalkomma)\n");
    QTest::newRow("Dutch: a field's parts")
        << batch << QStringList{u"LANG=nl_NL.UTF-8"_s} << parts
        << QByteArray("parts.sta:4: error: datum van het beginsaldo 110231 bestaat niet\n"
                      "parts.sta:4: error: bedrag van het beginsaldo 3236.28 is geen getal (cijfers met \xc3\xa9\xc3\xa9n decimale komma)\n");
    // A usage error, in the words of the option parser and of the program.
    const QStringList usage{u"-q"_s, u"-v"_s, u"--format-text"_s};
    // LANGUAGE=de changes nothing under C.UTF-8, as in languageFromTheEnvironment, here seen from
    // outside the program.
    QTest::newRow("C: usage") << batch << QStringList{u"LANG=C.UTF-8"_s, u"LANGUAGE=de"_s} << usage
                              << QByteArray("kestrelbrookline-batch: -q and -v exclude each other\n"
                                            "Try 'kestrelbrookline-batch --help' for more information.\n");
    // The literal is split after \x9f because the "e" that follows is a hex digit and would
    // otherwise be read as part of the escape.
    QTest::newRow("German: usage") << batch << QStringList{u"LANG=de_DE.UTF-8"_s} << usage
                                   << QByteArray("kestrelbrookline-batch: -q und -v schlie\xc3\x9f" "en einander aus\n"
                                                 "Mehr dazu mit 'kestrelbrookline-batch --help'.\n");
    const QStringList twoFiles{u"a.sta"_s, u"b.sta"_s};
    // Neither file exists in the folder: the message is about their number, and is expected
    // without any display.
    QTest::newRow("the window's program, C") << window << QStringList{u"LANG=C"_s} << twoFiles
                                             << QByteArray("kestrelbrookline-converter: one FILE at most\n"
                                                           "Try 'kestrelbrookline-converter --help' for more information.\n");
    QTest::newRow("the window's program, Dutch") << window << QStringList{u"LANG=nl_NL.UTF-8"_s} << twoFiles
                                                 << QByteArray("kestrelbrookline-converter: hoogstens \xc3\xa9\xc3\xa9n FILE\n"
                                                               "Meer informatie met 'kestrelbrookline-converter --help'.\n");
}

void TestTranslations::programSpeaksTheLanguage()
{
    QFETCH(QString, program);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, messages);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray text = ":20:STMT\r\n:25:1234567890\r\n:28C:1/1\r\n:60F:C110522EUR3236,28\r\n"
                            ":61:1105240524D2359,44NTRFNONREF\r\n:86:TEXT\r\n:62F:C110523EUR876,83\r\n-\r\n";
    QVERIFY(kbc::test::writeBytes(folder.filePath(u"bad.sta"_s), text));
    // replace changes the array it is called on, hence the copy; only the :60F: line differs from
    // bad.sta.
    QVERIFY(kbc::test::writeBytes(folder.filePath(u"parts.sta"_s), QByteArray(text).replace(":60F:C110522EUR3236,28", ":60F:C110231EUR3236.28")));

    const Run run = runProgram(program, environment, arguments, folder.path());
    // Checked first, as a program cut off or not started would show up below only as a puzzling
    // difference in text.
    QVERIFY(run.finished);
    QCOMPARE(run.err, messages);
}

void TestTranslations::countsGroupedAsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale"); // the number settings, which do not decide
    QTest::addColumn<qint64>("count");
    QTest::addColumn<kbc::Counted>("what");
    QTest::addColumn<QString>("text");

    using kbc::Counted;
    // A German locale, yet the comma of English grouping: each row sets a locale that would show
    // if it decided.
    QTest::newRow("English") << QString() << u"de_DE"_s << qint64(12'000) << Counted::Error << u"12,000 errors"_s;
    QTest::newRow("German") << u"de"_s << u"C"_s << qint64(1'000) << Counted::Warning << u"1.000 Warnungen"_s;
    QTest::newRow("German, millions") << u"de"_s << u"en_US"_s << qint64(1'250'006) << Counted::Line
                                      << u"1.250.006 Zeilen"_s;
    QTest::newRow("Dutch") << u"nl"_s << u"C"_s << qint64(24'001) << Counted::Error << u"24.001 fouten"_s;
    QTest::newRow("Dutch, below a thousand") << u"nl"_s << u"nl_NL"_s << qint64(999) << Counted::Warning
                                             << u"999 waarschuwingen"_s;
}

// Counts follow the language of the sentence they stand in, not the locale's numbers.
void TestTranslations::countsGroupedAsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QFETCH(qint64, count);
    QFETCH(kbc::Counted, what);
    QFETCH(QString, text);

    // The default locale holds for the whole process; the guard sets it back to C also when a
    // check below fails.
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    // An empty language installs nothing, and the count comes out in English.
    QVERIFY(language.isEmpty() || kbc::installTranslations(language));
    QCOMPARE(kbc::countedText(count, what), text);
}

void TestTranslations::everyRuleNamed_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << u"de"_s;
    QTest::newRow("Dutch") << u"nl"_s;
}

// The window's rule column names every rule the check gives, in the real samples and in
// statements made to break each field's form.
void TestTranslations::everyRuleNamed()
{
    QFETCH(QString, language);
    QVERIFY(kbc::installTranslations(language));
    QByteArrayList texts;
    for (const QString& name : QDir(QStringLiteral(KBC_TEST_DATA_DIR)).entryList({u"*.txt"_s}, QDir::Files))
        texts << kbc::test::readBytes(QStringLiteral(KBC_TEST_DATA_DIR "/") + name);
    // The first text has X as the opening balance's mark, an empty :25:, an entry type that ends
    // in a blank and "EU1" as currency. The second has an amount without a comma, letters in an
    // entry's date and a closing balance without a currency.
    texts << ":20:S\r\n:25:\r\n:28C:1\r\n:60F:X110522EUR100,00\r\n:61:110524D1,00N19 NONREF\r\n:62F:C110523EU1100,00\r\n-\r\n"
          << ":20:S\r\n:25:1\r\n:28C:1\r\n:60F:C110522EUR100\r\n:61:1105XXD1,00NOV NONREF\r\n:62F:C110523100,00\r\n-\r\n";
    QSet<QString> rules;
    for (const QByteArray& text : texts) {
        // The limit is set high so that the list is not cut short and no rule goes missing. The
        // loop may run over a member of the returned summary because the range keeps that
        // temporary alive; it would not through a function returning a reference into it.
        for (const kbc::statements::Problem& problem : kbc::statements::checkStatementText(text, 100'000).problems)
            rules.insert(problem.rule);
    }
    // Makes sure that the texts still break these rules; otherwise the loop below would pass with
    // fewer names to look at.
    for (const char* needed : {"form", "mark", "currency", "type-blank", "balance"})
        QVERIFY2(rules.contains(QString::fromLatin1(needed)), needed);
    // A name equal to the rule's own key counts as no name, so a translation must not simply
    // repeat the key.
    for (const QString& rule : rules)
        QVERIFY2(kbc::ruleName(rule) != rule, qPrintable(rule));
}

// Runs with a QCoreApplication and no window system, so the test needs no display.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
