#include "window/problems_panel.h"

#include "transforms/statement_transforms.h"
#include "window/announcement.h"
#include "window/check_rules.h"

#include <QHeaderView>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

#include <array>
#include <utility>

namespace kbc {
namespace {

constexpr int kLineColumn = 0;
constexpr int kColumns = 4;

// A row of the list that holds its four texts and answers for their tooltips and the
// line's alignment itself: setting each as item data took 2 ms for a thousand rows,
// half the turn that shows a check's outcome.
class ProblemItem : public QTreeWidgetItem {
public:
    explicit ProblemItem(std::array<QString, kColumns> texts)
        : QTreeWidgetItem(UserType)
        , texts_(std::move(texts))
    {
    }

    QVariant data(int column, int role) const override
    {
        if (column < 0 || column >= kColumns)
            return {};
        // A narrow panel or a large font cuts the cells; the tooltip has them whole.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return texts_[std::size_t(column)];
        if (role == Qt::TextAlignmentRole && column == kLineColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Roles not answered above fall back to whatever the base item holds for them.
        return QTreeWidgetItem::data(column, role);
    }

private:
    std::array<QString, kColumns> texts_;
};

} // namespace

ProblemsPanel::ProblemsPanel(QWidget* parent)
    : QDockWidget(tr("Problems"), parent)
{
    setObjectName(QStringLiteral("problemsPanel"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("problemsList"));
    list_->setAccessibleName(tr("Problems"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true); // a thousand rows lay out without measuring each
    list_->setHeaderLabels({tr("Line"), tr("Severity"), tr("Rule"), tr("Message")});
    // Sized by fitColumns, and by the user after it; the message takes the rest.
    list_->header()->setSectionResizeMode(QHeaderView::Interactive);
    list_->header()->setStretchLastSection(true);
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit problemActivated(list_->indexOfTopLevelItem(item)); });
    setWidget(list_);
    hide();
}

void ProblemsPanel::showProblems(const std::vector<statements::Problem>& problems, qsizetype found)
{
    const QString errorText = tr("error");
    const QString warningText = tr("warning");
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(problems.size()));
    // The widest text of each column but the message's: the largest line, both
    // severities, every rule named.
    qsizetype lastLine = 0;
    QSet<QString> rules;
    for (const statements::Problem& problem : problems) {
        const bool error = problem.severity == statements::Severity::Error;
        QString rule = ruleName(problem.rule);
        lastLine = std::max(lastLine, problem.line);
        rules.insert(rule);
        items << new ProblemItem({QString::number(problem.line), error ? errorText : warningText, std::move(rule),
                                  problem.message});
    }
    list_->clear();
    list_->addTopLevelItems(items);
    fitColumns({QStringList{QString::number(lastLine)}, QStringList{errorText, warningText}, QStringList(rules.begin(), rules.end())});
    list_->setAccessibleName(tr("Problems")); // no longer the problem announced
    const auto listed = qsizetype(problems.size());
    if (found > listed)
        setWindowTitle(tr("Problems: the first %1 of %2").arg(countText(listed), countText(found)));
    else
        setWindowTitle(found == 0 ? tr("Problems: none") : tr("Problems"));
}

// The line, severity and rule columns as wide as the widest of `texts`: the header's own
// measure looks at a part of the rows only, and cut a seven-digit line or a rule that
// only later rows hold.
void ProblemsPanel::fitColumns(const std::array<QStringList, 3>& texts)
{
    const QFontMetrics metrics(list_->font());
    // The item's own margins, as the view draws them, and a little air.
    const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 8;
    for (int column = 0; column < int(texts.size()); ++column) {
        int width = list_->header()->sectionSizeHint(column);
        for (const QString& text : texts[std::size_t(column)])
            width = std::max(width, metrics.horizontalAdvance(text) + margins);
        // Only ever wider: a width the user set stays through the next check.
        if (width > list_->header()->sectionSize(column))
            list_->header()->resizeSection(column, width);
    }
}

void ProblemsPanel::clear() { showProblems({}, 0); }

void ProblemsPanel::open()
{
    show();
    raise();
    list_->setFocus();
    // No row can be read out here, so the title alone tells the outcome.
    if (list_->topLevelItemCount() == 0) {
        announce(*list_, windowTitle());
        return;
    }
    // A row that is already current stays so when the panel is opened again; new problems clear it
    // along with the old rows.
    if (list_->currentItem() == nullptr)
        list_->setCurrentItem(list_->topLevelItem(0));
    const QTreeWidgetItem* item = list_->currentItem();
    // Column 3, the message, is read before column 2, the rule, to match the order of problemText.
    announce(*list_, tr("%1: line %2, %3: %4 (%5)")
                         .arg(windowTitle(), item->text(0), item->text(1), item->text(3), item->text(2)));
}

QString ProblemsPanel::problemText(const statements::Problem& problem)
{
    const bool error = problem.severity == statements::Severity::Error;
    return tr("Line %1, %2: %3 (%4)")
        .arg(QString::number(problem.line), error ? tr("error") : tr("warning"), problem.message, ruleName(problem.rule));
}

} // namespace kbc
