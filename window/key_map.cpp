/*
 * Removes unwanted key bindings from a QScintilla editor and tells command keys from typing.
 */
#include "window/key_map.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace kbc {
namespace {

// Matched by command, so a binding goes whichever key it has.
constexpr std::array kUnboundCommands = {
    QsciCommand::LineDelete,         QsciCommand::LineCut,
    QsciCommand::LineCopy,           QsciCommand::LineTranspose,
    QsciCommand::ReverseLines,
    QsciCommand::MoveSelectedLinesUp, QsciCommand::MoveSelectedLinesDown,
    QsciCommand::SelectionDuplicate, QsciCommand::SelectionLowerCase,
    QsciCommand::SelectionUpperCase, QsciCommand::DeleteLineLeft,
    QsciCommand::DeleteLineRight,    QsciCommand::DeleteWordRightEnd,
    QsciCommand::Formfeed,           QsciCommand::ZoomIn,
    QsciCommand::ZoomOut,
};

} // namespace

void keepDocumentedEditorKeys(QsciScintilla& editor)
{
    // Commands not listed keep their keys.
    for (QsciCommand* command : editor.standardCommands()->commands()) {
        if (std::find(kUnboundCommands.begin(), kUnboundCommands.end(), command->command()) == kUnboundCommands.end())
            continue;
        // A command can have two keys; 0 unbinds each.
        command->setKey(0);
        command->setAlternateKey(0);
    }
}

bool isCommandKey(const QKeyEvent& event)
{
    // One of the three is enough. Shift is left out, since Shift+A types a capital letter.
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace kbc
