#include "frame/windows/basemainform.h"

#include "frame/windows/aboutbox.h"
#include "frame/windows/command.h"
#include "frame/settings/contexte.h"
#include "frame/windows/formplacement.h"
#include "frame/windows/formtranslator.h"
#include "frame/language/framestrings.h"
#include "frame/language/language.h"
#include "frame/windows/messages.h"
#include "frame/language/stringlist.h"
#include "platform/desktop/dialogs.h"
#include "tools/errors.h"
#include "tools/shell.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QSessionManager>
#include <QTimer>

namespace {

// cmNewLanguage, cmEditLanguage and the separator come before the
// languages: the item at position p stands for language p - 3.
constexpr int FirstLanguageItem = 3;

QAction *AddItem(QMenu *menu, const char *name, const char *caption)
{
    QAction *item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

TFrmBaseMain::TFrmBaseMain(QWidget *parent)
    : TkvForm(parent)
{
    setWindowTitle(QStringLiteral("FrmBaseMain"));
    resize(423, 270);

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    connect(AddItem(m_popupMenu, "cmAbout", "&About"), &QAction::triggered, this, AsCommand([this] { cmAboutClick(); }));
    m_onlineHelp = AddItem(m_popupMenu, "cmOnlineHelp", "Online &Help");
    connect(m_onlineHelp, &QAction::triggered, this, AsCommand([this] { cmOnlineHelpClick(); }));
    m_languageList = m_popupMenu->addMenu(QStringLiteral("&Languages"));
    m_languageList->setObjectName(QStringLiteral("cmLanguageList"));
    connect(AddItem(m_languageList, "cmNewLanguage", "Add a &new language"), &QAction::triggered, this,
            AsCommand([this] { cmNewLanguageClick(); }));
    connect(AddItem(m_languageList, "cmEditLanguage", "&Edit the language"), &QAction::triggered, this,
            AsCommand([this] { cmEditLanguageClick(); }));
    m_languageList->addSeparator()->setObjectName(QStringLiteral("_N0"));
    m_popupMenu->addSeparator()->setObjectName(QStringLiteral("_NClose"));
    connect(AddItem(m_popupMenu, "cmClose", "&Close"), &QAction::triggered, this, &QWidget::close);
    connect(m_popupMenu, &QMenu::aboutToShow, this, &TFrmBaseMain::PopupMenuPopup);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popupMenu->popup(mapToGlobal(at)); });

    // The end of the session closes the window through its close handling,
    // so that the language and the placement are stored.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { EndSession(); });
    RegisterOpenForm(this);
}

void TFrmBaseMain::EnsureFormCreated()
{
    if (m_created)
        return;
    m_created = true;
    FormCreate();
}

void TFrmBaseMain::FormCreate()
{
    GlobalLanguage->EnsureLanguagesListed();
    RestoreFormPlacement(this);
    GlobalLanguage->RequestReapply();
    try {
        GlobalLanguage->SetLanguageIndex(GlobalLanguage->StoredLanguageIndex(*GlobalContexte));
    } catch (const EDiarixError &error) {
        // An unreadable language file must not keep the window from reading
        // its settings: the error is shown once the window is up.
        ShowWhenRunning(error.message());
    }
    BuildLanguageItems();
}

void TFrmBaseMain::FormClose()
{
    GlobalLanguage->StoreLanguage(*GlobalContexte);
    SaveFormPlacement(this);
}

void TFrmBaseMain::showEvent(QShowEvent *event)
{
    EnsureFormCreated();
    TkvForm::showEvent(event);
}

void TFrmBaseMain::closeEvent(QCloseEvent *event)
{
    // Before its creation step the window holds neither the user's
    // placement nor the chosen language.
    if (m_created) {
        const TkvContexte::TWriteBatch batch(*GlobalContexte);
        FormClose();
    }
    TkvForm::closeEvent(event);
}

void TFrmBaseMain::BuildLanguageItems()
{
    for (const QString &name : std::as_const(GlobalLanguage->Languages)) {
        QAction *item = m_languageList->addAction(name);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, AsCommand([this, item] { LanguageItemClick(item); }));
    }
}

void TFrmBaseMain::DeleteLanguageItems()
{
    const QList<QAction *> items = m_languageList->actions();
    for (qsizetype i = items.size() - 1; i >= FirstLanguageItem; --i) {
        m_languageList->removeAction(items[i]);
        delete items[i];
    }
}

void TFrmBaseMain::LanguageItemClick(QAction *sender)
{
    const qsizetype position = m_languageList->actions().indexOf(sender);
    if (position >= FirstLanguageItem)
        GlobalLanguage->SetLanguageIndex(static_cast<int>(position - FirstLanguageItem));
}

void TFrmBaseMain::PopupMenuPopup()
{
    m_onlineHelp->setVisible(!GlobalLanguage->GetHelpAddress().isEmpty());
    const QList<QAction *> items = m_languageList->actions();
    if (items.size() <= FirstLanguageItem)
        return;
    for (qsizetype i = FirstLanguageItem; i < items.size(); ++i)
        items[i]->setChecked(false);
    const qsizetype current = GlobalLanguage->LanguageIndex + FirstLanguageItem;
    if (current < items.size())
        items[current]->setChecked(true);
}

void TFrmBaseMain::ShowWhenRunning(const QString &message)
{
    QTimer::singleShot(0, this, [message] { Messages::ShowError(message); });
}

void TFrmBaseMain::EndSession()
{
    close();
}

void TFrmBaseMain::cmAboutClick()
{
    TfrmBaseAboutBox box(this);
    SetTitleString(&box, StrAbout);
    box.cmEdit()->setText(GlobalString(StrEditAboutFile));
    box.exec();
}

void TFrmBaseMain::cmOnlineHelpClick()
{
    const QString address = GlobalLanguage->GetHelpAddress();
    if (!address.isEmpty())
        OpenDocument(address, true);
}

void TFrmBaseMain::cmNewLanguageClick()
{
    const auto name = Dialogs::AskText(this, GlobalString(StrLanguageToAdd), GlobalString(StrNamePrompt), QString());
    if (!name)
        return;
    // The menu follows the folders even when opening the new file fails.
    const auto rebuild = qScopeGuard([this] {
        DeleteLanguageItems();
        BuildLanguageItems();
    });
    GlobalLanguage->AddLanguage(*name);
}

void TFrmBaseMain::cmEditLanguageClick()
{
    GlobalLanguage->EditLanguage();
}
