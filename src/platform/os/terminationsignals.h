#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns the requests to end the program that the system sends as signals
// (SIGTERM at the end of a session, SIGINT from a terminal, SIGHUP when the
// terminal goes away) into a Qt signal on the event loop, so that the
// program ends through its normal closing and its pending data are
// written. Signal handlers may do almost nothing; this one only writes a
// byte to a socket that the event loop watches. Only one instance may exist
// at a time. On systems without such signals it never fires.
class TTerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject *parent = nullptr);
    ~TTerminationSignals() override;

signals:
    void Requested(int signalNumber);

private:
    void ReadPendingSignal();

    QSocketNotifier *m_notifier = nullptr;
};
