#include "platform/os/localchannel.h"

#ifdef Q_OS_WIN

#include <QDeadlineTimer>
#include <QTimer>
#include <QWinEventNotifier>

#include <windows.h>

#include <utility>
#include <vector>

namespace {

constexpr DWORD BufferBytes = 4096;
// Copies started together each find an instance waiting, as a listening
// socket queues their connections.
constexpr int WaitingInstances = 4;

std::wstring PipeName(const QString &name)
{
    return (QStringLiteral("\\\\.\\pipe\\") + name).toStdWString();
}

// The name of the object that claims a pipe's name for one process, in the
// namespace of the user's session; it goes with the process that holds it.
std::wstring ClaimName(const QString &name)
{
    return (QStringLiteral("Local\\diarix-claim-") + QString(name).replace(u'\\', u'/')).toStdWString();
}

} // namespace

// One pipe instance: first waiting for a copy to connect, then reading
// what it writes until it closes its end.
struct TLocalServer::TClient
{
    HANDLE Pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED Overlapped{};
    std::unique_ptr<QWinEventNotifier> Notifier;
    QByteArray Message;
    // Forever while it waits for a copy to connect.
    QDeadlineTimer Deadline{QDeadlineTimer::Forever};
    char Buffer[BufferBytes];

    ~TClient()
    {
        if (Pipe != INVALID_HANDLE_VALUE) {
            CancelIo(Pipe);
            CloseHandle(Pipe);
        }
        if (Overlapped.hEvent)
            CloseHandle(Overlapped.hEvent);
    }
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
    m_clients.clear();
    if (m_claim)
        CloseHandle(m_claim);
}

bool TLocalServer::AwaitNext(bool first)
{
    auto client = std::make_unique<TClient>();
    // The first instance is made only if no other process holds the name,
    // so that of two copies that start together only one gets it. Other
    // computers cannot connect, and only this user's processes may write.
    client->Pipe = CreateNamedPipeW(PipeName(m_path).c_str(),
                                    PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED |
                                        (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
                                    PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                    // The pipe's buffer holds a whole message, so
                                    // that a copy's message is written at once.
                                    PIPE_UNLIMITED_INSTANCES, 0, DWORD(MaxMessageBytes), 0, nullptr);
    if (client->Pipe == INVALID_HANDLE_VALUE)
        return false;
    client->Overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!client->Overlapped.hEvent)
        return false;
    const int id = m_nextId++;
    const bool connected = ConnectNamedPipe(client->Pipe, &client->Overlapped);
    const DWORD error = connected ? ERROR_SUCCESS : GetLastError();
    if (error != ERROR_IO_PENDING && error != ERROR_PIPE_CONNECTED)
        return false;
    client->Notifier = std::make_unique<QWinEventNotifier>(client->Overlapped.hEvent);
    connect(client->Notifier.get(), &QWinEventNotifier::activated, this, [this, id] { Connected(id); });
    m_clients.emplace(id, std::move(client));
    ++m_waitingInstances;
    if (error == ERROR_PIPE_CONNECTED)
        SetEvent(m_clients.at(id)->Overlapped.hEvent);
    return true;
}

TLocalServer::TListen TLocalServer::Listen(const QString &path)
{
    if (m_claim || path.isEmpty())
        return TListen::Failed;
    // Of two copies that start together only one gets the name: the first
    // to make the named object (a pipe's first instance alone would do on
    // Windows, but Wine lets a second one be made).
    const HANDLE claim = CreateMutexW(nullptr, FALSE, ClaimName(path).c_str());
    if (!claim)
        return TListen::Failed;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(claim);
        return TListen::InUse;
    }
    m_claim = claim;
    m_path = path;
    if (AwaitNext(true)) {
        while (m_waitingInstances < WaitingInstances && AwaitNext(false)) {
        }
        return TListen::Listening;
    }
    const DWORD error = GetLastError();
    m_clients.clear();
    CloseHandle(std::exchange(m_claim, nullptr));
    return error == ERROR_ACCESS_DENIED || error == ERROR_PIPE_BUSY ? TListen::InUse : TListen::Failed;
}

void TLocalServer::RemoveStale(const QString &)
{}

void TLocalServer::Connected(int id)
{
    // A new instance waits for the next copy before this one is read, so
    // that the name is never free while this program runs.
    --m_waitingInstances;
    AwaitNext(false);
    TClient &client = *m_clients.at(id);
    client.Deadline = QDeadlineTimer(ClientTimeoutMs);
    m_expiry->start();
    disconnect(client.Notifier.get(), nullptr, this, nullptr);
    connect(client.Notifier.get(), &QWinEventNotifier::activated, this, [this, id] { ReadDone(id); });
    StartRead(id);
}

void TLocalServer::StartRead(int id)
{
    TClient &client = *m_clients.at(id);
    ResetEvent(client.Overlapped.hEvent);
    if (!ReadFile(client.Pipe, client.Buffer, BufferBytes, nullptr, &client.Overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        // The other side closed: its message is complete.
        const bool closed = GetLastError() == ERROR_BROKEN_PIPE;
        const QByteArray message = std::move(client.Message);
        Drop(id);
        if (closed)
            Deliver(message);
        return;
    }
    client.Notifier->setEnabled(true);
}

void TLocalServer::ReadDone(int id)
{
    TClient &client = *m_clients.at(id);
    DWORD got = 0;
    if (GetOverlappedResult(client.Pipe, &client.Overlapped, &got, FALSE)) {
        client.Message.append(client.Buffer, qsizetype(got));
        if (client.Message.size() > MaxMessageBytes)
            return Drop(id);
        return StartRead(id);
    }
    const bool closed = GetLastError() == ERROR_BROKEN_PIPE;
    const QByteArray message = std::move(client.Message);
    Drop(id);
    if (closed)
        Deliver(message);
}

void TLocalServer::DropExpired()
{
    std::vector<int> expired;
    for (const auto &[id, client] : m_clients) {
        if (client->Deadline.hasExpired())
            expired.push_back(id);
    }
    for (const int id : expired)
        Drop(id);
}

void TLocalServer::Drop(int id)
{
    // The notifier that called us must outlive the call.
    const auto found = m_clients.find(id);
    if (found == m_clients.end())
        return;
    found->second->Notifier->setEnabled(false);
    found->second->Notifier.release()->deleteLater();
    m_clients.erase(found);
    if (m_clients.size() == size_t(m_waitingInstances))
        m_expiry->stop();
}

bool SendLocalMessage(const QString &path, const QByteArray &message, int timeoutMs)
{
    const std::wstring name = PipeName(path);
    const QDeadlineTimer deadline(timeoutMs);
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (;;) {
        pipe = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (pipe != INVALID_HANDLE_VALUE)
            break;
        if (GetLastError() != ERROR_PIPE_BUSY || deadline.hasExpired() ||
            !WaitNamedPipeW(name.c_str(), DWORD(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    // The running copy brings its window to the front: Windows lets a
    // process take the foreground only when the one that has it allows it.
    ULONG server = 0;
    if (GetNamedPipeServerProcessId(pipe, &server))
        AllowSetForegroundWindow(server);
    bool sent = true;
    for (qsizetype done = 0; sent && done < message.size();) {
        DWORD wrote = 0;
        sent = WriteFile(pipe, message.constData() + done, DWORD(message.size() - done), &wrote, nullptr) && wrote > 0;
        done += qsizetype(wrote);
    }
    CloseHandle(pipe);
    return sent;
}

#endif
