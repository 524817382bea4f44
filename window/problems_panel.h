#pragma once

#include "statements/statement_check.h"

#include <QDockWidget>
#include <QStringList>

#include <array>
#include <vector>

class QTreeWidget;

namespace kbc {

// The list of the problems a check found, in a dock below the text box. It stays
// hidden until the user asks for it, so the window keeps its designed layout.
class ProblemsPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit ProblemsPanel(QWidget* parent = nullptr);

    // `found` counts every problem of the text; the list may hold only the first ones.
    void showProblems(const std::vector<statements::Problem>& problems, qsizetype found);
    void clear();
    // Shows the panel with the keyboard on the first problem, which is announced.
    void open();

    // A problem in one line of text: "Line 3, error: the message (rule)".
    static QString problemText(const statements::Problem& problem);

signals:
    // Enter or a double-click on the problem at `index` of the list shown.
    void problemActivated(qsizetype index);

private:
    void fitColumns(const std::array<QStringList, 3>& texts);

    QTreeWidget* list_ = nullptr;
};

} // namespace kbc
