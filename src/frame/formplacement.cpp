#include "frame/formplacement.h"

#include "frame/contexte.h"
#include "frame/kvform.h"

#include <QLayout>
#include <QWidget>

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
