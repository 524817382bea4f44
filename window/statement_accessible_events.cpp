#include "window/statement_accessible_events.h"

#include "window/statement_accessible.h"
#include "window/statement_accessible_text.h"
#include "window/statement_editor.h"

#include <QAccessible>
#include <QTimer>

#include <optional>
#include <utility>

namespace kbc {
namespace accessible {
namespace {

using Sci = QsciScintillaBase;

AccessibleEventSink eventSink = nullptr;

// Whether the events would reach anybody: a sink, or an active bridge.
bool someoneListens()
{
    return eventSink || QAccessible::isActive();
}

void deliver(QAccessibleEvent&& event)
{
    if (eventSink)
        eventSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

// The editor hears of a change only before it is made (see
// StatementEditor::onModified), so a change is measured then, while the text it
// removes is still there, and sent once it is in: at the next change, when the view
// is updated, or at the latest once the events in the queue are handled.
class AccessibleChanges : public QObject {
public:
    explicit AccessibleChanges(StatementEditor& editor)
        : QObject(&editor)
        , editor_(editor)
    {
        connect(&editor, &Sci::SCN_MODIFIED, this,
                [this](int position, int modificationType, const char*, int length) {
                    beforeChange(position, modificationType, length);
                });
        connect(&editor, &Sci::SCN_UPDATEUI, this, &AccessibleChanges::afterViewUpdate);
        flushTimer_.setSingleShot(true);
        flushTimer_.setInterval(0);
        connect(&flushTimer_, &QTimer::timeout, this, &AccessibleChanges::sendPendingChange);
    }

private:
    struct Change {
        bool insertion = false;
        int offset = 0;
        long position = 0;
        long length = 0;
        std::optional<QString> removed; // none for a removal too large to spell out
    };

    void beforeChange(long position, int modificationType, long length)
    {
        sendPendingChange();
        if (!(modificationType & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || !someoneListens())
            return;
        const Utf16Text text(editor_);
        Change change{bool(modificationType & Sci::SC_MOD_BEFOREINSERT), text.offsetOf(position), position, length, {}};
        if (!change.insertion && length <= kLargestChangeSpelledOut)
            change.removed = text.between(position, position + length);
        pending_ = std::move(change);
        flushTimer_.start();
        text.dropIndexFor(length);
    }

    void sendPendingChange()
    {
        if (!pending_)
            return;
        const Change change = *std::exchange(pending_, std::nullopt);
        if (change.insertion && change.length <= kLargestChangeSpelledOut) {
            const QString inserted = Utf16Text(editor_).between(change.position, change.position + change.length);
            deliver(QAccessibleTextInsertEvent(&editor_, change.offset, inserted));
        } else if (change.removed) {
            deliver(QAccessibleTextRemoveEvent(&editor_, change.offset, *change.removed));
        } else {
            caret_ = -1; // the reader learns of the new text from the caret
        }
    }

    void afterViewUpdate(int updated)
    {
        sendPendingChange();
        if (!(updated & (Sci::SC_UPDATE_SELECTION | Sci::SC_UPDATE_CONTENT)) || !someoneListens())
            return;
        const Utf16Text text(editor_);
        const int caret = text.offsetOf(editor_.SendScintilla(Sci::SCI_GETCURRENTPOS));
        if (caret != caret_) {
            caret_ = caret;
            deliver(QAccessibleTextCursorEvent(&editor_, caret));
        }
        const long start = editor_.SendScintilla(Sci::SCI_GETSELECTIONSTART);
        const long end = editor_.SendScintilla(Sci::SCI_GETSELECTIONEND);
        const std::pair selection = start == end ? std::pair(-1, -1) : std::pair(text.offsetOf(start), text.offsetOf(end));
        if (selection != selection_) {
            selection_ = selection;
            deliver(QAccessibleTextSelectionEvent(&editor_, selection.first, selection.second));
        }
    }

    StatementEditor& editor_;
    std::optional<Change> pending_;
    QTimer flushTimer_;
    int caret_ = -1;
    std::pair<int, int> selection_{-1, -1}; // none
};

} // namespace

void announceChanges(StatementEditor& editor)
{
    new AccessibleChanges(editor);
}

} // namespace accessible

void sendAccessibleEventsTo(AccessibleEventSink sink)
{
    accessible::eventSink = sink;
}

void sendAccessibleEvent(QAccessibleEvent& event)
{
    if (accessible::someoneListens())
        accessible::deliver(std::move(event));
}

} // namespace kbc
