#include "frame/windows/formplacement.h"

#include "frame/settings/contexte.h"
#include "frame/windows/kvform.h"

#include <QGuiApplication>
#include <QLayout>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// A window's placement in its section of the settings.
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");

bool HasNormalState(const QWidget *form)
{
    return form && GlobalContexte &&
           !(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The screen whose free area is nearest to the rectangle (sharing the most
// of it, or, off every screen, closest to its centre).
const QScreen *NearestScreen(const QRect &rect)
{
    const QScreen *nearest = nullptr;
    qint64 bestOverlap = -1;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect shared = area.intersected(rect);
        const qint64 overlap = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
        const QPoint centre = rect.center();
        const qint64 dx = std::max({qint64(area.left()) - centre.x(), qint64(0), qint64(centre.x()) - area.right()});
        const qint64 dy = std::max({qint64(area.top()) - centre.y(), qint64(0), qint64(centre.y()) - area.bottom()});
        const qint64 distance = dx * dx + dy * dy;
        if (overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
            nearest = screen;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return nearest;
}

// A position stored for a screen that is gone (or a value gone wrong) would
// leave the window out of reach, and be stored again at close: a window
// that is not whole on the screens comes back whole on the nearest one. A
// window across two screens stays where the user put it.
void KeepOnScreen(QWidget *form)
{
    const QRect wanted(form->pos(), form->size());
    QRegion screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens += screen->availableGeometry();
    if (screens.isEmpty() || (QRegion(wanted) - screens).isEmpty())
        return;
    const QRect area = NearestScreen(wanted)->availableGeometry();
    const QSize size = wanted.size().boundedTo(area.size());
    if (size != form->size() && IsFormSizeable(form))
        form->resize(size);
    form->move(std::clamp(wanted.x(), area.left(), area.right() + 1 - size.width()),
               std::clamp(wanted.y(), area.top(), area.bottom() + 1 - size.height()));
}

} // namespace

QString GetFormSection(const QWidget *form, const QString &section)
{
    if (!form || !GlobalContexte)
        return section;
    const auto *kvForm = qobject_cast<const TkvForm *>(form);
    return GlobalContexte->GetFormSection(QString::fromLatin1(form->metaObject()->className()),
                                          kvForm ? kvForm->SettingsName : QString(), section);
}

bool IsFormSizeable(const QWidget *form)
{
    const QLayout *layout = form->layout();
    return form->minimumSize() != form->maximumSize() && !(layout && layout->sizeConstraint() == QLayout::SetFixedSize);
}

bool HasStoredSize(const QWidget *form, const QString &section)
{
    constexpr int NotStored = std::numeric_limits<int>::min();
    return form && GlobalContexte &&
           GlobalContexte->ReadInteger(GetFormSection(form, section), WidthKey, NotStored) != NotStored;
}

void RestoreFormPlacement(QWidget *form, const QString &section)
{
    if (!HasNormalState(form))
        return;
    const QString name = GetFormSection(form, section);
    // Without a stored position the window system places the window (a
    // dialog over its parent); moving it to where it is would pin it to the
    // top-left corner of the screen.
    constexpr int NotStored = std::numeric_limits<int>::min();
    const int left = GlobalContexte->ReadInteger(name, LeftKey, NotStored);
    const int top = GlobalContexte->ReadInteger(name, TopKey, NotStored);
    if (left != NotStored || top != NotStored)
        form->move(left == NotStored ? form->x() : left, top == NotStored ? form->y() : top);
    if (IsFormSizeable(form))
        form->resize(GlobalContexte->ReadInteger(name, WidthKey, form->width()),
                     GlobalContexte->ReadInteger(name, HeightKey, form->height()));
    if (left != NotStored || top != NotStored)
        KeepOnScreen(form);
}

void SaveFormPlacement(const QWidget *form, const QString &section)
{
    if (!HasNormalState(form))
        return;
    const QString name = GetFormSection(form, section);
    // The position of the client area, as a window not yet shown takes it:
    // the frame's position would move the window by its title bar at every
    // start.
    GlobalContexte->WriteInteger(name, LeftKey, form->geometry().x());
    GlobalContexte->WriteInteger(name, TopKey, form->geometry().y());
    GlobalContexte->WriteInteger(name, HeightKey, form->height());
    GlobalContexte->WriteInteger(name, WidthKey, form->width());
}
