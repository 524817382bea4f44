#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrelbrookline Converter"));
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.showMaximized();
    return QApplication::exec();
}
