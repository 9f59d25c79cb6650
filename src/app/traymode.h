#pragma once

#include <QObject>

class QAction;
class QMenu;
class QTimer;
class QWidget;
class TTrayIcon;

// The tray mode of a window: its icon in the desktop's notification area,
// with the window's popup menu and that menu's "Show Diarix" item, and the
// window minimised there instead of to the taskbar. Where no tray exists
// yet (a panel that starts after the program), it is looked for again for
// a while, and the window stays where the user can reach it.
class TTrayMode final : public QObject
{
    Q_OBJECT

public:
    // The item goes into menu, before its cmClose.
    TTrayMode(QWidget &window, QMenu *menu);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Shows the window again, at the front, from the tray or from behind
    // other windows.
    void ShowWindow();
    // The window was minimised: it goes to the tray once the window system
    // is done.
    void WindowMinimized();
    // The window's popup menu is about to show.
    void MenuAboutToShow();

private:
    void Apply();
    void Retry();
    void HideWindow();

    QWidget &m_window;
    TTrayIcon *m_icon;
    QAction *m_showWindow;
    QTimer *m_retry;
    int m_retriesLeft = 0;
    bool m_enabled = true;
    bool m_hiddenToTray = false;
};
