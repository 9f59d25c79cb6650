#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Tells when files of the storage folder change behind the program's back
// (a sync tool bringing another machine's version), so that what is shown
// can be merged with them while the program runs. The folder is watched
// for files that are renamed over (how sync tools replace a file) and the
// given files for changes in place. Where the system reports nothing (a
// network file system, or no watch could be set), the files are looked at
// every few seconds instead. Which file changed is not said: the holder
// asks the data-file layer which of its files differ from what it knows.
class TStorageWatcher final : public QObject
{
    Q_OBJECT

public:
    explicit TStorageWatcher(QObject *parent = nullptr);

    // Watches the folder and those of its files (any that do not exist yet
    // are seen through the folder once they appear); replaces what was
    // watched before.
    void Watch(const QString &folder, const QStringList &files);
    // Whether the files are looked at on a timer rather than reported.
    bool Polling() const { return m_poll.isActive(); }

    // The pause after the last report before Changed: a sync tool's write
    // and rename come as several reports.
    static constexpr int SettleMs = 300;
    static constexpr int PollMs = 3000;

signals:
    // Something in the folder changed, once it has settled.
    void Changed();

private:
    struct TSeen
    {
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const TSeen &) const = default;
    };
    static TSeen SeenOf(const QString &path);
    void Report();
    void Poll();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_poll;
    QString m_folder;
    QStringList m_files;
    QHash<QString, TSeen> m_seen;
};
