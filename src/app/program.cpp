#include "app/program.h"

#include "app/application.h"
#include "app/mainwindow.h"
#include "frame/contexte.h"
#include "platform/terminationsignals.h"

int RunDiarix(int &argc, char **argv)
{
    TDiarixApplication app(argc, argv);
    // Destroyed in reverse order: the window (and with it the month store)
    // goes before the settings store, as every window may still write
    // settings while it closes.
    TkvContexte contexte;
    TTerminationSignals termination;
    TfrmMainDiarix window;
    QObject::connect(&termination, &TTerminationSignals::Requested, &window, [&window] {
        window.CloseForTermination();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
