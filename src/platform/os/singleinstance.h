#pragma once

#include "platform/os/localchannel.h"

#include <QObject>

// Keeps a program to one running instance per user: the first instance
// listens on a local socket named after the id; a later one finds it,
// tells it that it was started again, and should then end.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstance(const QString &id, QObject *parent = nullptr);

    // True when this is the only instance (it now listens); false when
    // another instance is running and has been told.
    bool Claim();
    // Listens under the name, replacing whatever holds it: for the owner of
    // a lock that only one instance can hold, so that a name left by an
    // instance that died, or taken by one that lost the lock, is its own.
    void Listen();
    // Whether an instance listens under the name; it has then been told,
    // with the message (such as the day the command line asked for).
    bool TellRunningInstance(const QByteArray &message = {});

signals:
    void OtherInstanceStarted(const QByteArray &message);

private:
    QString m_serverName;
    TLocalServer m_server;
};
