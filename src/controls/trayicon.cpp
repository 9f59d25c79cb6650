#include "controls/trayicon.h"

#include "controls/artwork.h"

#include <QCursor>

TTrayIcon::TTrayIcon(QObject *parent)
    : QObject(parent)
    , m_trayIcon(new QSystemTrayIcon(ProgramIcon(), this))
{
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::SetActive(bool on)
{
    if (on == m_active)
        return;
    if (on) {
        m_active = AddIcon();
    } else {
        DeleteIcon();
        m_active = false;
    }
}

void TTrayIcon::SetIcon(const QIcon &icon)
{
    m_trayIcon->setIcon(icon);
}

void TTrayIcon::SetToolTip(const QString &text)
{
    m_toolTip = text.left(MaxToolTipLength);
    m_trayIcon->setToolTip(m_toolTip);
}

void TTrayIcon::SetPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
    m_trayIcon->setContextMenu(menu);
}

bool TTrayIcon::AddIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_trayIcon->show();
    return m_trayIcon->isVisible();
}

void TTrayIcon::DeleteIcon()
{
    m_trayIcon->hide();
}

void TTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit OnClick();
        break;
    case QSystemTrayIcon::DoubleClick:
        emit OnDblClick();
        break;
    case QSystemTrayIcon::Context:
        // The desktop shows PopupMenu by itself; the notification follows.
        emit OnRightClick(Qt::RightButton, Qt::NoModifier, QCursor::pos());
        break;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}
