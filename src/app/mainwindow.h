#pragma once

#include "frame/basemainform.h"

class TkvCalendar;
class TMonthIniFile;

// The program's main window. For now it shows the calendar grid over the
// month of today, with the base main window's popup menu (about box,
// languages, close), and writes what is pending when it closes; the day view
// comes to it later.
class TfrmMainDiarix final : public TFrmBaseMain
{
    Q_OBJECT

public:
    explicit TfrmMainDiarix(QWidget *parent = nullptr);
    ~TfrmMainDiarix() override;

    TkvCalendar *Calendar() const { return m_calendar; }
    TMonthIniFile *Store() const;

    // Closes the window on a request from the system to end the program:
    // a failure to write the pending data is shown, but the window closes.
    void CloseForTermination();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void OpenStore();
    // Writes the pending month data; on failure shows the error and returns
    // whether the window may close anyway.
    bool SavePendingData();

    TkvCalendar *m_calendar = nullptr; // owned as a child widget
    bool m_terminating = false;
};
