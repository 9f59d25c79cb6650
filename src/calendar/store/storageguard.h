#pragma once

#include "calendar/store/storagelock.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <memory>

// The way a later start reaches the copy that runs on a folder for this
// user (the widget library gives one over a local server).
class TInstanceChannel
{
public:
    virtual ~TInstanceChannel() = default;

    // Answers later starts on the folder from now on. Only the holder of
    // the folder's lock listens, so whatever held the name before (a copy
    // that crashed) is replaced.
    virtual void Listen() = 0;
    // Whether a copy answers on the folder; it has then been told, with the
    // message.
    virtual bool TellRunningCopy(const QByteArray &message) = 0;
    // Called whenever a later start on the folder tells this copy, with its
    // message.
    virtual void OnOtherInstanceStarted(std::function<void(const QByteArray &message)> handler) = 0;
};

// One running copy per storage folder. The first start on a folder takes
// it; a later start on the same folder tells the running copy, which then
// brings its window to the front (OtherCopyStarted), and ends. The guard
// lives as long as the program uses that folder.
class TStorageGuard : public QObject
{
    Q_OBJECT

public:
    enum class TClaim
    {
        Taken,           // this copy uses the folder
        ToldRunningCopy, // a copy on this folder runs for this user and was told
        HeldElsewhere,   // a copy of another user or on another machine holds it
        NoLock,          // the folder takes no lock file, so it cannot be guarded
    };

    // Without a channel only the lock file keeps other copies off.
    explicit TStorageGuard(const QString &storageFolder, std::unique_ptr<TInstanceChannel> channel = {},
                           QObject *parent = nullptr);
    ~TStorageGuard() override;

    // The day, when valid, is passed to a running copy that is told.
    TClaim Claim(const QDate &day = {});
    // After HeldElsewhere: names the folder and the copy that holds it;
    // after NoLock: names the folder and why it cannot be locked.
    QString HeldMessage() const;

signals:
    // The day is invalid when the later start asked for none.
    void OtherCopyStarted(const QDate &day);

private:
    QString m_folder;
    std::unique_ptr<TInstanceChannel> m_channel;
    TStorageLock m_lock;
    bool m_noLockFile = false;
};
