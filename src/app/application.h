#pragma once

#include <QApplication>

// The program's application object: an error meant for the user that
// escaped its command and reaches the event loop is shown all the same, and
// the program goes on. Any other exception (no memory left, a fault of the
// program) leaves the program in a state nobody knows: it is shown, and the
// program closes through UnexpectedError, saving what it can, rather than
// abort.
class TDiarixApplication final : public QApplication
{
    Q_OBJECT

public:
    TDiarixApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

signals:
    // Emitted once, after the message was shown: close the program.
    void UnexpectedError();

private:
    void ReportUnexpected(const QString &what);

    bool m_unexpectedErrorSeen = false;
};
