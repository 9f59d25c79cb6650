#include "platform/os/terminationsignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

int SignalSocket[2] = {-1, -1};
struct sigaction PreviousActions[std::size(HandledSignals)];

extern "C" void OnTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    // Nothing can be done about a full socket here; one byte already
    // waiting is enough to end the program.
    [[maybe_unused]] const ssize_t written = ::write(SignalSocket[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(SignalSocket[0] == -1);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, SignalSocket) != 0) {
        qWarning("Cannot watch for termination signals: %s", strerror(errno));
        SignalSocket[0] = SignalSocket[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(SignalSocket[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TTerminationSignals::ReadPendingSignal);

    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(HandledSignals); ++i)
        sigaction(HandledSignals[i], &action, &PreviousActions[i]);
}

TTerminationSignals::~TTerminationSignals()
{
    if (SignalSocket[0] == -1)
        return;
    for (size_t i = 0; i < std::size(HandledSignals); ++i)
        sigaction(HandledSignals[i], &PreviousActions[i], nullptr);
    delete m_notifier;
    ::close(SignalSocket[0]);
    ::close(SignalSocket[1]);
    SignalSocket[0] = SignalSocket[1] = -1;
}

void TTerminationSignals::ReadPendingSignal()
{
    char byte = 0;
    while (::read(SignalSocket[0], &byte, 1) == 1)
        emit Requested(byte);
}

#else

TTerminationSignals::TTerminationSignals(QObject *parent)
    : QObject(parent)
{}

TTerminationSignals::~TTerminationSignals() = default;

void TTerminationSignals::ReadPendingSignal()
{}

#endif
