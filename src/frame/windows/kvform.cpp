#include "frame/windows/kvform.h"

#include <QAccessibleWidget>

namespace {

// A screen reader sees the program's windows as windows, read by their
// title, not as plain panels.
QAccessibleInterface *FormAccessibleFactory(const QString &, QObject *object)
{
    auto *form = qobject_cast<TkvForm *>(object);
    if (!form || !form->isWindow())
        return nullptr;
    return new QAccessibleWidget(form, QAccessible::Window);
}

} // namespace

TkvForm::TkvForm(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(FormAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}
