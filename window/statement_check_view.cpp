#include "window/statement_check_view.h"

#include "window/announcement.h"
#include "window/document_check.h"
#include "window/editor_margins.h"
#include "window/problems_panel.h"
#include "window/statement_editor.h"

#include <QHelpEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace kbc {
namespace {

constexpr int kMarkerMargin = EditorMargins::kMarkers;

} // namespace

StatementCheckView::StatementCheckView(QMainWindow& window, StatementEditor& editor)
    : QObject(&window)
    , editor_(editor)
    , statusBar_(window.statusBar())
    , check_(new DocumentCheck(editor, this))
    , panel_(new ProblemsPanel(&window))
    , field_(new QToolButton(&window))
{
    window.addDockWidget(Qt::BottomDockWidgetArea, panel_);

    field_->setObjectName(QStringLiteral("checkStatus"));
    // The name is the outcome shown, so that a screen reader says what the check found.
    field_->setAccessibleDescription(tr("Statement check"));
    field_->setToolTip(tr(" Show the problems list"));
    field_->setAutoRaise(true);
    field_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    field_->setFocusPolicy(Qt::StrongFocus);
    field_->hide();
    statusBar_->addWidget(field_);
    holdStatusBarHeight();
    statusBar_->installEventFilter(this);
    connect(field_, &QToolButton::clicked, panel_, &ProblemsPanel::open);

    defineMarks();
    connect(check_, &DocumentCheck::outcomeComing, this, &StatementCheckView::removeMarkers);
    connect(check_, &DocumentCheck::checked, this, &StatementCheckView::showOutcome);
    connect(check_, &DocumentCheck::cleared, this, &StatementCheckView::clearOutcome);
    connect(panel_, &ProblemsPanel::problemActivated, this, &StatementCheckView::goToProblem);
    viewport_ = editor_.viewport();
    viewport_->installEventFilter(this);
}

// The status bar is as high from the start as it is with the field shown, so that
// the text box and Frame1 above it never move when an outcome comes or goes.
void StatementCheckView::holdStatusBarHeight()
{
    constexpr int kStatusBarTopSpacing = 3; // QStatusBar's own, above its widgets
    QToolButton tallest;
    tallest.setFont(field_->font());
    tallest.setAutoRaise(true);
    tallest.setToolButtonStyle(field_->toolButtonStyle());
    tallest.setIcon(field_->style()->standardIcon(QStyle::SP_MessageBoxCritical));
    tallest.setText(tr("Checking…"));
    statusBar_->setMinimumHeight(tallest.sizeHint().height() + kStatusBarTopSpacing);
}

// Defined by number so that the error, drawn after the warning, shows on a line
// that has both.
void StatementCheckView::defineMarks()
{
    warningMarker_ = editor_.markerDefine(QsciScintilla::RightTriangle);
    errorMarker_ = editor_.markerDefine(QsciScintilla::Circle);
    editor_.setMarkerBackgroundColor(QColor(0xe0, 0xa0, 0x00), warningMarker_);
    editor_.setMarkerForegroundColor(QColor(0x80, 0x58, 0x00), warningMarker_);
    editor_.setMarkerBackgroundColor(QColor(0xd0, 0x20, 0x20), errorMarker_);
    editor_.setMarkerForegroundColor(QColor(0x70, 0x00, 0x00), errorMarker_);
    editor_.setMarginMarkerMask(kMarkerMargin, (1 << warningMarker_) | (1 << errorMarker_));

    zerosIndicator_ = editor_.indicatorDefine(QsciScintilla::StraightBoxIndicator);
    editor_.setIndicatorForegroundColor(QColor(0x00, 0xa0, 0x40, 0x60), zerosIndicator_);
    editor_.setIndicatorOutlineColor(QColor(0x00, 0xa0, 0x40, 0xc0), zerosIndicator_);
    editor_.setIndicatorDrawUnder(true, zerosIndicator_);
}

// Whatever replaced the whole text (an open, New, a transform) took the old markers
// and zero indicators with it; the margin, the list and the field wait for the
// check of the new text.
void StatementCheckView::textReplaced(const std::vector<TextRange>& zeros)
{
    editor_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, zerosIndicator_);
    for (const TextRange& range : zeros)
        editor_.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(range.position),
                              long(range.length));
    removeMarkers();
    panel_->clear();
    field_->setText(tr("Checking…"));
    field_->setAccessibleName(field_->text());
    field_->setIcon({});
    field_->show(); // hidden again at once for an empty document
    check_->checkNow();
}

void StatementCheckView::setOrigin(const ConversionFindings& findings) { conversion_ = findings; }

void StatementCheckView::showOutcome(const statements::CheckSummary& checked)
{
    const statements::CheckSummary* shown = &checked;
    statements::CheckSummary withConversion;
    // The check of the original's findings the check of the text does not repeat.
    std::vector<statements::Problem> notFoundAgain;
    for (const statements::Problem& problem : conversion_.checked) {
        const bool again = std::any_of(checked.problems.begin(), checked.problems.end(),
                                       [&](const statements::Problem& found) { return found.rule == problem.rule; });
        if (!again)
            notFoundAgain.push_back(problem);
    }
    if (conversion_.errors + conversion_.warnings > 0 || !notFoundAgain.empty()) {
        withConversion = checked;
        withConversion.errors += conversion_.errors;
        withConversion.warnings += conversion_.warnings;
        for (const statements::Problem& problem : notFoundAgain)
            ++(problem.severity == statements::Severity::Error ? withConversion.errors : withConversion.warnings);
        withConversion.problems.insert(withConversion.problems.end(), conversion_.problems.begin(),
                                       conversion_.problems.end());
        withConversion.problems.insert(withConversion.problems.end(), notFoundAgain.begin(), notFoundAgain.end());
        std::stable_sort(withConversion.problems.begin(), withConversion.problems.end(),
                         [](const statements::Problem& a, const statements::Problem& b) { return a.line < b.line; });
        shown = &withConversion;
    }
    const statements::CheckSummary& summary = *shown;
    removeMarkers();
    marks_.reserve(summary.problems.size());
    for (const statements::Problem& problem : summary.problems) {
        const int marker = problem.severity == statements::Severity::Error ? errorMarker_ : warningMarker_;
        marks_.push_back({editor_.markerAdd(int(problem.line - 1), marker), problem.line,
                          ProblemsPanel::problemText(problem)});
    }
    for (std::size_t index = 0; index < marks_.size(); ++index) {
        if (marks_[index].handle >= 0)
            byLine_.push_back(index);
    }
    std::stable_sort(byLine_.begin(), byLine_.end(),
                     [this](std::size_t a, std::size_t b) { return marks_[a].line < marks_[b].line; });
    panel_->showProblems(summary.problems, summary.errors + summary.warnings);
    const QString outcome = statements::checkSummaryText(summary);
    field_->setText(conversion_.origin.isEmpty() ? outcome : conversion_.origin + QStringLiteral(": ") + outcome);
    announce(*field_, field_->text());
    // A sign, as message boxes have, so that the field reads as more than a label.
    const QStyle::StandardPixmap sign = summary.errors > 0     ? QStyle::SP_MessageBoxCritical
                                        : summary.warnings > 0 ? QStyle::SP_MessageBoxWarning
                                                               : QStyle::SP_DialogApplyButton;
    field_->setIcon(field_->style()->standardIcon(sign));
    field_->show();
}

void StatementCheckView::clearOutcome()
{
    removeMarkers();
    panel_->clear();
    field_->hide();
}

// From marked line to marked line: Scintilla's own "delete all" visits every line,
// 11 ms for each marker on 100 MB, while its search for the next marked line is a
// tight loop over them all that takes a tenth of that.
void StatementCheckView::removeMarkers()
{
    if (marks_.empty())
        return; // every marker has its mark
    const long mask = (1L << warningMarker_) | (1L << errorMarker_);
    for (long line = editor_.SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, 0UL, mask); line >= 0;
         line = editor_.SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, static_cast<unsigned long>(line), mask)) {
        // One marker at a time: a line with two problems holds two of the same number.
        const long onLine = editor_.SendScintilla(QsciScintillaBase::SCI_MARKERGET, line);
        const int marker = (onLine & (1L << errorMarker_)) != 0 ? errorMarker_ : warningMarker_;
        editor_.SendScintilla(QsciScintillaBase::SCI_MARKERDELETE, static_cast<unsigned long>(line), long(marker));
    }
    marks_.clear();
    byLine_.clear();
}

// The problem's line as it is now: edits since the check moved the marker with it.
// The line is shown in the middle of the text box, with the lines around it.
void StatementCheckView::goToProblem(qsizetype index)
{
    if (index < 0 || index >= qsizetype(marks_.size()))
        return;
    const Mark& mark = marks_[std::size_t(index)];
    const int markedLine = mark.handle >= 0 ? editor_.markerLine(mark.handle) : -1;
    const long line = markedLine >= 0 ? long(markedLine) : long(mark.line - 1);
    editor_.goToLine(line);
    editor_.setFocus();
}

// Each problem of the line as it is now, one a line. Scintilla finds a marker's line
// by walking the lines, a millisecond on 100 MB: asking for all thousand froze the
// window for a second at every tooltip. Edits move markers but never reorder them, so
// the marks in the order of their first lines are in the order of their lines now,
// and a binary search asks for a dozen.
QString StatementCheckView::messagesOnLine(long line) const
{
    const long mask = (1L << warningMarker_) | (1L << errorMarker_);
    if ((editor_.SendScintilla(QsciScintillaBase::SCI_MARKERGET, line) & mask) == 0)
        return {};
    const auto lineNow = [this](std::size_t index) { return long(editor_.markerLine(marks_[byLine_[index]].handle)); };
    std::size_t first = 0;
    for (std::size_t count = byLine_.size(); count > 0;) {
        const std::size_t half = count / 2;
        if (lineNow(first + half) < line) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    QStringList messages;
    for (std::size_t index = first; index < byLine_.size() && lineNow(index) == line; ++index)
        messages << marks_[byLine_[index]].message;
    return messages.join(QLatin1Char('\n'));
}

// A marker's tooltip holds the full messages of its line.
bool StatementCheckView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == statusBar_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        holdStatusBarHeight();
    if (watched != viewport_ || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    int markersLeft = 0;
    for (int margin = 0; margin < kMarkerMargin; ++margin)
        markersLeft += editor_.marginWidth(margin);
    const int markersRight = markersLeft + editor_.marginWidth(kMarkerMargin);
    if (help->pos().x() < markersLeft || help->pos().x() >= markersRight)
        return QObject::eventFilter(watched, event);
    // The line at that height, found from the text's left edge beside the margin.
    const long position = editor_.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                                static_cast<unsigned long>(markersRight), long(help->pos().y()));
    const long line = editor_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const QString messages = messagesOnLine(line);
    if (messages.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), messages, viewport_);
    return true;
}

} // namespace kbc
