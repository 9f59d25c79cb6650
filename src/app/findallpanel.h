#pragma once

#include "calendar/readers/notesearch.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QShortcut;
class QToolButton;

// The panel below the search bar that lists every day a search finds: a
// line telling how many were found (or how far a running search is), and
// the days, newest first, each with its date and the line that holds the
// text, the match in bold. A click or Enter on a day asks for it to be
// selected; Escape stops a running search.
class TFindAllPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit TFindAllPanel(QWidget *parent = nullptr);

    // A search starts: the list empties and the progress shows.
    void Start();
    // Between two months: the progress moves and the window's events run;
    // false once the user asked to stop.
    bool Progress(int monthsRead, int monthsInAll);
    // The search ended (stopped or not) with these days.
    void Show(const std::vector<TFoundDay> &days);
    // The search ended on an error; the list stays empty.
    void Abandon();

    bool Running() const { return m_running; }
    QListWidget *List() const { return m_list; }
    QLabel *Status() const { return m_status; }

signals:
    void DayChosen(TDateTime date);

private:
    void Finish();

    QLabel *m_status;
    QProgressBar *m_progress;
    QToolButton *m_close;
    QListWidget *m_list;
    QShortcut *m_stop;
    bool m_running = false;
    bool m_stopAsked = false;
};
