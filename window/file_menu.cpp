/*
 * Turns the index of a File menu entry into one call on the commands interface.
 */
#include "window/file_menu.h"

namespace kbc {

void dispatchFileMenu(qint16 index, FileMenuCommands& commands)
{
    // The enum's fixed underlying type lets it hold any index; 9, say, matches no case and falls
    // through to the end.
    switch (static_cast<FileMenuEntry>(index)) {
    case FileMenuEntry::New:
        commands.newDocument();
        return;
    case FileMenuEntry::Open:
        commands.open();
        return;
    case FileMenuEntry::Save:
        commands.save();
        return;
    case FileMenuEntry::SaveAs:
        commands.saveAs();
        return;
    case FileMenuEntry::Exit:
        commands.exit();
        return;
    case FileMenuEntry::Separator:
        return;
    }
}

} // namespace kbc
