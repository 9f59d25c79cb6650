#pragma once

#include "frame/basemainform.h"

#include <memory>

class TMonthIniFile;

// The program's main window. For now it opens the month of today in the
// storage folder and writes what is pending when it closes, with the base
// main window's popup menu (about box, languages, close); the calendar grid
// and the day view come to it later.
class TfrmMainDiarix final : public TFrmBaseMain
{
    Q_OBJECT

public:
    explicit TfrmMainDiarix(QWidget *parent = nullptr);
    ~TfrmMainDiarix() override;

    TMonthIniFile *Store() const { return m_store.get(); }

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

    std::unique_ptr<TMonthIniFile> m_store;
    bool m_terminating = false;
};
