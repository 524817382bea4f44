// The main window's layout from its start: maximized with or without a file named
// on the command line, at 9, 11 and 12 pt, with nothing moving when the statement
// check's field comes and goes; and the toolbar's pictures at their designed sizes.

#include "platform/scripted_desktop.h"
#include "tests/support/test_files.h"
#include "window/form1.h"
#include "window/statement_editor.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kbc;

namespace {

const QByteArray kStatement = ":20:A\r\n:25:12345\r\n:28C:7\r\n:60F:C240101EUR1,00\r\n:62F:C240101EUR1,00\r\n";

// The places that must not move: the text box, Frame1 and the status bar.
struct Layout {
    QRect textBox;
    QRect frame1;
    int statusBarHeight;
    bool operator==(const Layout&) const = default;
};

char* toString(const Layout& layout)
{
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return qstrdup(qPrintable(QStringLiteral("text box %1, Frame1 %2, status bar %3")
                                  .arg(rect(layout.textBox), rect(layout.frame1))
                                  .arg(layout.statusBarHeight)));
}

} // namespace

class Form1StartTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void maximizedAtStart_data();
    void maximizedAtStart();
    void nothingMovesWhenTheOutcomeComes_data();
    void nothingMovesWhenTheOutcomeComes();
    void toolbarPictures_data();
    void toolbarPictures();

private:
    void startAt(qreal pointSize);
    Layout layout() const;
    QToolButton* field() const { return window_->findChild<QToolButton*>(QStringLiteral("checkStatus")); }
    QString file() const { return folder_->filePath(QStringLiteral("statement.sta")); }
    void openAndWaitForTheOutcome();

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<Form1> window_;
    QFont designFont_;
};

void Form1StartTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    designFont_ = QApplication::font();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    test::writeBytesOrStop(file(), kStatement);
    desktop_ = std::make_unique<ScriptedDesktop>();
}

void Form1StartTest::cleanup()
{
    QCOMPARE(desktop_->unusedAnswers(), 0);
    window_.reset();
    desktop_.reset();
    folder_.reset();
    QApplication::setFont(designFont_);
}

void Form1StartTest::startAt(qreal pointSize)
{
    QFont font = designFont_;
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
    window_ = std::make_unique<Form1>(*desktop_);
}

Layout Form1StartTest::layout() const
{
    return {window_->findChild<StatementEditor*>(QStringLiteral("TextBox"))->geometry(),
            window_->findChild<QWidget*>(QStringLiteral("Frame1"))->geometry(), window_->statusBar()->height()};
}

void Form1StartTest::openAndWaitForTheOutcome()
{
    window_->openFromCommandLine(file());
    QTRY_VERIFY(field()->isVisible() && !field()->text().startsWith("Checking"));
    QApplication::processEvents();
}

void Form1StartTest::maximizedAtStart_data()
{
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("withFile"); // named on the command line, opened before the window is on screen
    for (const qreal size : {9.0, 11.0, 12.0}) {
        QTest::addRow("%g pt", size) << size << false;
        QTest::addRow("%g pt with FILE", size) << size << true;
    }
}

// As the program starts: shown maximized, then the file opened; the window fills
// the screen, with the frame right above the status bar.
void Form1StartTest::maximizedAtStart()
{
    QFETCH(qreal, pointSize);
    QFETCH(bool, withFile);
    startAt(pointSize);
    window_->showMaximizedAtStart();
    if (withFile)
        window_->openFromCommandLine(file());
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(window_->isMaximized());
    QTRY_COMPARE(window_->frameGeometry(), window_->screen()->availableGeometry());
    if (withFile)
        QTRY_VERIFY(!field()->text().startsWith("Checking"));
    QApplication::processEvents();
    QVERIFY(window_->isMaximized());
    QCOMPARE(window_->frameGeometry(), window_->screen()->availableGeometry());
    const QWidget* client = window_->centralWidget();
    QCOMPARE(layout().frame1.bottom() + 1, client->height());
}

void Form1StartTest::nothingMovesWhenTheOutcomeComes_data()
{
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("restored");       // else maximized
    QTest::addColumn<bool>("fontWhileShown"); // else the font is set before the window is made
    for (const qreal size : {9.0, 11.0, 12.0}) {
        QTest::addRow("%g pt, maximized", size) << size << false << false;
        QTest::addRow("%g pt, restored", size) << size << true << false;
    }
    QTest::newRow("12 pt while shown, maximized") << 12.0 << false << true;
}

// The status bar is as high before the first outcome as with it, and after New
// hides it again: the text box and Frame1 keep their places. Restored, the window
// is the design's client area (held to the minimum) plus the bars, from the start.
void Form1StartTest::nothingMovesWhenTheOutcomeComes()
{
    QFETCH(qreal, pointSize);
    QFETCH(bool, restored);
    QFETCH(bool, fontWhileShown);
    startAt(fontWhileShown ? designFont_.pointSizeF() : pointSize);
    window_->showMaximizedAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    if (fontWhileShown) {
        QFont font = designFont_;
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
        const int designFrameWidth = layout().frame1.width();
        QTRY_VERIFY(layout().frame1.width() > designFrameWidth); // its buttons grew with their texts
    }
    if (restored) {
        window_->showNormal();
        QTRY_COMPARE(window_->centralWidget()->size(), window_->centralWidget()->minimumSize());
        QCOMPARE(window_->height(), window_->menuBar()->height() + window_->centralWidget()->height()
                                        + window_->statusBar()->height());
    }
    QApplication::processEvents();
    const Layout atStart = layout();
    const QSize windowAtStart = window_->size();
    QVERIFY(!field()->isVisible());

    openAndWaitForTheOutcome();
    QCOMPARE(layout(), atStart);
    desktop_->answerQuestion(MessageResult::No); // New asks for any text
    window_->MnuFile_Click(0);
    QApplication::processEvents();
    QVERIFY(!field()->isVisible());
    QCOMPARE(layout(), atStart);
    QCOMPARE(window_->size(), windowAtStart);
}

void Form1StartTest::toolbarPictures_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QSize>("picture");
    for (const char* name : {"CMDnew", "CMDopen", "CMDsave", "CMDsaveAs"})
        QTest::newRow(name) << name << QSize(32, 32);
    for (const char* name : {"CMDexit", "CMDhelp"})
        QTest::newRow(name) << name << QSize(29, 28);
}

// Each picture is shown at its designed size on its 37 x 37 button.
void Form1StartTest::toolbarPictures()
{
    QFETCH(QString, button);
    QFETCH(QSize, picture);
    startAt(designFont_.pointSizeF());
    const auto* shown = window_->findChild<QPushButton*>(button);
    QCOMPARE(shown->iconSize(), picture);
    QCOMPARE(shown->size(), QSize(37, 37));
}

QTEST_MAIN(Form1StartTest)
#include "tst_form1_start.moc"
