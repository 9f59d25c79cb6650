#include "app/program.h"

#include "app/application.h"
#include "app/mainwindow.h"
#include "frame/frameunit.h"
#include "platform/terminationsignals.h"

int RunDiarix(int &argc, char **argv)
{
    TDiarixApplication app(argc, argv);
    // Destroyed in reverse order: the window (and with it the month store)
    // goes before the frame's string table, settings store and language
    // manager, as every window may still write settings while it closes.
    TFrameUnit frame;
    TTerminationSignals termination;
    TfrmMainDiarix window;
    QObject::connect(&termination, &TTerminationSignals::Requested, &window, [&window] {
        window.CloseForTermination();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
