#pragma once

#include <QString>

// How the program presents itself to its users and to the desktop. The
// desktop id names the desktop entry, the icon and the AppStream component,
// and is the Wayland app id; the settings and storage folders keep their
// own names (organisation "Olvane", application AppKey).
namespace DesktopIdentity {

inline QString DisplayName()
{
    return QStringLiteral("Diarix");
}

inline QString DesktopId()
{
    return QStringLiteral("org.olvane.diarix");
}

inline QString IconName()
{
    return DesktopId();
}

inline QString Summary()
{
    return QStringLiteral("Desk diary with notes, marks and holidays");
}

// The project's three-part version.
inline QString Version()
{
    return QStringLiteral(DIARIX_VERSION);
}

} // namespace DesktopIdentity
