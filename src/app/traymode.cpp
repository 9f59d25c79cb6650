#include "app/traymode.h"

#include "app/windowparts.h"
#include "controls/trayicon.h"
#include "frame/windows/command.h"
#include "platform/desktop/taskbarentry.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {

// How long a tray that is not there at start is looked for: long enough
// for a desktop panel that starts after the program.
constexpr int TrayRetries = 30;
constexpr int TrayRetryMs = 2000;

} // namespace

TTrayMode::TTrayMode(QWidget &window, QMenu *menu)
    : QObject(&window)
    , m_window(window)
    , m_icon(Named(new TTrayIcon(&window), "TrayIcon"))
    , m_showWindow(Named(new QAction(QStringLiteral("&Show Diarix"), menu), "cmShowMainForm"))
    , m_retry(new QTimer(this))
{
    m_icon->SetToolTip(QStringLiteral("Diarix"));
    m_icon->SetPopupMenu(menu);
    m_icon->SetShowApp(false);
    m_showWindow->setVisible(false);
    menu->insertAction(menu->findChild<QAction *>(QStringLiteral("cmClose")), m_showWindow);
    m_retry->setInterval(TrayRetryMs);

    connect(m_showWindow, &QAction::triggered, this, AsCommand([this] { ShowWindow(); }));
    connect(m_icon, &TTrayIcon::OnDblClick, this, AsCommand([this] { ShowWindow(); }));
    // Many Linux trays report a single activation and never a double click.
    connect(m_icon, &TTrayIcon::OnClick, this, AsCommand([this] {
                if (m_hiddenToTray)
                    ShowWindow();
            }));
    connect(m_retry, &QTimer::timeout, this, AsCommand([this] { Retry(); }));
}

void TTrayMode::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    Apply();
}

void TTrayMode::Apply()
{
    m_icon->SetActive(m_enabled);
    const bool inTray = m_icon->Active();
    // Only the window hidden in the tray leaves the taskbar: a shown window
    // has its entry and its place in the window switcher, and window
    // managers give the keyboard to it.
    SetTaskbarEntryShown(&m_window, !m_hiddenToTray);
    m_showWindow->setVisible(inTray);
    if (m_enabled && !inTray && !m_retry->isActive()) {
        m_retriesLeft = TrayRetries;
        m_retry->start();
    } else if (!m_enabled) {
        m_retry->stop();
    }
    if (!inTray && m_hiddenToTray)
        ShowWindow();
}

void TTrayMode::Retry()
{
    m_icon->SetActive(true);
    if (m_icon->Active()) {
        m_retry->stop();
        Apply();
    } else if (--m_retriesLeft <= 0) {
        m_retry->stop();
    }
}

void TTrayMode::WindowMinimized()
{
    // Hidden once the window system has finished minimising it.
    QTimer::singleShot(0, this, AsCommand([this] { HideWindow(); }));
}

void TTrayMode::HideWindow()
{
    if (!m_enabled || !m_window.isMinimized())
        return;
    // A tray that appeared since the last try takes the icon now.
    m_icon->SetActive(true);
    if (!m_icon->Active())
        return;
    m_hiddenToTray = true;
    m_window.hide();
    // The window manager clears the states of a window it lets go of, and
    // may do so only after the hiding is done: the state is set once it has,
    // and once more for a busy one.
    for (const int delay : {300, 2000}) {
        QTimer::singleShot(delay, this, [this] {
            if (m_hiddenToTray && !m_window.isVisible())
                SetTaskbarEntryShown(&m_window, false);
        });
    }
}

void TTrayMode::ShowWindow()
{
    m_hiddenToTray = false;
    SetTaskbarEntryShown(&m_window, true);
    m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
    QCoreApplication::processEvents();
    Apply();
}

void TTrayMode::MenuAboutToShow()
{
    m_showWindow->setVisible(m_enabled && m_icon->Active() && !m_window.isVisible());
}
