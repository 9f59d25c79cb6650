#include "controls/singleinstance.h"

#include "platform/instancename.h"

#include <QLocalSocket>

namespace {

constexpr int ConnectTimeoutMs = 1000;

} // namespace

TSingleInstance::TSingleInstance(const QString &id, QObject *parent)
    : QObject(parent)
    , m_serverName(InstanceServerName(id))
{
    // No socket options: with them Qt renames its socket over an existing
    // one, and two instances could both claim the name.
    connect(&m_server, &QLocalServer::newConnection, this, &TSingleInstance::AcceptMessages);
}

bool TSingleInstance::Claim()
{
    // Listening first makes the claim atomic: of two instances started
    // together, only one can own the name.
    if (m_server.listen(m_serverName))
        return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return true; // no way to guard: better two instances than none
    if (TellRunningInstance())
        return false;
    // The name is left over from an instance that ended without closing it.
    QLocalServer::removeServer(m_serverName);
    m_server.listen(m_serverName);
    return true;
}

bool TSingleInstance::TellRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    // The connection itself is the message.
    socket.disconnectFromServer();
    return true;
}

void TSingleInstance::AcceptMessages()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        socket->deleteLater();
        emit OtherInstanceStarted();
    }
}
