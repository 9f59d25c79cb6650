#pragma once

#include "frame/language/language.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

// The program's windows as the language manager sees them: every window
// registered here, in the order it was opened, until it is destroyed.
class TOpenForms final : public TkvFormTranslator
{
public:
    static TOpenForms &Instance();

    QList<QWidget *> Forms() const;

    QList<TFormTexts> OpenFormTexts() const override;
    void ApplyToOpenForms(const TkvLanguage &language) override;

    // The English texts of a window's named objects, by name: what each
    // showed before the first translation reached it, so that a switch
    // back to English, or to a language file that lacks a line, shows the
    // window's own text again. Objects met for the first time are added
    // with what they show now.
    const QHash<QString, TComponentTexts> &EnglishTexts(QWidget *form, const QList<QObject *> &components);

private:
    struct TOpenForm
    {
        QPointer<QWidget> Form;
        QHash<QString, TComponentTexts> English;
    };

    friend void RegisterOpenForm(QWidget *form);
    QList<TOpenForm> m_forms;
};

// Makes a window reachable by translation and export; the base windows call
// it from their constructors. Also makes GlobalLanguage reach the windows.
void RegisterOpenForm(QWidget *form);

// Caption and hint of every named object of a window, in creation order.
// Captions are the texts of labels, buttons, check boxes, group boxes,
// menus and menu items and the titles of tab pages; hints are tool tips
// (status tips for menu items).
TFormTexts FormTexts(QWidget *form);

// Sets the translated caption and hint of every named object of a window,
// its English text where the language has none (objects named "_..." keep
// what they show, which the program sets), then tells a TkvForm through its
// language-applied notification.
void ApplyToForm(QWidget *form, const TkvLanguage &language);
// The same with GlobalLanguage; does nothing before it exists.
void ApplyToForm(QWidget *form);

// Titles a window with a numbered string, and again whenever a language is
// applied to it, so that an open dialog follows a change of language.
void SetTitleString(QWidget *form, int stringIndex);
