#include "app/program.h"

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/storageclaim.h"
#include "calendar/store/diary.h"
#include "frame/windows/command.h"
#include "frame/settings/commandline.h"
#include "frame/settings/contexte.h"
#include "frame/windows/frameunit.h"
#include "frame/windows/messages.h"
#include "platform/os/desktopidentity.h"
#include "platform/os/terminationsignals.h"

#include <QDateTime>

#include <cstdio>

int RunDiarix(int &argc, char **argv)
{
    const QDateTime started = QDateTime::currentDateTime();
    // Before the application object: the help, the version and a refusal
    // need no display, and leave every file alone.
    const TCommandLine line = ParseCommandLine(argc, argv);
    if (line.Action == TCommandLine::TAction::Refuse) {
        std::fputs(line.Text.toLocal8Bit().constData(), stderr);
        return CommandLineErrorStatus;
    }
    if (line.Action != TCommandLine::TAction::Run) {
        std::fputs(line.Text.toLocal8Bit().constData(), stdout);
        return 0;
    }

    TDiarixApplication app(argc, argv);
    // The program ends when its main window closes, not when its last
    // visible window does: a dialog opened from the tray while the window
    // hides there must not end it.
    app.setQuitOnLastWindowClosed(false);
    // Destroyed in reverse order: the window (and with it the diary)
    // goes before the frame's string table, settings store and language
    // manager, as every window may still write settings while it closes.
    TFrameUnit frame;
    if (!line.StorageFolder.isEmpty())
        GlobalContexte->UseDocumentPathForThisRun(line.StorageFolder);
    // One running copy per storage folder, or two would overwrite each
    // other's months.
    auto diary = std::make_unique<TDiary>(LocalServerChannel);
    const TStorageGuard::TClaim claim = diary->Claim(GlobalContexte->GetDocumentPath(), started, line.Day);
    if (claim == TStorageGuard::TClaim::ToldRunningCopy)
        return 0;
    if (claim == TStorageGuard::TClaim::HeldElsewhere || claim == TStorageGuard::TClaim::NoLock) {
        Messages::Show(Messages::TKind::Error, diary->HeldMessage(), nullptr, DesktopIdentity::DisplayName());
        return 1;
    }
    TTerminationSignals termination;
    TfrmMainDiarix window(std::move(diary));
    bool closed = false;
    QObject::connect(&window, &TfrmMainDiarix::Closed, &app, [&closed] {
        closed = true;
        QCoreApplication::quit();
    });
    const auto closeForTermination = AsCommand([&window] { window.CloseForTermination(); });
    QObject::connect(&termination, &TTerminationSignals::Requested, &window, closeForTermination);
    QObject::connect(&app, &TDiarixApplication::UnexpectedError, &window, closeForTermination, Qt::QueuedConnection);
    window.show();
    if (line.Day.isValid())
        RunCommand([&] { window.ShowDate(line.Day); });
    // A signal that came while a message box of the start waited for an
    // answer closed the window before the event loop ran, when quit() does
    // nothing: the loop would then run on for good without a window.
    if (closed)
        return 0;
    return app.exec();
}
