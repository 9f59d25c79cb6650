#include "app/program.h"

#include "app/application.h"
#include "app/mainwindow.h"
#include "frame/frameunit.h"
#include "platform/terminationsignals.h"

int RunDiarix(int &argc, char **argv)
{
    TDiarixApplication app(argc, argv);
    // The program ends when its main window closes, not when its last
    // visible window does: a dialog opened from the tray while the window
    // hides there must not end it.
    app.setQuitOnLastWindowClosed(false);
    // Destroyed in reverse order: the window (and with it the month store)
    // goes before the frame's string table, settings store and language
    // manager, as every window may still write settings while it closes.
    TFrameUnit frame;
    TTerminationSignals termination;
    TfrmMainDiarix window;
    QObject::connect(&window, &TfrmMainDiarix::Closed, &app, &QCoreApplication::quit);
    QObject::connect(&termination, &TTerminationSignals::Requested, &window, &TfrmMainDiarix::CloseForTermination);
    window.show();
    return app.exec();
}
