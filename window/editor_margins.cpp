/*
 * Gives the editor a line-number margin and a symbol margin, and keeps the number margin's width
 * and the editor's colours up to date. The constructor sets everything once; after that the
 * editor's lineFactsChanged signal leads to fitLineNumbers, while its palette, style and font
 * events arrive through the event filter. The digit count behind the present width is remembered,
 * so the text is measured again only when that count or the font changes.
 */
#include "window/editor_margins.h"

#include "window/statement_editor.h"

#include <QEvent>

#include <algorithm>

namespace kbc {
namespace {

constexpr int kMarkerMarginWidth = 14;
constexpr int kLeastDigits = 3; // a short statement's margin need not grow at line 100
constexpr int kNumberPadding = 8;

int digitsOf(qsizetype number)
{
    // Starts at 1 so that 0 to 9 count as one digit; 1234 is divided three times and gives 4.
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

EditorMargins::EditorMargins(StatementEditor& editor)
    : QObject(&editor)
    , editor_(editor)
{
    editor.setMarginType(kLineNumbers, QsciScintilla::NumberMargin);
    editor.setMarginLineNumbers(kLineNumbers, true);
    editor.setMarginType(kMarkers, QsciScintilla::SymbolMargin);
    editor.setMarginWidth(kMarkers, kMarkerMarginWidth);
    followPalette();
    fitLineNumbers();
    connect(&editor, &StatementEditor::lineFactsChanged, this, &EditorMargins::fitLineNumbers);
    editor.installEventFilter(this);
}

bool EditorMargins::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor_) {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            followPalette();
        if (event->type() == QEvent::FontChange) {
            // A new font leaves the digit count the same, so without this reset fitLineNumbers
            // would return early and keep the width measured in the old font.
            digits_ = 0;
            fitLineNumbers();
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditorMargins::followPalette()
{
    const QPalette palette = editor_.palette();
    editor_.setPaper(palette.color(QPalette::Base));
    editor_.setColor(palette.color(QPalette::Text));
    editor_.setCaretForegroundColor(palette.color(QPalette::Text));
    editor_.setSelectionBackgroundColor(palette.color(QPalette::Highlight));
    editor_.setSelectionForegroundColor(palette.color(QPalette::HighlightedText));
    editor_.setMarginsBackgroundColor(palette.color(QPalette::Window));
    editor_.setMarginsForegroundColor(palette.color(QPalette::WindowText));
}

// Only a new number of digits changes the width: most edits leave it as it is.
void EditorMargins::fitLineNumbers()
{
    // 12 lines still get room for 3 digits; 1000 lines are the first to need 4.
    const int digits = std::max(kLeastDigits, digitsOf(std::max<qsizetype>(1, editor_.lineCount())));
    if (digits == digits_)
        return;
    digits_ = digits;
    // A row of nines stands for any number of that length: 4 digits are measured as "9999", in the
    // style the line numbers are drawn in.
    const QByteArray widest(digits, '9');
    const long width = editor_.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                             static_cast<unsigned long>(QsciScintillaBase::STYLE_LINENUMBER),
                                             widest.constData());
    editor_.setMarginWidth(kLineNumbers, int(width) + kNumberPadding);
}

} // namespace kbc
