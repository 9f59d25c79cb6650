#include "calendar/store/storageguard.h"

#include "tools/dates.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {

// How long a copy that took the lock may take to listen for others.
constexpr int HolderStartTimeMs = 3000;
constexpr int RetryMs = 50;
// The message to a running copy: the day to show, or nothing.
const QString DayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

TStorageGuard::TStorageGuard(const QString &storageFolder, std::unique_ptr<TInstanceChannel> channel, QObject *parent)
    : QObject(parent)
    , m_folder(storageFolder)
    , m_channel(std::move(channel))
    , m_lock(storageFolder)
{
    if (m_channel)
        m_channel->OnOtherInstanceStarted([this](const QByteArray &message) {
            // Anyone of this user may write to the channel: the day is read
            // as strictly as the command line reads it.
            emit OtherCopyStarted(ParseIsoDay(QString::fromUtf8(message)));
        });
}

TStorageGuard::~TStorageGuard() = default;

TStorageGuard::TClaim TStorageGuard::Claim(const QDate &day)
{
    // The lock decides, since only one copy can hold it; its holder then
    // owns the channel, also when a copy that crashed left its name behind.
    // A copy that holds the lock and does not answer yet (two starts at the
    // same moment) is given a moment before it counts as out of reach.
    QDeadlineTimer patience(HolderStartTimeMs);
    for (;;) {
        switch (m_lock.TryLock()) {
        case TStorageLock::TResult::Locked:
            if (m_channel)
                m_channel->Listen();
            return TClaim::Taken;
        case TStorageLock::TResult::NoLockFile:
            m_noLockFile = true;
            return TClaim::NoLock;
        case TStorageLock::TResult::HeldByCopy:
            break;
        }
        if (m_channel && m_channel->TellRunningCopy(day.toString(DayFormat).toUtf8()))
            return TClaim::ToldRunningCopy;
        if (!m_channel || patience.hasExpired())
            return TClaim::HeldElsewhere;
        QThread::msleep(RetryMs);
    }
}

QString TStorageGuard::HeldMessage() const
{
    if (m_noLockFile)
        return QStringLiteral("The storage folder \"%1\" cannot be locked: %2. Without the lock two copies of the "
                              "program could write over each other's notes, so the folder is not opened. Make the "
                              "folder writable (or free some disk space) and start the program again.")
            .arg(QDir::toNativeSeparators(m_folder), m_lock.LockFileProblem());
    return QStringLiteral("The storage folder \"%1\" is in use by %2. Close that copy of the program first.")
        .arg(QDir::toNativeSeparators(m_folder), m_lock.Holder());
}
