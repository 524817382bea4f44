#pragma once

#include "platform/text_file.h"
#include "transforms/line_rules.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QTimer>

#include <optional>
#include <utility>

namespace kbc {

// The text box: a plain-text QScintilla that holds the document exactly, NUL bytes,
// bare CR and all. The text goes in and out through Scintilla's length-aware calls,
// since QScintilla's setText() and text() stop at the first NUL.
class StatementEditor : public QsciScintilla {
    Q_OBJECT

public:
    explicit StatementEditor(QWidget* parent = nullptr);

    // The whole document as UTF-8, without a copy; valid until the next change.
    QByteArrayView utf8() const;
    // A newly opened document: the load itself cannot be undone, the history is fresh.
    void loadDocument(QByteArrayView utf8);
    // The whole text replaced as one step of the undo history.
    void replaceAllAsOneStep(QByteArrayView utf8);

    // The line end that Enter and paste give: the document's own.
    void useLineEndsOf(LineEnds lineEnds);

    // The caret to the start of `line` (0-based), shown in the middle of the text box
    // with the lines around it.
    void goToLine(long line);

    LineEnds lineEnds() const;
    qsizetype lineCount() const;
    // Typing replaces the character after the caret (Insert switches it).
    bool isOvertype() const;

signals:
    // Any change of the text, typed or written by the program. Sent just before the
    // change is made.
    void documentEdited();
    // The line ends or the number of lines may have changed; sent after the change.
    void lineFactsChanged();
    // Insert switched between inserting and overwriting, or a new document went back to inserting.
    void overtypeChanged(bool overtype);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onModified(int position, int modificationType, const char* text, int length, int, int, int, int,
                    int, int);
    rules::LineEndCount lineEndsAround(qsizetype from, qsizetype to) const;
    char unitAt(qsizetype position) const; // 0 outside the document
    void tallyPendingInsert() const;
    void replaceAll(QByteArrayView utf8);
    void followDocumentLineEnds();
    void useDocumentWithoutStyles();
    void showBothScrollBars();

    mutable rules::LineEndCount lineEndCount_;
    mutable std::optional<std::pair<qsizetype, qsizetype>> pendingInsert_; // position, length
    QTimer factsTimer_;
};

} // namespace kbc
