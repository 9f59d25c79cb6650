#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>

class QSocketNotifier;
class QTimer;

// A Unix domain socket at a path (on Windows a named pipe of that name), on
// which a running program hears from the copies started after it. Each connection carries one message: what
// the other side wrote before it closed (possibly nothing), within a
// second. A socket of another user is never spoken to. Kept to the few
// system calls it needs, so that the start does not pay for a network
// library.
class TLocalServer : public QObject
{
    Q_OBJECT

public:
    enum class TListen
    {
        Listening,
        InUse,  // a socket file of that name exists: a running copy, or a stale one
        Failed, // no socket can be made there
    };

    explicit TLocalServer(QObject *parent = nullptr);
    // Stops listening and removes the socket file it made.
    ~TLocalServer() override;

    TListen Listen(const QString &path);
    // Removes a socket file that no running copy listens on any more (a
    // pipe goes with the process that made it).
    static void RemoveStale(const QString &path);

signals:
    void MessageReceived(const QByteArray &message);

private:
    // What one connection may carry: a few arguments, never a file.
    static constexpr qsizetype MaxMessageBytes = 64 * 1024;
    // A later start says what it has to say at once: a connection that
    // says nothing is dropped after a second.
    static constexpr int ClientTimeoutMs = 1000;
    static constexpr int ExpiryCheckMs = 100;

    struct TClient;
#ifdef Q_OS_WIN
    // Makes a pipe instance that waits for a copy to connect.
    bool AwaitNext(bool first);
    void Connected(int id);
    void StartRead(int id);
    void ReadDone(int id);
    int m_waitingInstances = 0;
    int m_nextId = 0;
    // The named object that holds the name while this server lives.
    void *m_claim = nullptr;
#else
    void Accept();
    void Read(int fd);
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
#endif
    void Deliver(const QByteArray &message);
    void DropExpired();
    void Drop(int id);

    QString m_path;
    QTimer *m_expiry;
    bool m_delivering = false;
    QList<QByteArray> m_waiting;
    std::map<int, std::unique_ptr<TClient>> m_clients;
};

// Sends a message to the server listening at path and closes the
// connection; false when no server accepts it within the time. On Windows
// the server's process may then take the foreground.
bool SendLocalMessage(const QString &path, const QByteArray &message, int timeoutMs);
