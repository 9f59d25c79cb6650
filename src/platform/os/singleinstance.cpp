#include "platform/os/singleinstance.h"

#include "platform/os/instancename.h"

namespace {

constexpr int ConnectTimeoutMs = 1000;

} // namespace

TSingleInstance::TSingleInstance(const QString &id, QObject *parent)
    : QObject(parent)
    , m_serverName(InstanceServerName(id))
{
    // The connection is the news; what it carries says what was asked.
    connect(&m_server, &TLocalServer::MessageReceived, this, &TSingleInstance::OtherInstanceStarted);
}

bool TSingleInstance::Claim()
{
    // Listening first makes the claim atomic: of two instances started
    // together, only one can own the name.
    switch (m_server.Listen(m_serverName)) {
    case TLocalServer::TListen::Listening:
        return true;
    case TLocalServer::TListen::Failed:
        return true; // no way to guard: better two instances than none
    case TLocalServer::TListen::InUse:
        break;
    }
    if (TellRunningInstance())
        return false;
    // The name is left over from an instance that ended without closing it.
    TLocalServer::RemoveStale(m_serverName);
    m_server.Listen(m_serverName);
    return true;
}

void TSingleInstance::Listen()
{
    if (m_server.Listen(m_serverName) != TLocalServer::TListen::InUse)
        return;
    TLocalServer::RemoveStale(m_serverName);
    m_server.Listen(m_serverName);
}

bool TSingleInstance::TellRunningInstance(const QByteArray &message)
{
    return SendLocalMessage(m_serverName, message, ConnectTimeoutMs);
}
