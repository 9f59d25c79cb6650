#include "calendar/store/storagewatcher.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

// File systems whose changes made on another machine reach no local watch.
bool IsNetworkFileSystem(const QString &folder)
{
    const QByteArray type = QStorageInfo(folder).fileSystemType();
    static const QList<QByteArray> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "ceph", "glusterfs"};
    return network.contains(type) || type.startsWith("fuse.");
}

} // namespace

TStorageWatcher::TStorageWatcher(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    m_poll.setInterval(PollMs);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TStorageWatcher::Report);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TStorageWatcher::Report);
    connect(&m_settle, &QTimer::timeout, this, &TStorageWatcher::Changed);
    connect(&m_poll, &QTimer::timeout, this, &TStorageWatcher::Poll);
}

void TStorageWatcher::Watch(const QString &folder, const QStringList &files)
{
    if (folder == m_folder && files == m_files)
        return;
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_folder = folder;
    m_files = files;
    m_seen.clear();
    for (const QString &file : files)
        m_seen.insert(file, SeenOf(file));
    m_seen.insert(folder, SeenOf(folder));

    bool watching = m_watcher.addPath(folder);
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            watching = m_watcher.addPath(file) && watching;
    }
    if (!watching || IsNetworkFileSystem(folder))
        m_poll.start();
    else
        m_poll.stop();
}

TStorageWatcher::TSeen TStorageWatcher::SeenOf(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? TSeen{info.size(), info.lastModified()} : TSeen{};
}

void TStorageWatcher::Report()
{
    // A file renamed over is a new file, which the watch of the old one no
    // longer sees.
    for (const QString &file : std::as_const(m_files)) {
        if (QFileInfo::exists(file) && !m_watcher.files().contains(file))
            m_watcher.addPath(file);
    }
    m_settle.start();
}

void TStorageWatcher::Poll()
{
    bool changed = false;
    for (auto it = m_seen.begin(); it != m_seen.end(); ++it) {
        const TSeen now = SeenOf(it.key());
        if (now != it.value()) {
            it.value() = now;
            changed = true;
        }
    }
    if (changed)
        m_settle.start();
}
