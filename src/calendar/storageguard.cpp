#include "calendar/storageguard.h"

#include <QDir>

TStorageGuard::TStorageGuard(const QString &storageFolder, std::unique_ptr<TInstanceChannel> channel, QObject *parent)
    : QObject(parent)
    , m_folder(storageFolder)
    , m_channel(std::move(channel))
    , m_lock(storageFolder)
{
    if (m_channel)
        m_channel->OnOtherInstanceStarted([this] { emit OtherCopyStarted(); });
}

TStorageGuard::~TStorageGuard() = default;

TStorageGuard::TClaim TStorageGuard::Claim()
{
    // The channel first: of two starts at the same moment, exactly one can
    // claim it, and the other then finds it. The lock file only has to
    // catch the copies that cannot be reached that way.
    if (m_channel && !m_channel->Claim())
        return TClaim::ToldRunningCopy;
    return m_lock.TryLock() ? TClaim::Taken : TClaim::HeldElsewhere;
}

QString TStorageGuard::HeldMessage() const
{
    return QStringLiteral("The storage folder \"%1\" is in use by %2. Close that copy of the program first.")
        .arg(QDir::toNativeSeparators(m_folder), m_lock.Holder());
}
