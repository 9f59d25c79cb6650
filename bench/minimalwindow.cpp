// The yardstick of the start-up measurement: the smallest Qt Widgets
// program that opens a window, built with the same compiler and options.
// With the argument "label" the window shows one line of text, which is
// what it takes Qt to load the desktop's fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(687, 430);
    if (app.arguments().contains(QStringLiteral("label")))
        (new QLabel(QStringLiteral("Minimal window"), &window))->move(10, 10);
    window.show();
    return app.exec();
}
