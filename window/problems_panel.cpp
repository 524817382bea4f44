#include "window/problems_panel.h"

#include "transforms/statement_transforms.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kbc {
namespace {

constexpr int kLineColumn = 0;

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
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit problemActivated(list_->indexOfTopLevelItem(item)); });
    setWidget(list_);
    hide();
}

void ProblemsPanel::showProblems(const std::vector<statements::Problem>& problems, qsizetype found)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(problems.size()));
    for (const statements::Problem& problem : problems) {
        const bool error = problem.severity == statements::Severity::Error;
        auto* item = new QTreeWidgetItem(
            {QString::number(problem.line), error ? tr("error") : tr("warning"), problem.rule, problem.message});
        item->setTextAlignment(kLineColumn, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    list_->clear();
    list_->addTopLevelItems(items);
    const auto listed = qsizetype(problems.size());
    if (found > listed)
        setWindowTitle(tr("Problems: the first %1 of %2").arg(countText(listed), countText(found)));
    else
        setWindowTitle(found == 0 ? tr("Problems: none") : tr("Problems"));
}

void ProblemsPanel::clear() { showProblems({}, 0); }

void ProblemsPanel::open()
{
    show();
    raise();
    if (list_->currentItem() == nullptr && list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
}

} // namespace kbc
