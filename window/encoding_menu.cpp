/*
 * Builds the menu once, with one checkable entry for each encoding on offer, and brings its state
 * up to date each time it opens. Since the file and its encoding are read at that moment, nothing
 * has to tell the menu when they change.
 */
#include "window/encoding_menu.h"

#include "files/file_commands.h"
#include "platform/text_file.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace kbc {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(kbc::EncodingMenu)
};

} // namespace

QMenu* addEncodingMenu(QMenuBar& menuBar, FileCommands& files)
{
    QMenu* encodingMenu = menuBar.addMenu(Texts::tr("E&ncoding"));
    encodingMenu->setObjectName(QStringLiteral("mnuEncodingTop"));
    QMenu* reopen = encodingMenu->addMenu(Texts::tr("&Reopen with Encoding"));
    reopen->setObjectName(QStringLiteral("mnuReopenWithEncoding"));
    auto* group = new QActionGroup(reopen);
    for (const TextEncoding encoding : chosenEncodings()) {
        // The entry keeps a reference to files, which must therefore outlive the menu.
        QAction* entry = reopen->addAction(encodingName(encoding), reopen, [&files, encoding] { files.ReopenFile(encoding); });
        entry->setObjectName(QStringLiteral("mnuReopen(%1)").arg(encodingName(encoding)));
        entry->setCheckable(true);
        group->addAction(entry);
    }
    QObject::connect(encodingMenu, &QMenu::aboutToShow, reopen, [&files, reopen] {
        reopen->setEnabled(!files.currentFile().isEmpty());
        // Entries are matched by their caption. This also corrects the check mark that a click
        // sets by itself, whether or not the reopening went through.
        for (QAction* entry : reopen->actions())
            entry->setChecked(entry->text() == encodingName(files.encoding()));
    });
    return encodingMenu;
}

} // namespace kbc
