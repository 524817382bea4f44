#include "platform/qt_desktop.h"
#include "window/form1.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kbc::applicationTitle());

    kbc::QtDesktop desktop(nullptr);
    kbc::Form1 window(desktop);
    desktop.setParentWidget(&window);
    // Without a window manager a maximized window does not grow: give it the
    // screen's room first, so that it shows maximized there too.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
