#pragma once

#include "platform/scripted_desktop.h"
#include "statements/statement_check.h"
#include "window/document_check.h"
#include "window/file_menu.h"
#include "window/form1.h"
#include "window/statement_editor.h"

#include "bench/window/measuring.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace windowbench {


// A shown main window on a scripted desktop, as in the window's tests.
class WindowSession {
public:
    WindowSession()
        : window_(desktop_)
    {
        window_.resize(900, 600);
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_))
            qFatal("The main window was never shown");
    }

    void openThroughMenu(const QString& path)
    {
        desktop_.answerOpenDialog(path);
        window_.MnuFile_Click(qint16(kbc::FileMenuEntry::Open));
    }
    void open(const QString& path)
    {
        openThroughMenu(path);
        settle();
        requireWholeFileOpen(path);
        waitForTheCheck();
    }
    // A failed open would only show an error box, and the timings would mean nothing.
    void requireWholeFileOpen(const QString& path) const
    {
        if (textBox().SendScintilla(QsciScintillaBase::SCI_GETLENGTH) != QFileInfo(path).size())
            qFatal("The window did not open %s", qPrintable(path));
    }
    void save() { window_.MnuFile_Click(qint16(kbc::FileMenuEntry::Save)); }
    void click(const char* buttonName) { button(buttonName).click(); }

    kbc::StatementEditor& textBox() const
    {
        return *window_.findChild<kbc::StatementEditor*>(QStringLiteral("TextBox"));
    }
    kbc::DocumentCheck& check() const { return *window_.findChild<kbc::DocumentCheck*>(); }

    // As a user waits for the outcome before the next command.
    void waitForTheCheck() const
    {
        while (check().isBusy())
            waitForEvents();
    }
    static void waitForEvents()
    {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

private:
    QPushButton& button(const char* name) const { return *window_.findChild<QPushButton*>(QLatin1String(name)); }

    kbc::ScriptedDesktop desktop_;
    kbc::Form1 window_;
};

// Counts the paints of a widget, to show that a timed step really painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The build's own statement check, counted, so that a benchmark knows when a run is
// under way. It can keep a run, and the copy it checks, until it is released.
class CountedCheck {
public:
    kbc::DocumentCheck::Checker checker()
    {
        return [this](QByteArrayView text, std::size_t maxProblems) {
            const int run = ++started;
            kbc::statements::CheckSummary summary = kbc::statements::checkStatementText(text, maxProblems);
            while (holding && released < run)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++ended;
            return summary;
        };
    }
    bool running() const { return started != ended; }
    // Lets the runs started so far end.
    void release() { released = int(started); }

    std::atomic<int> started = 0;
    std::atomic<int> ended = 0;
    std::atomic<bool> holding = false;
    std::atomic<int> released = 0;
};

inline void placeCaretNearTheEnd(kbc::StatementEditor& editor)
{
    constexpr long kBytesBeforeTheEnd = 10;
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, length - kBytesBeforeTheEnd);
}

} // namespace windowbench
