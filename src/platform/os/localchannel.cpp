#include "platform/os/localchannel.h"

#ifndef Q_OS_WIN

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What one connection may carry: a few arguments, never a file.
constexpr qsizetype MaxMessageBytes = 64 * 1024;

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
};

TLocalServer::TLocalServer(QObject *parent)
    : QObject(parent)
{}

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
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto client = std::make_unique<TClient>();
        client->Notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(client->Notifier.get(), &QSocketNotifier::activated, this, [this, fd] { Read(fd); });
        m_clients.emplace(fd, std::move(client));
    }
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
            emit MessageReceived(message);
        return;
    }
}

void TLocalServer::Drop(int fd)
{
    // The notifier that called Read must outlive the call.
    m_clients.at(fd)->Notifier.release()->deleteLater();
    m_clients.erase(fd);
    ::close(fd);
}

bool SendLocalMessage(const QString &path, const QByteArray &message, int timeoutMs)
{
    sockaddr_un address;
    if (!AddressOf(path, address))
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
