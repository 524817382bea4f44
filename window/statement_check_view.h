#pragma once

#include "statements/statement_check.h"
#include "window/check_rules.h"

#include <QObject>

#include <vector>

class QMainWindow;
class QStatusBar;
class QToolButton;

namespace kbc {

class DocumentCheck;
class ProblemsPanel;
class StatementEditor;

// What a conversion from another format found beside the check's own problems.
struct ConversionFindings {
    QString origin; // "camt.053.001.08"; empty for a document that was not converted
    std::vector<statements::Problem> problems; // at the lines of the converted text
    qsizetype errors = 0; // every one, listed or not
    qsizetype warnings = 0;
    // What the check of the original found, at the lines of the converted text: shown where
    // the check of the converted text does not find the same again (a camt report's own
    // summary, say, that the MT940 has no place for).
    std::vector<statements::Problem> checked;
};

// The statement check in the main window: a status bar field with the outcome, the
// problems panel it opens, a margin marker on each problem line and an indicator on
// the zeros "Add Zeros" inserted. The window tells it when its text is replaced;
// edits it follows on its own.
class StatementCheckView : public QObject {
    Q_OBJECT

public:
    StatementCheckView(QMainWindow& window, StatementEditor& editor);

    // An open, New or a transform replaced the whole text; `zeros` are those that
    // "Add Zeros" inserted.
    void textReplaced(const std::vector<TextRange>& zeros = {});
    // The document was converted from another format, or not (no origin): the field
    // names what it came from, and the list holds what the conversion found beside the
    // check's own problems, until the next open or New.
    void setOrigin(const ConversionFindings& findings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void defineMarks();
    void holdStatusBarHeight();
    QString messagesOnLine(long line) const;
    void showOutcome(const statements::CheckSummary& summary);
    void clearOutcome();
    void removeMarkers();
    void goToProblem(qsizetype index);

    StatementEditor& editor_;
    QStatusBar* statusBar_ = nullptr;
    QWidget* viewport_ = nullptr; // the text box's, whose tooltips show the markers' messages
    DocumentCheck* check_ = nullptr;
    ProblemsPanel* panel_ = nullptr;
    QToolButton* field_ = nullptr;
    int errorMarker_ = -1;
    int warningMarker_ = -1;
    int zerosIndicator_ = -1;

    struct Mark {
        int handle; // Scintilla's marker handle: follows the line through edits
        qsizetype line;
        QString message; // as the problems list shows it
    };
    std::vector<Mark> marks_; // one for each problem listed
    std::vector<std::size_t> byLine_; // the marks that have a marker, by their first line
    ConversionFindings conversion_;
};

} // namespace kbc
