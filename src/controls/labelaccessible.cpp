#include "controls/labelaccessible.h"

#include "controls/kvlabellink.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class TLabelAccessible final : public QAccessibleWidget
{
public:
    explicit TLabelAccessible(TkvCustomLabel *label)
        : QAccessibleWidget(label, IsLink(label) ? QAccessible::Link : QAccessible::StaticText)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return SpokenCaption(static_cast<TkvCustomLabel *>(widget())->Caption());
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsLink(widget()))
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name != pressAction() || !IsLink(widget())) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // The link's own key does what its click does.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &press);
    }

private:
    static bool IsLink(QObject *object) { return qobject_cast<TkvLabelLink *>(object) != nullptr; }
};

QAccessibleInterface *LabelAccessibleFactory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<TkvCustomLabel *>(object))
        return new TLabelAccessible(label);
    return nullptr;
}

} // namespace

void InstallLabelAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(LabelAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString SpokenCaption(const QString &caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&')
            spoken += caption[i];
        else if (i + 1 < caption.size())
            spoken += caption[++i];
    }
    return spoken;
}
