#pragma once

#include "calendar/storagelock.h"
#include "controls/singleinstance.h"

#include <QObject>

// One running copy per storage folder. The first start on a folder takes
// it; a later start on the same folder tells the running copy, which then
// brings its window to the front (OtherCopyStarted), and ends.
//
// At program start, before the main window opens the store:
//     TStorageGuard guard(GlobalContexte->GetDocumentPath());
//     switch (guard.Claim()) { ToldRunningCopy: end; HeldElsewhere: show
//     HeldMessage() and end; Taken: RemoveWriteLeftovers(folder), go on,
//     and raise the window on OtherCopyStarted }
// The guard lives as long as the program uses that folder.
class TStorageGuard : public QObject
{
    Q_OBJECT

public:
    enum class TClaim
    {
        Taken,           // this copy uses the folder
        ToldRunningCopy, // a copy on this folder runs for this user and was told
        HeldElsewhere,   // a copy of another user or on another machine holds it
    };

    explicit TStorageGuard(const QString &storageFolder, QObject *parent = nullptr);

    TClaim Claim();
    // After HeldElsewhere: names the folder and the copy that holds it.
    QString HeldMessage() const;

signals:
    void OtherCopyStarted();

private:
    QString m_folder;
    TSingleInstance m_instance;
    TStorageLock m_lock;
};
