#pragma once

#include <QObject>

namespace kbc {

class StatementEditor;

// The text box's margins: line numbers on the left, as wide as the last line's
// number needs, then the margin of the check's markers, which stays even while no
// line has one, so that the text never moves sideways. Margins, text and selection
// take their colours from the palette, and follow it when it changes (a dark theme).
class EditorMargins : public QObject {
    Q_OBJECT

public:
    static constexpr int kLineNumbers = 0;
    static constexpr int kMarkers = 1;

    explicit EditorMargins(StatementEditor& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPalette();
    void fitLineNumbers();

    StatementEditor& editor_;
    int digits_ = 0;
};

} // namespace kbc
