#include "window/view_menu.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace kbc {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::ViewMenu)
};

} // namespace

QMenu* addViewMenu(QMenuBar& menuBar, QsciScintilla& textBox)
{
    QMenu* view = menuBar.addMenu(Texts::tr("&View"));
    view->setObjectName(QStringLiteral("mnuViewTop"));
    QAction* zoomIn = view->addAction(Texts::tr("Zoom &In"), &textBox, [&textBox] { textBox.zoomIn(); });
    zoomIn->setObjectName(QStringLiteral("mnuZoomIn"));
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomOut = view->addAction(Texts::tr("Zoom &Out"), &textBox, [&textBox] { textBox.zoomOut(); });
    zoomOut->setObjectName(QStringLiteral("mnuZoomOut"));
    zoomOut->setShortcuts(QKeySequence::ZoomOut);
    QAction* reset = view->addAction(Texts::tr("&Reset Zoom"), &textBox, [&textBox] { textBox.zoomTo(0); });
    reset->setObjectName(QStringLiteral("mnuZoomReset"));
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    return view;
}

} // namespace kbc
