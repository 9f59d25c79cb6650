#include "app/mainwindow.h"

#include "calendar/grid/kvcalendar.h"
#include "controls/trayicon.h"
#include "frame/windows/command.h"
#include "platform/desktop/taskbarentry.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>

namespace {

// How long a tray that is not there at start is looked for: long enough
// for a desktop panel that starts after the program.
constexpr int TrayRetries = 30;

} // namespace

void TfrmMainDiarix::SetTrayMode(bool enabled)
{
    TrayIcon->SetActive(enabled);
    const bool inTray = TrayIcon->Active();
    // Only the window hidden in the tray leaves the taskbar: a shown window
    // has its entry and its place in the window switcher, and window
    // managers give the keyboard to it.
    SetTaskbarEntryShown(this, !m_hiddenToTray);
    cmShowMainForm->setVisible(inTray);
    if (enabled && !inTray && !m_trayRetry->isActive()) {
        m_trayRetriesLeft = TrayRetries;
        m_trayRetry->start();
    } else if (!enabled) {
        m_trayRetry->stop();
    }
    if (!inTray && m_hiddenToTray)
        cmShowMainFormClick();
}

void TfrmMainDiarix::RetryTrayIcon()
{
    TrayIcon->SetActive(true);
    if (TrayIcon->Active()) {
        m_trayRetry->stop();
        SetTrayMode(TrayIconEnabled);
    } else if (--m_trayRetriesLeft <= 0) {
        m_trayRetry->stop();
    }
}

void TfrmMainDiarix::changeEvent(QEvent *event)
{
    TFrmBaseMain::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        // Hidden once the window system has finished minimising it.
        QTimer::singleShot(0, this, AsCommand([this] { AppMinimize(); }));
}

void TfrmMainDiarix::AppMinimize()
{
    if (!TrayIconEnabled || !isMinimized())
        return;
    // A tray that appeared since the last try takes the icon now.
    TrayIcon->SetActive(true);
    if (!TrayIcon->Active())
        return;
    m_hiddenToTray = true;
    hide();
    // The window manager clears the states of a window it lets go of, and
    // may do so only after the hiding is done: the state is set once it has,
    // and once more for a busy one.
    for (const int delay : {300, 2000}) {
        QTimer::singleShot(delay, this, [this] {
            if (m_hiddenToTray && !isVisible())
                SetTaskbarEntryShown(this, false);
        });
    }
}

void TfrmMainDiarix::cmShowMainFormClick()
{
    m_hiddenToTray = false;
    SetTaskbarEntryShown(this, true);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
    SetTrayMode(TrayIconEnabled);
}

void TfrmMainDiarix::PopupMenuPopup()
{
    TFrmBaseMain::PopupMenuPopup();
    cmShowMainForm->setVisible(TrayIconEnabled && TrayIcon->Active() && !isVisible());
}
