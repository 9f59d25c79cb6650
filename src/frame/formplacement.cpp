#include "frame/formplacement.h"

#include "frame/contexte.h"

#include <QWidget>

namespace {

QString SectionOf(QWidget *form, const QString &section)
{
    return GlobalContexte->GetFormSection(QString::fromLatin1(form->metaObject()->className()), QString(), section);
}

} // namespace

void RestoreFormPlacement(QWidget *form, const QString &section)
{
    if (!form || !GlobalContexte || form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QString name = SectionOf(form, section);
    form->move(GlobalContexte->ReadInteger(name, QStringLiteral("Left"), form->x()),
               GlobalContexte->ReadInteger(name, QStringLiteral("Top"), form->y()));
    if (form->minimumSize() != form->maximumSize())
        form->resize(GlobalContexte->ReadInteger(name, QStringLiteral("Width"), form->width()),
                     GlobalContexte->ReadInteger(name, QStringLiteral("Height"), form->height()));
}

void SaveFormPlacement(QWidget *form, const QString &section)
{
    if (!form || !GlobalContexte || form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QString name = SectionOf(form, section);
    GlobalContexte->WriteInteger(name, QStringLiteral("Left"), form->x());
    GlobalContexte->WriteInteger(name, QStringLiteral("Top"), form->y());
    GlobalContexte->WriteInteger(name, QStringLiteral("Height"), form->height());
    GlobalContexte->WriteInteger(name, QStringLiteral("Width"), form->width());
}
