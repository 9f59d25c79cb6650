#include "platform/os/localchannel.h"

#include <QPointer>
#include <QScopeGuard>

namespace {

// Messages that come while one is being delivered; more than a few waiting
// say nothing new.
constexpr qsizetype MaxWaitingMessages = 16;

} // namespace

void TLocalServer::Deliver(const QByteArray &message)
{
    // A receiver that lets events run (a window brought to the front) would
    // otherwise be called again inside itself for each start that follows,
    // as deep as a flood of them goes. Those that come meanwhile wait their
    // turn; more than a few waiting say nothing new.
    if (m_delivering) {
        if (m_waiting.size() < MaxWaitingMessages)
            m_waiting.append(message);
        return;
    }
    // A receiver may also end the server.
    const QPointer<TLocalServer> alive(this);
    m_delivering = true;
    const auto done = qScopeGuard([this, alive] {
        if (alive)
            m_delivering = false;
    });
    emit MessageReceived(message);
    while (alive && !m_waiting.isEmpty())
        emit MessageReceived(m_waiting.takeFirst());
}

#ifndef Q_OS_WIN

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <vector>

namespace {

// Only a few connections are held at a time (the others wait for the
// system to queue them, or are refused), and those that say nothing go
// after a second, so that no program can fill the file table with them.
constexpr size_t MaxPendingClients = 16;

// The address of a socket file, false when the path is too long for one.
bool AddressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// Whether the file at the address is a socket of the user's own: one of
// another user is not told what this user's start asks for.
bool IsOwnSocket(const sockaddr_un &address)
{
    struct stat info{};
    return ::lstat(address.sun_path, &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

int StreamSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

void SetNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Waits until fd is ready for the events, at most until the deadline.
bool WaitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    pollfd watch{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watch, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

struct TLocalServer::TClient
{
    std::unique_ptr<QSocketNotifier> Notifier;
    QByteArray Message;
    QDeadlineTimer Deadline{ClientTimeoutMs};
};

TLocalServer::TLocalServer(QObject *parent)
    : QObject(parent)
    , m_expiry(new QTimer(this))
{
    m_expiry->setInterval(ExpiryCheckMs);
    connect(m_expiry, &QTimer::timeout, this, &TLocalServer::DropExpired);
}

TLocalServer::~TLocalServer()
{
    for (const auto &[fd, client] : m_clients)
        ::close(fd);
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

TLocalServer::TListen TLocalServer::Listen(const QString &path)
{
    sockaddr_un address;
    if (m_fd >= 0 || !AddressOf(path, address))
        return TListen::Failed;
    const int fd = StreamSocket();
    if (fd < 0)
        return TListen::Failed;
    // bind() never replaces an existing file, so of two copies that start
    // together only one gets the name.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EADDRINUSE ? TListen::InUse : TListen::Failed;
    }
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(address.sun_path);
        return TListen::Failed;
    }
    SetNonBlocking(fd);
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TLocalServer::Accept);
    return TListen::Listening;
}

void TLocalServer::RemoveStale(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

void TLocalServer::Accept()
{
    while (m_clients.size() < MaxPendingClients) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto client = std::make_unique<TClient>();
        client->Notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(client->Notifier.get(), &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
        m_clients.emplace(fd, std::move(client));
        m_expiry->start();
    }
    // The next ones wait in the system's queue until one of these is done.
    m_notifier->setEnabled(false);
}

void TLocalServer::DropExpired()
{
    std::vector<int> expired;
    for (const auto &[fd, client] : m_clients) {
        if (client->Deadline.hasExpired())
            expired.push_back(fd);
    }
    for (const int fd : expired)
        Drop(fd);
}

void TLocalServer::Read(int fd)
{
    TClient &client = *m_clients.at(fd);
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            client.Message.append(buffer, got);
            if (client.Message.size() > MaxMessageBytes)
                return Drop(fd);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // The other side closed: its message is complete.
        const QByteArray message = std::move(client.Message);
        Drop(fd);
        if (got == 0)
            Deliver(message);
        return;
    }
}

void TLocalServer::Drop(int fd)
{
    // The notifier that called Read must outlive the call; it watches the
    // descriptor no more, which may be given to the next client.
    QSocketNotifier *notifier = m_clients.at(fd)->Notifier.release();
    notifier->setEnabled(false);
    notifier->deleteLater();
    m_clients.erase(fd);
    ::close(fd);
    if (m_clients.empty())
        m_expiry->stop();
    if (!m_notifier->isEnabled())
        m_notifier->setEnabled(true);
}

bool SendLocalMessage(const QString &path, const QByteArray &message, int timeoutMs)
{
    sockaddr_un address;
    if (!AddressOf(path, address))
        return false;
    if (!IsOwnSocket(address))
        return false;
    const int fd = StreamSocket();
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // Not blocking, so that a copy that stopped answering (its queue of
    // connections full) cannot hold up this start.
    SetNonBlocking(fd);
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    for (qsizetype done = 0; sent && done < message.size();) {
        const ssize_t wrote = ::send(fd, message.constData() + done, size_t(message.size() - done), MSG_NOSIGNAL);
        if (wrote > 0)
            done += wrote;
        else if (wrote < 0 && errno == EINTR)
            continue;
        else
            sent = wrote < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline);
    }
    ::close(fd);
    return sent;
}

#endif
