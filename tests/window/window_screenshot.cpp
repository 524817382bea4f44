// Writes a PNG of the main window with a sample statement opened, "Add Zeros" pressed
// and the problems of its check shown, for the README and docs/translations.md:
// window_screenshot STATEMENT OUTPUT.png (in the language LANG names)

#include "i18n/translations.h"
#include "platform/scripted_desktop.h"
#include "window/document_check.h"
#include "window/form1.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kbc::installTranslations(); // in the language of the environment, as the program starts
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshot STATEMENT OUTPUT.png\n");
        return 2;
    }
    kbc::ScriptedDesktop desktop;
    desktop.answerOpenDialog(QString::fromLocal8Bit(argv[1]));
    kbc::Form1 window(desktop);
    window.resize(1000, 720);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.MnuFile_Click(1);
    QSignalSpy checked(window.findChild<kbc::DocumentCheck*>(), &kbc::DocumentCheck::checked);
    window.findChild<QPushButton*>(QStringLiteral("cmdProses"))->click();
    if (!checked.wait(5000))
        return 1;
    window.findChild<QToolButton*>(QStringLiteral("checkStatus"))->click();
    QTest::qWait(200);
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
