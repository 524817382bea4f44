#pragma once

#include "files/document_host.h"
#include "files/file_commands.h"
#include "window/document_state.h"
#include "window/file_menu.h"

#include <QMainWindow>
#include <QRect>
#include <QSize>

#include <optional>

class QAction;
class QLabel;
class QPushButton;

namespace kbc {

class Desktop;
class CamtImport;
class FileWatch;
class StatementCheckView;
class StatementEditor;

// The main window. It lays out the controls, passes every command to the file
// commands, the dispatcher or a transform, and copies the document state to the
// controls; the rules themselves live outside it.
class Form1 : public QMainWindow, private DocumentHost, private FileMenuCommands {
    Q_OBJECT

public:
    explicit Form1(Desktop& desktop, QWidget* parent = nullptr);
    ~Form1() override;

    const DocumentState& documentState() const { return state_; }

    // The File menu's Click handler: every document command goes through here.
    void MnuFile_Click(qint16 index);
    // Shows the window maximized at start. Restored, it has the design's client area,
    // held to the minimum.
    void showMaximizedAtStart();

    // A file named on the command line: opened as File > Open opens the file chosen
    // in its dialog.
    void openFromCommandLine(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // DocumentHost
    QByteArrayView text() const override;
    void replaceText(const QByteArray& utf8) override;
    QString caption() const override;
    void setCaption(const QString& caption) override;
    bool isChanged() const override;
    void openCompleted(TextEncoding encoding, LineEnds lineEnds) override;
    void importCompleted() override;
    void saveCompleted() override;

    // FileMenuCommands
    void newDocument() override;
    void open() override;
    void save() override;
    void saveAs() override;
    void exit() override;

    void createControls();
    void createMenus();
    void createStatusBar();
    QPushButton* createToolbarButton(const char* name, const QString& icon, const QString& command, int leftTwips);
    void dispatchOnClick(QPushButton* button, FileMenuEntry entry);
    void setFocusOrder();

    void CMDunix2dos_Click();
    void cmdProses_Click();
    void showAbout();
    void openDroppedUrl(const QUrl& url);

    void applyState();
    void fitControlsToTheirText();
    void layOutForClientSize();
    void showDocumentFacts();
    void showTransformReport(const QString& report);
    void showOvertype(bool overtype);

    Desktop& desktop_;
    FileCommands files_;
    DocumentState state_;

    QWidget* client_ = nullptr;
    StatementEditor* textBox_ = nullptr;
    QWidget* frame1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QSize growth_{0, 0}; // how much more room the controls' texts take than the design gives
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdSaveAs_ = nullptr;
    QPushButton* cmdUnix2dos_ = nullptr;
    QPushButton* cmdProses_ = nullptr;
    QAction* mnuSave_ = nullptr;
    QAction* mnuSaveAs_ = nullptr;
    QLabel* lineEndsLabel_ = nullptr;
    QLabel* encodingLabel_ = nullptr;
    QLabel* linesLabel_ = nullptr;
    QLabel* overtypeLabel_ = nullptr;
    QLabel* reportLabel_ = nullptr;
    StatementCheckView* check_ = nullptr;
    CamtImport* camtImport_ = nullptr;
    FileWatch* fileWatch_ = nullptr;
    std::optional<QString> droppedFile_; // dropped, to be opened once the drop is over
    // Where no window manager maximized the window: the place it is restored to.
    std::optional<QRect> restoreByHandTo_;
};

} // namespace kbc
