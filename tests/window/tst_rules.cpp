// The window's pure rules: the sizing rule, the File menu dispatcher and the
// document-state record.

#include "window/document_state.h"
#include "window/file_menu.h"
#include "window/sizing.h"

#include <QStringList>
#include <QTest>

using namespace kbc;

class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    void sizing_data();
    void sizing();
    void grownPlaces_data();
    void grownPlaces();
    void dispatcher_data();
    void dispatcher();
    void documentState_data();
    void documentState();
};

// In these rows the text box is 1080 narrower and 3000 lower than the window, once the window
// counts as at least 7500 by 6000. For 12000 by 9000 that gives 10920 by 6000.
void WindowRulesTest::sizing_data()
{
    QTest::addColumn<float>("outerWidth");
    QTest::addColumn<float>("outerHeight");
    QTest::addColumn<float>("textBoxWidth");
    QTest::addColumn<float>("textBoxHeight");
    QTest::addColumn<float>("frameTop");

    QTest::newRow("the minimum, left as it is") << 7500.f << 6000.f << 6420.f << 3000.f << 4080.f;
    QTest::newRow("large") << 12000.f << 9000.f << 10920.f << 6000.f << 7080.f;
    QTest::newRow("restored to the design size") << 7050.f << 3705.f << 6420.f << 3000.f << 4080.f;
    // Width and height are held to their minimum separately: 7000 counts as 7500 and gives 6420,
    // while 8000 stays and gives 5000.
    QTest::newRow("too narrow: only the width is raised")
        << 7000.f << 8000.f << 6420.f << 5000.f << 6080.f;
    // One unit under the minimum height: 5999 counts as 6000, so the height is 3000 and not 2999.
    QTest::newRow("too low: only the height is raised")
        << 9000.f << 5999.f << 7920.f << 3000.f << 4080.f;
    QTest::newRow("minimized, reported tiny") << 0.f << 0.f << 6420.f << 3000.f << 4080.f;
}

void WindowRulesTest::sizing()
{
    QFETCH(float, outerWidth);
    QFETCH(float, outerHeight);
    const float textBoxLeft = 480;
    const float textBoxTop = 1080;

    // Only the text box's size comes from the window. The frame's top is worked out from that
    // height below, so a wrong height shows in both columns: 1080 + 6000 = 7080 for the large
    // window.
    const sizing::WindowLayout layout = sizing::layoutForWindow(outerWidth, outerHeight, textBoxLeft);
    QTEST(layout.textBoxWidth, "textBoxWidth");
    QTEST(layout.textBoxHeight, "textBoxHeight");
    QTEST(sizing::frameTopFor(textBoxTop, layout.textBoxHeight), "frameTop");
}

// Two buttons side by side, 10 apart, and a label below them, 5 under: the shape of
// the frame under the text box.
void WindowRulesTest::grownPlaces_data()
{
    QTest::addColumn<QList<QSize>>("needed");
    QTest::addColumn<QList<QRect>>("places");
    QTest::addColumn<QSize>("growth");

    // Smaller than each of the three design sizes, so a control that needs only this keeps its
    // design size: a needed size can enlarge a control but not shrink it.
    const QSize fits(10, 10);
    const QRect left(0, 0, 40, 20);
    const QRect right(50, 0, 40, 20);
    const QRect below(0, 25, 90, 10);
    QTest::newRow("design sizes: design places") << QList<QSize>{fits, fits, fits} << QList<QRect>{left, right, below}
                                                 << QSize(0, 0);
    QTest::newRow("exactly the design size") << QList<QSize>{left.size(), right.size(), below.size()}
                                             << QList<QRect>{left, right, below} << QSize(0, 0);
    // The left button grows by 15, so the right one moves from 50 to 65 and the gap of 10 stays.
    // The right edge goes from 90 to 105, which is the growth of 15.
    QTest::newRow("a wider button moves the one right of it")
        << QList<QSize>{QSize(55, 20), fits, fits} << QList<QRect>{{0, 0, 55, 20}, {65, 0, 40, 20}, below}
        << QSize(15, 0);
    QTest::newRow("the right one grows on its own") << QList<QSize>{fits, QSize(60, 10), fits}
                                                    << QList<QRect>{left, {50, 0, 60, 20}, below} << QSize(20, 0);
    // The label keeps its gap of 5 to the lowest button edge: 30 + 5 = 35. The left button stays
    // 20 high; its neighbour's height does not stretch it.
    QTest::newRow("a taller button moves the label below it")
        << QList<QSize>{fits, QSize(10, 30), fits} << QList<QRect>{left, {50, 0, 40, 30}, {0, 35, 90, 10}}
        << QSize(0, 10);
    QTest::newRow("a wider label moves nothing") << QList<QSize>{fits, fits, QSize(120, 14)}
                                                 << QList<QRect>{left, right, {0, 25, 120, 14}} << QSize(30, 4);
    // The growth follows the outermost edges. Across, the right button ends at 60 + 45 = 105 and
    // the label at 100, so it is 105 - 90 = 15. Down, the label ends at 29 + 12 = 41, so it is 41
    // - 35 = 6.
    QTest::newRow("everything grows") << QList<QSize>{QSize(50, 24), QSize(45, 22), QSize(100, 12)}
                                      << QList<QRect>{{0, 0, 50, 24}, {60, 0, 45, 22}, {0, 29, 100, 12}}
                                      << QSize(15, 6);
}

void WindowRulesTest::grownPlaces()
{
    QFETCH(QList<QSize>, needed);
    // The same three places as left, right and below in the data slot, in the same order. Change
    // both together, or the expected places no longer belong to these controls.
    const QList<QRect> design{{0, 0, 40, 20}, {50, 0, 40, 20}, {0, 25, 90, 10}};
    QList<sizing::Control> controls;
    for (qsizetype i = 0; i < design.size(); ++i)
        controls.append({design[i], needed[i]});

    const sizing::GrownPlaces grown = sizing::grownPlaces(controls);
    QTEST(grown.places, "places");
    QTEST(grown.growth, "growth");
}

namespace {

// Writes down each call in order, so a command run twice or a second command run as well fails the
// comparison, as a missing one does.
struct RecordingCommands : FileMenuCommands {
    QStringList calls;
    void newDocument() override { calls << "new"; }
    void open() override { calls << "open"; }
    void save() override { calls << "save"; }
    void saveAs() override { calls << "saveAs"; }
    void exit() override { calls << "exit"; }
};

} // namespace

void WindowRulesTest::dispatcher_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("0 New") << 0 << QStringList{"new"};
    QTest::newRow("1 Open") << 1 << QStringList{"open"};
    QTest::newRow("2 Save") << 2 << QStringList{"save"};
    QTest::newRow("3 Save As") << 3 << QStringList{"saveAs"};
    QTest::newRow("4 separator") << 4 << QStringList{};
    QTest::newRow("5 Exit") << 5 << QStringList{"exit"};
    QTest::newRow("6") << 6 << QStringList{};
    QTest::newRow("-1") << -1 << QStringList{};
    // The two ends of the qint16 range, which the cast in the test leaves unchanged. An index
    // outside it would be wrapped before the dispatcher sees it.
    QTest::newRow("largest") << 32767 << QStringList{};
    QTest::newRow("smallest") << -32768 << QStringList{};
}

void WindowRulesTest::dispatcher()
{
    QFETCH(int, index);
    RecordingCommands commands;
    dispatchFileMenu(qint16(index), commands);
    QTEST(commands.calls, "calls");
}

void WindowRulesTest::documentState_data()
{
    // Events in order: "edit" is any change of the text (a command that writes the
    // text raises it too, as the editor does), the others are the commands.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("formatTextEnabled");

    QTest::newRow("start") << QStringList{} << false << false << true;
    QTest::newRow("typing at start leaves Save off") << QStringList{"edit"} << true << false << true;
    QTest::newRow("open") << QStringList{"edit", "open"} << false << true << true;
    QTest::newRow("open then typing") << QStringList{"open", "edit"} << true << true << true;
    QTest::newRow("format text") << QStringList{"open", "edit", "format"} << true << true << false;
    // New has no event of its own for clearing the text, so "edit" stands before it. New leaves
    // both the changed mark and the Format Text setting as they were.
    QTest::newRow("new keeps format text off") << QStringList{"format", "edit", "new"} << true << false << false;
    QTest::newRow("open turns format text on again") << QStringList{"format", "open"} << false << true << true;
    QTest::newRow("new turns Save off") << QStringList{"open", "edit", "new"} << true << false << true;
    QTest::newRow("save clears changed") << QStringList{"open", "edit", "save"} << false << true << true;
    QTest::newRow("a save does not turn Save on") << QStringList{"edit", "save"} << false << false << true;
}

void WindowRulesTest::documentState()
{
    QFETCH(QStringList, events);
    DocumentState state;
    for (const QString& event : events) {
        // An event name not listed here fails the row, so a misspelt one in the table cannot pass
        // as an event without effect.
        if (event == "edit")
            state.textChanged();
        else if (event == "new")
            state.newDocument();
        else if (event == "open")
            state.openCompleted();
        else if (event == "format")
            state.formatTextConverted();
        else if (event == "save")
            state.saveCompleted();
        else
            QFAIL(qPrintable("unknown event " + event));
    }
    QTEST(state.changed, "changed");
    QTEST(state.saveEnabled, "saveEnabled");
    QTEST(state.formatTextEnabled, "formatTextEnabled");
}

// No application object is made, so what is tested here must do without widgets and an event loop.
QTEST_APPLESS_MAIN(WindowRulesTest)
#include "tst_rules.moc"
