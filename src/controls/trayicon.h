#pragma once

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

// One icon with a tooltip in the desktop's notification area, its mouse
// actions turned into notifications and a popup menu. Where the desktop
// has no notification area, activating it fails: Active stays false, and
// the caller keeps its window on screen instead. When the area's host
// restarts, Qt shows the icon there again by itself.
class TTrayIcon : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxToolTipLength = 62;

    explicit TTrayIcon(QObject *parent = nullptr);
    ~TTrayIcon() override;

    // Whether the icon is shown.
    bool Active() const { return m_active; }
    void SetActive(bool on);
    QIcon Icon() const { return m_trayIcon->icon(); }
    void SetIcon(const QIcon &icon);
    // Each window carries its own taskbar entry on this desktop, so there is
    // no application window to show or hide: the value is only kept.
    bool ShowApp() const { return m_showApp; }
    void SetShowApp(bool on) { m_showApp = on; }
    // Kept to its first MaxToolTipLength characters.
    QString ToolTip() const { return m_toolTip; }
    void SetToolTip(const QString &text);
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu);

signals:
    void OnClick();
    void OnDblClick();
    void OnRightClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);

private:
    bool AddIcon();
    void DeleteIcon();
    void Activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon *m_trayIcon;
    bool m_active = false;
    bool m_showApp = false;
    QString m_toolTip;
    QPointer<QMenu> m_popupMenu;
};
