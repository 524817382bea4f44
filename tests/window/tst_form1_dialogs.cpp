// End to end through Qt's own file dialog and message box: the program as a user
// drives it. The dialogs are modal, so each test queues what the user does in each
// one as it appears; a watchdog closes any dialog left open, so a stuck dialog fails
// the test instead of hanging the run.

#include "platform/qt_desktop.h"
#include "tests/support/test_files.h"
#include "window/form1.h"
#include "window/statement_editor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

using namespace kbc;

namespace {

// Hands each modal dialog, as it appears, to the next step of a queue.
class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalDriver(std::deque<Step> steps)
        : steps_(std::move(steps))
    {
        connect(&poll_, &QTimer::timeout, this, &ModalDriver::handleModal);
        poll_.start(20);
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, this, &ModalDriver::giveUp);
        watchdog_.start(15000);
    }

    bool finished() const { return steps_.empty() && !gaveUp_; }

private:
    void handleModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled_ || steps_.empty())
            return;
        handled_ = modal;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
    }

    void giveUp()
    {
        gaveUp_ = true;
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    std::deque<Step> steps_;
    QPointer<QWidget> handled_;
    QTimer poll_;
    QTimer watchdog_;
    bool gaveUp_ = false;
};

// A step for a dialog of one kind; any other dialog is closed, and the test then
// fails on what it expected to see.
template <typename Dialog>
ModalDriver::Step in(std::function<void(Dialog*)> act)
{
    return [act](QWidget* widget) {
        if (auto* dialog = qobject_cast<Dialog*>(widget))
            act(dialog);
        else
            widget->close();
    };
}

// Types the path into the name field, as a user does, and confirms. (selectFile()
// leaves the field alone while it has the focus.)
void accept(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace

class Form1DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openThroughTheFileDialog();
    void saveAsThenConfirmation();
    void closingAsksWithTheRealMessageBox();
    void saveAsOverAFileAsksFirst_data();
    void saveAsOverAFileAsksFirst();
    void escapeOrClosingTheQuestionCancels_data();
    void escapeOrClosingTheQuestionCancels();
    void openErrorShowsTheApplicationsTitle();
    void dialogsRememberFolderAndFilter();
    void dialogsFindTheRememberedFilter_data();
    void dialogsFindTheRememberedFilter();

private:
    QString path(const QString& name) const { return folder_.filePath(name); }
    QByteArray text() const
    {
        return window_->findChild<StatementEditor*>(QStringLiteral("TextBox"))->utf8().toByteArray();
    }

    QTemporaryDir folder_;
    std::unique_ptr<QtDesktop> desktop_;
    std::unique_ptr<Form1> window_;
    QStringList seen_; // what each dialog showed, checked after it closed
};

// The dialogs' memory and Qt's own file dialog state go to a test folder, never to
// the user's settings.
void Form1DialogsTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void Form1DialogsTest::init()
{
    QSettings(QStringLiteral("kestrelbrookline"), QStringLiteral("converter")).clear();
    qunsetenv("USERPROFILE");
    desktop_ = std::make_unique<QtDesktop>(nullptr);
    window_ = std::make_unique<Form1>(*desktop_);
    desktop_->setParentWidget(window_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    seen_.clear();
}

void Form1DialogsTest::cleanup()
{
    window_.reset();
    desktop_.reset();
}

void Form1DialogsTest::openThroughTheFileDialog()
{
    const QByteArray statement = ":20:STARTUMS\n:25:12\n";
    QVERIFY(test::writeBytes(path("lf.txt"), statement));
    ModalDriver driver({in<QFileDialog>([&](QFileDialog* dialog) {
        seen_ << dialog->windowTitle() << dialog->nameFilters().join('|') << dialog->selectedNameFilter()
              << QString::number(dialog->acceptMode() == QFileDialog::AcceptOpen);
        accept(dialog, path("lf.txt"));
    })});
    window_->MnuFile_Click(1);

    QVERIFY(driver.finished());
    QCOMPARE(seen_, QStringList({"Open a file...",
                                 "Text (.txt) (*.txt)|Statements (*.sta *.mt940 *.940)|camt.053 / camt.052 (ISO 20022) (*.xml *.zip)|All files (*)",
                                 "Text (.txt) (*.txt)", "1"}));
    QCOMPARE(text(), statement);
    QCOMPARE(window_->windowTitle(), "Kestrelbrookline Converter: " + path("lf.txt"));
}

void Form1DialogsTest::saveAsThenConfirmation()
{
    QTest::keyClicks(window_->findChild<StatementEditor*>(QStringLiteral("TextBox")), ":28:1");
    const QString target = path("saved.txt");
    // A typed document is saved through the question that New asks.
    ModalDriver driver({
        in<QMessageBox>([&](QMessageBox* box) {
            seen_ << box->windowTitle() << box->text();
            box->button(QMessageBox::Yes)->click();
        }),
        in<QFileDialog>([&](QFileDialog* dialog) {
            seen_ << dialog->windowTitle() << QString::number(dialog->acceptMode() == QFileDialog::AcceptSave);
            accept(dialog, target);
        }),
        in<QMessageBox>([&](QMessageBox* box) {
            seen_ << box->windowTitle() << box->text();
            box->button(QMessageBox::Ok)->click();
        }),
    });
    window_->MnuFile_Click(0);

    QVERIFY(driver.finished());
    const QStringList expected = {
        "Save your file?",
        "Changes made to the file you are currently working on will be lost.\n"
        "Do you wish to save this file before creating another?",
        "Save your file...",
        "1",
        "File save confirmation",
        "Your file has been saved as " + target,
    };
    QCOMPARE(seen_, expected);
    QCOMPARE(test::readBytes(target), QByteArray(":28:1"));
    QCOMPARE(text(), QByteArray());
}

void Form1DialogsTest::closingAsksWithTheRealMessageBox()
{
    QTest::keyClicks(window_->findChild<StatementEditor*>(QStringLiteral("TextBox")), "x");
    ModalDriver driver({in<QMessageBox>([&](QMessageBox* box) {
        seen_ << box->windowTitle();
        box->button(QMessageBox::No)->click();
    })});
    window_->MnuFile_Click(5);

    QVERIFY(driver.finished());
    QCOMPARE(seen_, QStringList({"Save your file?"}));
    QVERIFY(!window_->isVisible());
}

void Form1DialogsTest::saveAsOverAFileAsksFirst_data()
{
    QTest::addColumn<bool>("replace"); // the answer to the dialog's own question
    QTest::newRow("Yes replaces the file") << true;
    QTest::newRow("No writes nothing") << false;
}

// The save dialog asks before it names a file that exists; after No it stays open,
// and a Cancel there leaves the file as it was.
void Form1DialogsTest::saveAsOverAFileAsksFirst()
{
    QFETCH(bool, replace);
    const QString target = path("existing.txt");
    QVERIFY(test::writeBytes(target, ":20:KEEP\r\n"));
    QTest::keyClicks(window_->findChild<StatementEditor*>(QStringLiteral("TextBox")), ":28:1");
    std::deque<ModalDriver::Step> steps{
        // Accepted from a step of its own: the driver's timer does not run again
        // inside its own step, where the question is shown.
        in<QFileDialog>([&](QFileDialog* dialog) {
            QTimer::singleShot(0, dialog, [dialog, target] { accept(dialog, target); });
        }),
        in<QMessageBox>([&](QMessageBox* box) {
            seen_ << box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        }),
    };
    if (replace) {
        steps.push_back(in<QMessageBox>([&](QMessageBox* box) {
            seen_ << box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        }));
    } else {
        steps.push_back(in<QFileDialog>([&](QFileDialog* dialog) {
            seen_ << dialog->windowTitle();
            dialog->reject();
        }));
    }
    ModalDriver driver(std::move(steps));
    window_->MnuFile_Click(3);

    QVERIFY(driver.finished());
    QCOMPARE(seen_.size(), 2);
    QVERIFY2(seen_[0].contains("existing.txt") && seen_[0].contains("already exists"), qPrintable(seen_[0]));
    QCOMPARE(seen_[1], replace ? "File save confirmation" : "Save your file...");
    QCOMPARE(test::readBytes(target), replace ? QByteArray(":28:1") : QByteArray(":20:KEEP\r\n"));
    QCOMPARE(window_->windowTitle(), replace ? "Kestrelbrookline Converter: " + target : "Kestrelbrookline Converter");
}

void Form1DialogsTest::escapeOrClosingTheQuestionCancels_data()
{
    QTest::addColumn<int>("command"); // the File menu entry
    QTest::addColumn<bool>("escape"); // Esc, or else the question's own close button
    for (const auto& [name, index] : {std::pair{"New", 0}, std::pair{"Open", 1}, std::pair{"Exit", 5}}) {
        QTest::addRow("%s, Esc", name) << index << true;
        QTest::addRow("%s, question closed", name) << index << false;
    }
}

// Neither answer: the document stays, no dialog follows and the window stays open.
void Form1DialogsTest::escapeOrClosingTheQuestionCancels()
{
    QFETCH(int, command);
    QFETCH(bool, escape);
    QTest::keyClicks(window_->findChild<StatementEditor*>(QStringLiteral("TextBox")), "x");
    ModalDriver driver({in<QMessageBox>([&](QMessageBox* box) {
        seen_ << box->windowTitle();
        // To the question's own focus: on a loaded machine the application's focus may
        // not have moved to the new window yet, and Esc would go to the text box.
        if (escape)
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        else
            box->close();
    })});
    window_->MnuFile_Click(qint16(command));

    QVERIFY(driver.finished());
    QCOMPARE(seen_, QStringList({"Save your file?"}));
    QCOMPARE(text(), QByteArray("x"));
    QVERIFY(window_->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void Form1DialogsTest::openErrorShowsTheApplicationsTitle()
{
    ModalDriver driver({
        in<QFileDialog>([&](QFileDialog* dialog) { accept(dialog, path("missing.txt")); }),
        in<QMessageBox>([&](QMessageBox* box) {
            seen_ << box->windowTitle() << box->text() << box->informativeText();
            box->button(QMessageBox::Ok)->click();
        }),
    });
    window_->MnuFile_Click(1);

    QVERIFY(driver.finished());
    QCOMPARE(seen_, QStringList({"Kestrelbrookline Converter", "There is an error opening the file",
                                 path("missing.txt") + ": No such file or directory"}));
    QCOMPARE(window_->windowTitle(), "Kestrelbrookline Converter");
}

// The first start opens where the design says; a later run where the last file was
// chosen, with its file type.
void Form1DialogsTest::dialogsRememberFolderAndFilter()
{
    const QString statements = "Statements (*.sta *.mt940 *.940)";
    QVERIFY(QDir().mkpath(path("work")));
    QVERIFY(test::writeBytes(path("work/a.sta"), ":20:A\r\n"));
    ModalDriver first({in<QFileDialog>([&](QFileDialog* dialog) {
        seen_ << dialog->directory().absolutePath() << dialog->selectedNameFilter();
        dialog->selectNameFilter(statements);
        accept(dialog, path("work/a.sta"));
    })});
    window_->MnuFile_Click(1);
    QVERIFY(first.finished());
    QCOMPARE(seen_.value(1), "Text (.txt) (*.txt)");
    QVERIFY2(seen_.value(0) != path("work"), qPrintable(seen_.value(0)));

    cleanup(); // the next run
    desktop_ = std::make_unique<QtDesktop>(nullptr);
    window_ = std::make_unique<Form1>(*desktop_);
    desktop_->setParentWidget(window_.get());
    window_->show();
    seen_.clear();
    ModalDriver next({in<QFileDialog>([&](QFileDialog* dialog) {
        seen_ << dialog->directory().absolutePath() << dialog->selectedNameFilter();
        dialog->reject();
    })});
    window_->MnuFile_Click(1);
    QVERIFY(next.finished());
    QCOMPARE(seen_, QStringList({path("work"), statements}));
}

void Form1DialogsTest::dialogsFindTheRememberedFilter_data()
{
    QTest::addColumn<QString>("remembered"); // as an earlier run chose it
    QTest::addColumn<QString>("selected");

    const QString camt = "camt.053 / camt.052 (ISO 20022) (*.xml *.zip)";
    QTest::newRow("camt") << camt << camt;
    // Its name changes with the language and did with a version; its patterns stay.
    QTest::newRow("camt under its earlier name") << "ISO 20022 statements (*.xml *.zip)" << camt;
    QTest::newRow("statements chosen in German") << "Kontoausz\u00fcge (*.sta *.mt940 *.940)"
                                                 << "Statements (*.sta *.mt940 *.940)";
    QTest::newRow("a type no longer offered") << "Quicken (*.qif)" << "Text (.txt) (*.txt)";
}

void Form1DialogsTest::dialogsFindTheRememberedFilter()
{
    QFETCH(QString, remembered);
    QFETCH(QString, selected);
    QSettings(QStringLiteral("kestrelbrookline"), QStringLiteral("converter")).setValue("fileDialog/filter", remembered);
    ModalDriver driver({in<QFileDialog>([&](QFileDialog* dialog) {
        seen_ << dialog->selectedNameFilter();
        dialog->reject();
    })});
    window_->MnuFile_Click(1);
    QVERIFY(driver.finished());
    QCOMPARE(seen_, QStringList{selected});
}

QTEST_MAIN(Form1DialogsTest)
#include "tst_form1_dialogs.moc"
