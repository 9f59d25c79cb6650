#pragma once

#include "frame/windows/kvform.h"

class QAction;
class QMenu;

// Base of the program's main window: it restores and stores its placement
// and the chosen language, and owns the popup menu (About, Online Help, the
// language menu, Close) to which the main window appends its own items.
class TFrmBaseMain : public TkvForm
{
    Q_OBJECT

public:
    explicit TFrmBaseMain(QWidget *parent = nullptr);

    QMenu *PopupMenu() const { return m_popupMenu; }
    QMenu *LanguageMenu() const { return m_languageList; }

    // Runs FormCreate once; showing the window does it too.
    void EnsureFormCreated();

protected:
    // Placement and language. A descendant registers its numbered strings,
    // then calls this, then reads its own settings.
    virtual void FormCreate();
    // Stores the language and the placement; a descendant that stores more
    // calls this too.
    virtual void FormClose();
    // A language item of the menu was chosen.
    virtual void LanguageItemClick(QAction *sender);
    // The menu is about to open: Online Help shows only with an address,
    // and the current language is ticked.
    virtual void PopupMenuPopup();
    // The desktop session ends: the window closes through its close
    // handling.
    virtual void EndSession();
    bool FormCreated() const { return m_created; }
    // Shows an error once the event loop runs, through its error handler:
    // for problems met while the window is being built or created.
    void ShowWhenRunning(const QString &message);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildLanguageItems();
    void DeleteLanguageItems();
    void cmAboutClick();
    void cmOnlineHelpClick();
    void cmNewLanguageClick();
    void cmEditLanguageClick();

    QMenu *m_popupMenu;
    QAction *m_onlineHelp;
    QMenu *m_languageList;
    bool m_created = false;
};
