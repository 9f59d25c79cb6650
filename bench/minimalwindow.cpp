// The yardstick of the start-up measurement: the smallest Qt Widgets
// program that opens a window, built with the same compiler and options.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(687, 430);
    window.show();
    return app.exec();
}
