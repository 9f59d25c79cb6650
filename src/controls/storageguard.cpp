#include "controls/storageguard.h"

#include <QDir>

TStorageGuard::TStorageGuard(const QString &storageFolder, QObject *parent)
    : QObject(parent)
    , m_folder(storageFolder)
    , m_instance(StorageInstanceId(storageFolder))
    , m_lock(storageFolder)
{
    connect(&m_instance, &TSingleInstance::OtherInstanceStarted, this, &TStorageGuard::OtherCopyStarted);
}

TStorageGuard::TClaim TStorageGuard::Claim()
{
    // The local server first: of two starts at the same moment, exactly one
    // can listen, and the other then finds it. The lock file only has to
    // catch the copies that cannot be reached that way.
    if (!m_instance.Claim())
        return TClaim::ToldRunningCopy;
    return m_lock.TryLock() ? TClaim::Taken : TClaim::HeldElsewhere;
}

QString TStorageGuard::HeldMessage() const
{
    return QStringLiteral("The storage folder \"%1\" is in use by %2. Close that copy of the program first.")
        .arg(QDir::toNativeSeparators(m_folder), m_lock.Holder());
}
