#pragma once

#include <QtGlobal>

namespace kbc {

// The entries of the File menu, by their index; each toolbar button passes the index
// of its entry, so a button and its menu entry always do the same thing.
enum class FileMenuEntry : qint16 { New = 0, Open = 1, Save = 2, SaveAs = 3, Separator = 4, Exit = 5 };

class FileMenuCommands {
public:
    virtual ~FileMenuCommands() = default;
    virtual void newDocument() = 0;
    virtual void open() = 0;
    virtual void save() = 0;
    virtual void saveAs() = 0;
    virtual void exit() = 0;
};

// The one dispatcher of the document commands. The separator and any index outside
// 0 to 5 do nothing.
void dispatchFileMenu(qint16 index, FileMenuCommands& commands);

} // namespace kbc
