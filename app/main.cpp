// kestrelbrookline-converter [FILE]: the main window, with FILE opened at start.

#include "i18n/translations.h"
#include "platform/qt_desktop.h"
#include "window/form1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

const char* const kProgram = "kestrelbrookline-converter";

void addArguments(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("kbc::app",
        "Kestrelbrookline Converter: an editor for bank statement files (SWIFT MT940 style\n"
        "tagged lines) with the commands Format text and Add Zeros. It also opens ISO 20022\n"
        "camt.053 / camt.052 statements (XML, or ZIP files of them) as MT940."));
    // Qt's own options, as -platform or -reverse, are whole words, not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("kbc::app", "A statement file to open at start."),
                                 QStringLiteral("[FILE]"));
}

bool print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = QFile::encodeName(text);
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) == std::size_t(bytes.size())
        && std::fflush(stream) == 0;
}

int usageError(const QCommandLineParser& parser, bool parsed)
{
    const QString reason = parsed ? QCoreApplication::translate("kbc::app", "one FILE at most") : parser.errorText();
    print(stderr, QCoreApplication::translate("kbc::app", "%1: %2\nTry '%1 --help' for more information.\n").arg(QLatin1String(kProgram), reason));
    return 2;
}

// Where no display can be had, the toolkit would end the program before a mistake on
// the command line is told.
bool displayNamed(int argc, char* argv[])
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

// --help and --version are answered before the window toolkit starts, so that they
// need no display. Other mistakes are told once it has removed its own options, or
// here when there is no display for it.
std::optional<int> answerWithoutWindow(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    kbc::installTranslations();
    QCommandLineParser parser;
    addArguments(parser);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    // --help-all adds the toolkit's options, which only the toolkit can list.
    const bool display = displayNamed(argc, argv);
    if (parser.isSet(QStringLiteral("help")) || (parser.isSet(QStringLiteral("help-all")) && !display))
        return print(stdout, parser.helpText()) ? 0 : 1;
    const QString version = QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QStringLiteral(KBC_VERSION));
    if (parser.isSet(QStringLiteral("version")))
        return print(stdout, version) ? 0 : 1;
    if ((!parsed || parser.positionalArguments().size() > 1) && !display)
        return usageError(parser, parsed);
    return std::nullopt;
}

// The file to open at start, as an absolute path, as the open dialog gives it.
std::optional<QString> fileToOpen(const QCommandLineParser& parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return std::nullopt;
    return QFileInfo(files.constFirst()).absoluteFilePath();
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answerWithoutWindow(argc, argv))
        return *status;

    QApplication app(argc, argv);
    kbc::installTranslations();
    QApplication::setApplicationName(kbc::applicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrelbrookline.Converter"));
    QCommandLineParser parser;
    addArguments(parser);
    const bool parsed = parser.parse(QApplication::arguments());
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(QApplication::arguments()); // prints the toolkit's options too, and ends
    if (!parsed || parser.positionalArguments().size() > 1)
        return usageError(parser, parsed);

    kbc::QtDesktop desktop(nullptr);
    kbc::Form1 window(desktop);
    desktop.setParentWidget(&window);
    window.showMaximizedAtStart();
    if (const std::optional<QString> file = fileToOpen(parser))
        window.openFromCommandLine(*file);
    return QApplication::exec();
}
