#include "app/application.h"

#include <QMainWindow>

int main(int argc, char *argv[])
{
    TDiarixApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
