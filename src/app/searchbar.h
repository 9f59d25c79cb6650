#pragma once

#include "app/windowkeys.h"
#include "calendar/readers/notesmatcher.h"

#include <QObject>

#include <vector>

class QCheckBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TDiary;
class TDiarySync;
class TFindAllPanel;
class TkvCalendar;

// The search of the notes: the bar with the text between the two
// directions, "Ignore accents" and "Find all", the list of every day found
// below it (made by the first "Find all"), the button that shows and hides
// the bar, and the keys that work them. A search reads the diary's files
// and moves the grid to the day found.
class TSearchBar final : public QObject
{
    Q_OBJECT

public:
    // The bar goes into barParent, whose layout it joins, the button that
    // shows it into toggleParent. "Find all" first writes the months
    // through sync, so that what was just typed counts.
    TSearchBar(TDiary &diary, TDiarySync &sync, TkvCalendar &calendar, QWidget *barParent, QWidget *toggleParent);

    QWidget *Bar() const { return m_bar; }
    QToolButton *Toggle() const { return m_toggle; }
    bool Shown() const;
    void SetShown(bool shown);
    bool IgnoreAccents() const;
    void SetIgnoreAccents(bool ignore);
    // Ctrl+F opens the bar, F3 and Shift+F3 search forward and backward
    // (opening it while it holds no text), Escape in the bar closes it.
    std::vector<TWindowKey> Keys();
    // The buttons, read by their hints, and the text box by the button's.
    void NameForScreenReaders();

    void Show();
    void Close();
    void SearchTowards(bool forward);
    void FindAll();

private:
    void SearchFromKeys(bool forward);
    void ToggleClicked();
    TAccents Accents() const;
    TFindAllPanel *FindAllPanel();

    TDiary &m_diary;
    TDiarySync &m_sync;
    TkvCalendar &m_calendar;
    QToolButton *m_toggle;
    QWidget *m_bar;
    QToolButton *m_backward;
    QLineEdit *m_text;
    QToolButton *m_forward;
    QCheckBox *m_ignoreAccents;
    QToolButton *m_findAll;
    // Null until the first "Find all".
    TFindAllPanel *m_list = nullptr;
};
