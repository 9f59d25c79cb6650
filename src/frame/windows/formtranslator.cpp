#include "frame/windows/formtranslator.h"

#include "controls/kvlabel.h"
#include "controls/kvpanelpicture.h"
#include "frame/windows/kvform.h"
#include "frame/language/stringlist.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// A tab page's caption is the title of its tab; pages sit in the tab
// widget's stack.
QTabWidget *TabWidgetOf(QWidget *page)
{
    QWidget *stack = page->parentWidget();
    auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// The caption of an object, or nothing when its kind has none.
std::optional<QString> CaptionOf(QObject *object)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(object))
        return action->text();
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto *label = qobject_cast<TkvCustomLabel *>(object))
        return label->Caption();
    if (auto *panel = qobject_cast<TkvPanelPicture *>(object))
        return panel->Caption();
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(object))
        return group->title();
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        if (QTabWidget *tabs = TabWidgetOf(widget))
            return tabs->tabText(tabs->indexOf(widget));
    }
    return std::nullopt;
}

void SetCaption(QObject *object, const QString &caption)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(caption);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(object)) {
        // A text from a language file is shown as written, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
    } else if (auto *label = qobject_cast<TkvCustomLabel *>(object))
        label->SetCaption(caption);
    else if (auto *panel = qobject_cast<TkvPanelPicture *>(object))
        panel->SetCaption(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(caption);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(caption);
    else if (auto *widget = qobject_cast<QWidget *>(object)) {
        if (QTabWidget *tabs = TabWidgetOf(widget))
            tabs->setTabText(tabs->indexOf(widget), caption);
    }
}

// A menu item's tool tip falls back to its text, so its hint is the status
// tip, which stays empty unless set.
QString HintOf(QObject *object)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        return menu->menuAction()->statusTip();
    if (auto *action = qobject_cast<QAction *>(object))
        return action->statusTip();
    if (auto *widget = qobject_cast<QWidget *>(object))
        return widget->toolTip();
    return {};
}

void SetHint(QObject *object, const QString &hint)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        menu->menuAction()->setStatusTip(hint);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setStatusTip(hint);
    else if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setToolTip(hint);
}

// The named objects of a window in creation order; Qt's own helpers
// ("qt_" names) are not the window's.
QList<QObject *> NamedComponents(QWidget *form)
{
    QList<QObject *> named;
    const QList<QObject *> all = form->findChildren<QObject *>(QString(), Qt::FindChildrenRecursively);
    for (QObject *object : all) {
        const QString name = object->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_")))
            named.append(object);
    }
    return named;
}

const char *const TitleStringProperty = "diarixTitleString";

QString PrefixOf(QWidget *form)
{
    return TkvLanguage::GetFormPrefix(QString::fromLatin1(form->metaObject()->className()));
}

} // namespace

TOpenForms &TOpenForms::Instance()
{
    static TOpenForms forms;
    return forms;
}

QList<QWidget *> TOpenForms::Forms() const
{
    QList<QWidget *> forms;
    for (const TOpenForm &open : m_forms) {
        if (open.Form)
            forms.append(open.Form);
    }
    return forms;
}

const QHash<QString, TComponentTexts> &TOpenForms::EnglishTexts(QWidget *form, const QList<QObject *> &components)
{
    auto open = std::find_if(m_forms.begin(), m_forms.end(), [form](const TOpenForm &known) { return known.Form == form; });
    if (open == m_forms.end())
        open = m_forms.insert(m_forms.end(), TOpenForm{form, {}});
    for (QObject *object : components) {
        const QString name = object->objectName();
        if (!open->English.contains(name))
            open->English.insert(name, {name, CaptionOf(object).value_or(QString()), HintOf(object)});
    }
    return open->English;
}

QList<TFormTexts> TOpenForms::OpenFormTexts() const
{
    QList<TFormTexts> texts;
    for (QWidget *form : Forms())
        texts.append(FormTexts(form));
    return texts;
}

void TOpenForms::ApplyToOpenForms(const TkvLanguage &language)
{
    for (QWidget *form : Forms())
        ApplyToForm(form, language);
}

void RegisterOpenForm(QWidget *form)
{
    TOpenForms &forms = TOpenForms::Instance();
    forms.m_forms.removeIf([](const TOpenForms::TOpenForm &known) { return known.Form.isNull(); });
    if (!forms.Forms().contains(form))
        forms.m_forms.append(TOpenForms::TOpenForm{form, {}});
    if (GlobalLanguage && !GlobalLanguage->FormTranslator())
        GlobalLanguage->SetFormTranslator(&forms);
}

TFormTexts FormTexts(QWidget *form)
{
    TFormTexts texts;
    texts.Prefix = PrefixOf(form);
    for (QObject *object : NamedComponents(form))
        texts.Components.append({object->objectName(), CaptionOf(object).value_or(QString()), HintOf(object)});
    return texts;
}

void ApplyToForm(QWidget *form, const TkvLanguage &language)
{
    const QString prefix = PrefixOf(form);
    const QList<QObject *> components = NamedComponents(form);
    const QHash<QString, TComponentTexts> english = TOpenForms::Instance().EnglishTexts(form, components);
    for (QObject *object : components) {
        const QString name = object->objectName();
        const bool setByProgram = name.startsWith(u'_');
        const TComponentTexts own = english.value(name);
        // What shows already is left alone: a label keeps its text format.
        if (const auto current = CaptionOf(object)) {
            const QString caption = language.Translation(CaptionKey(prefix, name));
            const QString wanted = caption.isEmpty() ? own.Caption : caption;
            if ((!caption.isEmpty() || !setByProgram) && wanted != *current)
                SetCaption(object, wanted);
        }
        const QString hint = language.Translation(HintKey(prefix, name));
        const QString wantedHint = hint.isEmpty() ? own.Hint : hint;
        if ((!hint.isEmpty() || !setByProgram) && wantedHint != HintOf(object))
            SetHint(object, wantedHint);
    }
    if (const QVariant title = form->property(TitleStringProperty); title.isValid())
        form->setWindowTitle(GlobalString(title.toInt()));
    if (auto *kvForm = qobject_cast<TkvForm *>(form); kvForm && kvForm->OnLanguageApplied)
        kvForm->OnLanguageApplied(kvForm);
}

void SetTitleString(QWidget *form, int stringIndex)
{
    form->setProperty(TitleStringProperty, stringIndex);
    form->setWindowTitle(GlobalString(stringIndex));
}

void ApplyToForm(QWidget *form)
{
    if (GlobalLanguage)
        ApplyToForm(form, *GlobalLanguage);
}
