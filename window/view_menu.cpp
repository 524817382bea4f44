/*
 * Builds the View menu, whose actions call the text box's zoom directly and keep no zoom state
 * here.
 */
#include "window/view_menu.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace kbc {
namespace {

// A free function has no class context, so translations are looked up under this fixed name;
// changing it loses them.
QString tr(const char* text) { return QCoreApplication::translate("kbc::ViewMenu", text); }

} // namespace

QMenu* addViewMenu(QMenuBar& menuBar, QsciScintilla& textBox)
{
    QMenu* view = menuBar.addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("mnuViewTop"));
    // The text box is the connection's context object, so the captured reference is never used
    // after its destruction.
    QAction* zoomIn = view->addAction(tr("Zoom &In"), &textBox, [&textBox] { textBox.zoomIn(); });
    zoomIn->setObjectName(QStringLiteral("mnuZoomIn"));
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomOut = view->addAction(tr("Zoom &Out"), &textBox, [&textBox] { textBox.zoomOut(); });
    zoomOut->setObjectName(QStringLiteral("mnuZoomOut"));
    zoomOut->setShortcuts(QKeySequence::ZoomOut);
    // Zoom is an offset from the font's point size, so 0 restores it.
    QAction* reset = view->addAction(tr("&Reset Zoom"), &textBox, [&textBox] { textBox.zoomTo(0); });
    reset->setObjectName(QStringLiteral("mnuZoomReset"));
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    return view;
}

} // namespace kbc
