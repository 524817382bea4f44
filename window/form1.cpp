#include "window/form1.h"

#include "platform/desktop.h"
#include "transforms/statement_transforms.h"
#include "window/announcement.h"
#include "window/camt_export.h"
#include "window/camt_import.h"
#include "window/check_rules.h"
#include "window/editor_margins.h"
#include "window/encoding_menu.h"
#include "window/find_commands.h"
#include "window/file_watch.h"
#include "window/inbox_view.h"
#include "window/sizing.h"
#include "window/statement_check_view.h"
#include "window/statement_editor.h"
#include "window/view_menu.h"

#include <Qsci/qsciglobal.h>

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace kbc {
namespace {

const QString kApplicationTitle = applicationTitle();

// Places and sizes of the design, in twips.
struct TwipsRect {
    float left, top, width, height;
};
constexpr TwipsRect kTextBoxDesign{480, 1080, 1515, 855};
constexpr TwipsRect kFrame1Design{480, 2340, 6255, 1155};
constexpr TwipsRect kLabel1Design{1440, 660, 4575, 375};
constexpr TwipsRect kUnix2dosDesign{300, 60, 1215, 495};
constexpr TwipsRect kProsesDesign{1680, 60, 1215, 495};
constexpr TwipsRect kLabel2Design{600, 780, 5055, 255};
constexpr float kToolbarButtonSize = 555;
constexpr float kDesignClientWidth = 7050;
constexpr float kDesignClientHeight = 3705;

// The sizing rule counts the window's outer size, which in the toolkit it was made
// for held borders (120 twips across) and title and menu bars with borders (765
// twips down). Feeding it the client area plus exactly those reserves puts the
// frame's bottom edge on the client area's bottom edge, right above the status bar,
// whatever height this toolkit gives its own bars.
constexpr float kOuterWidthReserve = 120;
constexpr float kOuterHeightReserve = 765;

QRect pixels(const TwipsRect& r)
{
    using sizing::pixelsFromTwips;
    return {pixelsFromTwips(r.left), pixelsFromTwips(r.top), pixelsFromTwips(r.width), pixelsFromTwips(r.height)};
}

// The platform's key for a File menu entry; some platforms have none for Save As
// or Quit, and then the key most programs use there.
QKeySequence standardKey(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    const QKeySequence standard(key);
    return standard.isEmpty() ? fallback : standard;
}

QFont label1Font()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif); // the fallback where that font is not installed
    font.setPointSizeF(13.5);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// The notice under the two buttons says what the document's line ends call for now.
QString lineEndsHint(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::CrLf:
        return Form1::tr("CR LF line ends: ready for Add Zeros.");
    case LineEnds::Mixed:
        return Form1::tr("Mixed line ends: only CR LF lines get zeros.");
    case LineEnds::Lf:
    case LineEnds::None:
        break;
    }
    return Form1::tr("LF line ends? Press Format text first, then Add Zeros.");
}

// Room for the longest of the notices, so that a new one moves nothing.
QSize noticeRoom(const QFont& font)
{
    QLabel probe;
    probe.setFont(font);
    QSize room;
    for (const LineEnds lineEnds : {LineEnds::None, LineEnds::CrLf, LineEnds::Mixed}) {
        probe.setText(lineEndsHint(lineEnds));
        room = room.expandedTo(probe.sizeHint());
    }
    return room;
}

} // namespace

Form1::Form1(Desktop& desktop, QWidget* parent)
    : QMainWindow(parent)
    , desktop_(desktop)
    , files_(*this, desktop)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icons/converter.svg")));
    setAcceptDrops(true);

    createControls();
    createMenus();
    new FindCommands(*this, *textBox_, desktop_, findChild<QMenu*>(QStringLiteral("mnuViewTop")));
    createStatusBar();
    check_ = new StatementCheckView(*this, *textBox_);
    fileWatch_ = new FileWatch(files_, *textBox_, client_);
    camtImport_ = new CamtImport(*this);
    files_.setImport(camtImport_);
    setFocusOrder();
    fitControlsToTheirText();

    applyState();
    showDocumentFacts();
    textBox_->setFocus();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->installEventFilter(this);
    setCentralWidget(client_);

    dispatchOnClick(createToolbarButton("CMDnew", QStringLiteral("new"), tr("New"), 0), FileMenuEntry::New);
    dispatchOnClick(createToolbarButton("CMDopen", QStringLiteral("open"), tr("Open"), 600), FileMenuEntry::Open);
    cmdSave_ = createToolbarButton("CMDsave", QStringLiteral("save"), tr("Save"), 1200);
    dispatchOnClick(cmdSave_, FileMenuEntry::Save);
    cmdSaveAs_ = createToolbarButton("CMDsaveAs", QStringLiteral("save-as"), tr("Save As"), 1800);
    dispatchOnClick(cmdSaveAs_, FileMenuEntry::SaveAs);
    dispatchOnClick(createToolbarButton("CMDexit", QStringLiteral("exit"), tr("Exit"), 2400), FileMenuEntry::Exit);
    QPushButton* help = createToolbarButton("CMDhelp", QStringLiteral("about"), tr("About"), 4920);
    connect(help, &QPushButton::clicked, this, &Form1::showAbout);

    label1_ = new QLabel(kApplicationTitle, client_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFont(label1Font());
    label1_->setGeometry(pixels(kLabel1Design));

    textBox_ = new StatementEditor(client_);
    textBox_->setObjectName(QStringLiteral("TextBox"));
    textBox_->setAccessibleName(tr("Document"));
    textBox_->setGeometry(pixels(kTextBoxDesign));
    new EditorMargins(*textBox_);
    connect(textBox_, &StatementEditor::documentEdited, this, [this] {
        state_.textChanged();
        showTransformReport({}); // the report told of the text before this change
    });
    connect(textBox_, &StatementEditor::lineFactsChanged, this, &Form1::showDocumentFacts);
    connect(textBox_, &StatementEditor::overtypeChanged, this, &Form1::showOvertype);
    connect(textBox_, &QsciScintillaBase::SCN_URIDROPPED, this, &Form1::openDroppedUrl);

    frame1_ = new QWidget(client_);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(pixels(kFrame1Design));
    frame1_->installEventFilter(this);

    cmdUnix2dos_ = new QPushButton(tr("Format text"), frame1_);
    cmdUnix2dos_->setObjectName(QStringLiteral("CMDunix2dos"));
    cmdUnix2dos_->setToolTip(tr(" Format text from UNIX to DOS (Replace Lf by CrLf)"));
    cmdUnix2dos_->setGeometry(pixels(kUnix2dosDesign));
    connect(cmdUnix2dos_, &QPushButton::clicked, this, &Form1::CMDunix2dos_Click);

    cmdProses_ = new QPushButton(tr("Add Zeros"), frame1_);
    cmdProses_->setObjectName(QStringLiteral("cmdProses"));
    cmdProses_->setToolTip(tr(" Add zeros in line with :25: and :28:"));
    cmdProses_->setGeometry(pixels(kProsesDesign));
    connect(cmdProses_, &QPushButton::clicked, this, &Form1::cmdProses_Click);

    label2_ = new QLabel(lineEndsHint(LineEnds::None), frame1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setGeometry(pixels(kLabel2Design));
}

QPushButton* Form1::createToolbarButton(const char* name, const QString& icon, const QString& command, int leftTwips)
{
    auto* button = new QPushButton(client_);
    button->setObjectName(QLatin1String(name));
    // Each picture at the size it was drawn for: 32 x 32, or 29 x 28 for Exit and About.
    const QString picture = QStringLiteral(":/icons/%1.svg").arg(icon);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSvgRenderer(picture).defaultSize());
    button->setToolTip(QLatin1Char(' ') + command);
    button->setAccessibleName(command);
    button->setGeometry(pixels({float(leftTwips), 0, kToolbarButtonSize, kToolbarButtonSize}));
    return button;
}

// A toolbar button calls the dispatcher directly with its entry's index, not through
// the menu, so it does not depend on the menu entry's enabled state.
void Form1::dispatchOnClick(QPushButton* button, FileMenuEntry entry)
{
    connect(button, &QPushButton::clicked, this, [this, entry] { MnuFile_Click(qint16(entry)); });
}

void Form1::createMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFileTop"));
    const QString captions[] = {tr("&New"), tr("&Open"), tr("&Save"), tr("&Save As"), QString(), tr("&Exit")};
    for (qint16 index = 0; index < qint16(std::size(captions)); ++index) {
        QAction* entry = captions[index].isEmpty() ? fileMenu->addSeparator() : fileMenu->addAction(captions[index]);
        entry->setObjectName(QStringLiteral("MnuFile(%1)").arg(index));
        connect(entry, &QAction::triggered, this, [this, index] { MnuFile_Click(index); });
    }
    const std::pair<FileMenuEntry, QKeySequence> keys[] = {
        {FileMenuEntry::New, standardKey(QKeySequence::New, Qt::CTRL | Qt::Key_N)},
        {FileMenuEntry::Open, standardKey(QKeySequence::Open, Qt::CTRL | Qt::Key_O)},
        {FileMenuEntry::Save, standardKey(QKeySequence::Save, Qt::CTRL | Qt::Key_S)},
        {FileMenuEntry::SaveAs, standardKey(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {FileMenuEntry::Exit, standardKey(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [entry, key] : keys)
        fileMenu->actions().at(int(entry))->setShortcut(key);
    mnuSave_ = fileMenu->actions().at(int(FileMenuEntry::Save));
    mnuSaveAs_ = fileMenu->actions().at(int(FileMenuEntry::SaveAs));
    // Below the designed entries, outside their control array and its dispatcher.
    fileMenu->addSeparator();
    QAction* exportCamt = fileMenu->addAction(tr("Export as camt.053..."));
    exportCamt->setObjectName(QStringLiteral("mnuExportCamt"));
    connect(exportCamt, &QAction::triggered, this,
            [this] { showTransformReport(exportAsCamt(desktop_, textBox_->utf8(), files_.currentFile())); });
    addInboxEntry(*fileMenu, *this, files_);

    addViewMenu(*menuBar(), *textBox_);
    addEncodingMenu(*menuBar(), files_);

    QMenu* aboutMenu = menuBar()->addMenu(tr("&About"));
    aboutMenu->setObjectName(QStringLiteral("mnuAboutTop"));
    QAction* about = aboutMenu->addAction(tr("&What is this Converter?"));
    about->setObjectName(QStringLiteral("mnuAbout(0)"));
    connect(about, &QAction::triggered, this, &Form1::showAbout);
}

void Form1::createStatusBar()
{
    reportLabel_ = new QLabel(this);
    reportLabel_->setObjectName(QStringLiteral("transformReport"));
    lineEndsLabel_ = new QLabel(this);
    lineEndsLabel_->setObjectName(QStringLiteral("lineEndsStatus"));
    encodingLabel_ = new QLabel(this);
    encodingLabel_->setObjectName(QStringLiteral("encodingStatus"));
    linesLabel_ = new QLabel(this);
    linesLabel_->setObjectName(QStringLiteral("linesStatus"));
    overtypeLabel_ = new QLabel(this);
    overtypeLabel_->setObjectName(QStringLiteral("overtypeStatus"));
    statusBar()->addWidget(reportLabel_, 1);
    for (QLabel* fact : {lineEndsLabel_, encodingLabel_, linesLabel_, overtypeLabel_}) {
        fact->setContentsMargins(8, 0, 8, 0);
        statusBar()->addPermanentWidget(fact);
    }
}

void Form1::setFocusOrder()
{
    const char* order[] = {"cmdProses", "CMDunix2dos", "CMDsave", "CMDopen", "CMDsaveAs", "CMDexit", "CMDhelp", "CMDnew"};
    QWidget* previous = textBox_;
    for (const char* name : order) {
        auto* next = client_->findChild<QWidget*>(QLatin1String(name));
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void Form1::MnuFile_Click(qint16 index) { dispatchFileMenu(index, *this); }

void Form1::openFromCommandLine(const QString& path) { files_.OpenDroppedFile(path); }

void Form1::showMaximizedAtStart()
{
    using sizing::pixelsFromTwips;
    const QSize designClient(pixelsFromTwips(kDesignClientWidth), pixelsFromTwips(kDesignClientHeight));
    const QSize bars = minimumSizeHint() - client_->minimumSize(); // the menu and status bars
    resize(designClient.expandedTo(client_->minimumSize()) + bars);
    showMaximized();
    // Without a window manager nothing maximizes a window: once it is on the screen,
    // it takes the screen's room itself, and keeps the size it is restored to.
    windowHandle()->installEventFilter(this);
}

// --- the document commands -------------------------------------------------------

void Form1::newDocument()
{
    if (!files_.AskToSave())
        return;
    textBox_->loadDocument({});
    textBox_->useLineEndsOf(LineEnds::CrLf);
    files_.startNewDocument();
    fileWatch_->stop();
    state_.newDocument();
    check_->setOrigin({});
    applyState();
    showTransformReport({});
    showDocumentFacts();
    check_->textReplaced();
}

void Form1::open() { files_.OpenFile(); }
void Form1::save() { files_.SaveFile(); }
void Form1::saveAs() { files_.SaveFileAs(); }
void Form1::exit() { close(); }

// Restored, a window that no window manager maximized goes back to its size by hand
// too, once the state change is over.
void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || isMaximized() || !restoreByHandTo_)
        return;
    const QRect place = *std::exchange(restoreByHandTo_, std::nullopt);
    QTimer::singleShot(0, this, [this, place] { setGeometry(place); });
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (state_.changed && !files_.AskToSave()) {
        event->ignore();
        return;
    }
    event->accept();
}

// A drop of several files names each in turn; the first local one is opened, once the
// drop is over, so that the question and any message do not hold up the program the
// files were dragged from.
void Form1::openDroppedUrl(const QUrl& url)
{
    if (!url.isLocalFile() || droppedFile_)
        return;
    droppedFile_ = url.toLocalFile();
    QTimer::singleShot(0, this, [this] { files_.OpenDroppedFile(*std::exchange(droppedFile_, std::nullopt)); });
}

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    for (const QUrl& url : urls)
        openDroppedUrl(url);
}

// --- the two transforms ----------------------------------------------------------

void Form1::CMDunix2dos_Click()
{
    const auto result = Unix2Dos(textBox_->utf8());
    if (result.refused) {
        showTransformReport(tr("Format text: the document already has CR LF line ends"));
        return;
    }
    // A text without any LF is left as it was, and so is `Changed`.
    if (result.lineEndsConverted > 0)
        textBox_->replaceAllAsOneStep(result.text);
    textBox_->useLineEndsOf(LineEnds::CrLf);
    state_.formatTextConverted();
    applyState();
    showTransformReport(lineEndsConvertedText(result.lineEndsConverted));
    check_->textReplaced();
}

void Form1::cmdProses_Click()
{
    const QByteArrayView before = textBox_->utf8();
    const auto result = AddZeros(before);
    const std::vector<TextRange> zeros = insertedZeros(before, result.text);
    textBox_->replaceAllAsOneStep(result.text);
    showTransformReport(valuesFilledText(result.valuesFilled));
    check_->textReplaced(zeros);
}

void Form1::showAbout()
{
    const QString text = tr("%1 %2\n"
                            "Turns bare LF line ends of bank statements into CR LF and fills the :25: and :28: "
                            "values with zeros to ten digits.\n"
                            "Opens ISO 20022 camt.053 / camt.052 statements (XML, or ZIP files of them) as "
                            "MT940, and exports MT940 as camt.053.\n"
                            "Qt %3, QScintilla %4\n"
                            "Distributed under the GNU General Public License, version 3 or later "
                            "(GPL-3.0-or-later).")
                             .arg(kApplicationTitle, QStringLiteral(KBC_VERSION), QString::fromLatin1(qVersion()),
                                  QStringLiteral(QSCINTILLA_VERSION_STR));
    desktop_.showMessageBox({text, MessageButtons::Ok, tr("About %1").arg(kApplicationTitle), {}});
}

// --- DocumentHost ----------------------------------------------------------------

QByteArrayView Form1::text() const { return textBox_->utf8(); }
void Form1::replaceText(const QByteArray& utf8) { textBox_->loadDocument(utf8); }
QString Form1::caption() const { return windowTitle(); }
void Form1::setCaption(const QString& caption) { setWindowTitle(caption); }
bool Form1::isChanged() const { return state_.changed; }

void Form1::openCompleted(TextEncoding encoding, LineEnds)
{
    state_.openCompleted();
    check_->setOrigin({});
    fileWatch_->watchCurrentFile();
    applyState();
    // Text taken for ISO-8859-1 that looks like another code page is said at once.
    const std::optional<CodePageHint> hint = encoding == TextEncoding::Latin1 ? otherCodePageHint(text()) : std::nullopt;
    showTransformReport(hint ? tr("Line %1: %2: Encoding > Reopen with Encoding reads it in another").arg(hint->line).arg(hint->message)
                             : QString());
    showDocumentFacts();
    check_->textReplaced();
}

void Form1::importCompleted()
{
    state_.importCompleted();
    check_->setOrigin(camtImport_->findings());
    fileWatch_->stop(); // the converted document has no file of its own
    applyState();
    showTransformReport({});
    showDocumentFacts();
    check_->textReplaced();
}

void Form1::saveCompleted()
{
    state_.saveCompleted();
    fileWatch_->watchCurrentFile();
    showDocumentFacts();
}

// --- state, layout and status ----------------------------------------------------

void Form1::applyState()
{
    // A control switched off with the focus on it hands the focus on down the tab
    // order, to Save: a second Space on "Format text" would save the file.
    const auto setEnabled = [this](QWidget* control, bool enabled) {
        if (!enabled && focusWidget() == control)
            textBox_->setFocus();
        control->setEnabled(enabled);
    };
    setEnabled(cmdSave_, state_.saveEnabled);
    setEnabled(cmdSaveAs_, state_.saveEnabled);
    mnuSave_->setEnabled(state_.saveEnabled);
    mnuSaveAs_->setEnabled(state_.saveEnabled);
    setEnabled(cmdUnix2dos_, state_.formatTextEnabled);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize)
        layOutForClientSize();
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // A window manager frames the window and maximizes it itself, perhaps a moment
        // after it is shown; a size set here then would restore it.
        const QRect room = screen()->availableGeometry();
        const bool framed = frameGeometry().size() != geometry().size();
        // The window's own size, not the widget's: that would end the maximized state.
        if (isMaximized() && !framed && frameGeometry().width() < room.width()
            && frameGeometry().height() < room.height()) {
            restoreByHandTo_ = normalGeometry();
            windowHandle()->setGeometry(room);
        }
    }
    // A control's text needs another size (a new font or style): its parent hears of it.
    if ((watched == client_ || watched == frame1_) && event->type() == QEvent::LayoutRequest)
        fitControlsToTheirText();
    return QMainWindow::eventFilter(watched, event);
}

// The design's places and sizes are the least that each control gets. Where another
// font, scale or language needs more room for a text, the control grows and what sits
// right of or below it moves; Frame1 and the window's minimum grow with them. (The
// toolbar's buttons hold pictures of a fixed size and no text.)
void Form1::fitControlsToTheirText()
{
    using namespace sizing;
    const GrownPlaces inFrame = grownPlaces({{pixels(kUnix2dosDesign), cmdUnix2dos_->sizeHint()},
                                             {pixels(kProsesDesign), cmdProses_->sizeHint()},
                                             {pixels(kLabel2Design), noticeRoom(label2_->font())}});
    cmdUnix2dos_->setGeometry(inFrame.places[0]);
    cmdProses_->setGeometry(inFrame.places[1]);
    label2_->setGeometry(inFrame.places[2]);

    // On the client, the text box and the frame where the sizing rule puts them in
    // the smallest window; the text box itself never needs more.
    const WindowLayout smallest = layoutForWindow(kMinimumWidth, kMinimumHeight, kTextBoxDesign.left);
    const QRect textBox =
        pixels({kTextBoxDesign.left, kTextBoxDesign.top, smallest.textBoxWidth, smallest.textBoxHeight});
    const QRect frame = pixels({kFrame1Design.left, frameTopFor(kTextBoxDesign.top, smallest.textBoxHeight),
                                kFrame1Design.width, kFrame1Design.height});
    const GrownPlaces onClient = grownPlaces({{pixels(kLabel1Design), label1_->sizeHint()},
                                              {textBox, textBox.size()},
                                              {frame, frame.size() + inFrame.growth}});
    label1_->setGeometry(onClient.places[0]);
    textBox_->move(onClient.places[1].topLeft());
    frame1_->setGeometry(onClient.places[2]);
    growth_ = onClient.growth;
    client_->setMinimumSize(QSize(pixelsFromTwips(kMinimumWidth - kOuterWidthReserve),
                                  pixelsFromTwips(kMinimumHeight - kOuterHeightReserve))
                            + growth_);
    layOutForClientSize();
}

void Form1::layOutForClientSize()
{
    // A minimized window reports sizes far below the minimum: keep the layout it had.
    if (isMinimized())
        return;
    using namespace sizing;
    const sizing::WindowLayout layout =
        layoutForWindow(twipsFromPixels(client_->width()) + kOuterWidthReserve,
                        // the room that grown controls take above and below is not the text box's
                        twipsFromPixels(client_->height() - growth_.height()) + kOuterHeightReserve,
                        twipsFromPixels(textBox_->x()));
    textBox_->resize(pixelsFromTwips(layout.textBoxWidth), pixelsFromTwips(layout.textBoxHeight));
    const float frameTop = frameTopFor(twipsFromPixels(textBox_->y()), twipsFromPixels(textBox_->height()));
    frame1_->move(frame1_->x(), pixelsFromTwips(frameTop));
}

void Form1::showDocumentFacts()
{
    const LineEnds lineEnds = textBox_->lineEnds();
    state_.lineEndsChanged(lineEnds == LineEnds::Lf);
    applyState();
    label2_->setText(lineEndsHint(lineEnds));
    lineEndsLabel_->setText(tr("Line ends: %1").arg(lineEndsName(lineEnds)));
    encodingLabel_->setText(encodingName(files_.encoding()));
    const qsizetype lines = textBox_->lineCount();
    linesLabel_->setText(countedText(lines, Counted::Line));
}

// Only overwriting is shown, as editors do; either switch is spoken, since typing
// then does something else than before.
void Form1::showOvertype(bool overtype)
{
    //: The status bar's sign that typing overwrites: keep it as short as editors write it.
    overtypeLabel_->setText(overtype ? tr("OVR") : QString());
    announce(*overtypeLabel_, overtype ? tr("Overwrite: typing replaces the character after the caret")
                                       : tr("Insert: typing inserts at the caret"));
}

void Form1::showTransformReport(const QString& report)
{
    if (reportLabel_->text() != report)
        reportLabel_->setText(report);
    if (report.isEmpty())
        return;
    // Announced with the line the caret is on now, since the text it was on was replaced.
    const long caret = textBox_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line =
        textBox_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    announce(*reportLabel_, tr("%1. The caret is on line %2.").arg(report, countText(line + 1)));
}

} // namespace kbc
