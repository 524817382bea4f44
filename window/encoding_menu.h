#pragma once

class QMenu;
class QMenuBar;

namespace kbc {

class FileCommands;

// The Encoding menu. Reopen with Encoding reads the current file again in the encoding
// chosen, for text that is not UTF-8 and was taken for ISO-8859-1 (a Polish statement
// in ISO-8859-2, Windows-1250 or CP852); saves then write it back in that encoding.
// The entries wait for a file, and the encoding the document has now is checked.
QMenu* addEncodingMenu(QMenuBar& menuBar, FileCommands& files);

} // namespace kbc
