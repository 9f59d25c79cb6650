#pragma once

#include <QApplication>

// The program's application object: an error meant for the user that
// escaped its command and reaches the event loop is shown all the same, and
// the program goes on.
class TDiarixApplication final : public QApplication
{
    Q_OBJECT

public:
    TDiarixApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
