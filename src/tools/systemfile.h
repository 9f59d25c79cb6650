#pragma once

#include <QString>
#include <QtGlobal>

// The few calls to the operating system under the file functions of
// atomicfile.h. Each system's are in platform/os/systemfile*.cpp, which the
// core library links in; this header only names them, so that the helpers
// here stay free of any system's headers.
namespace SystemFile {

// Flushes the data of an open file (a descriptor of the C library, as
// QFileDevice::handle gives), or the entries of a folder opened with
// OpenFolder, to the disk: 0 when done, else -1 with errno set.
int FlushToDisk(int fd, bool isFolder);
// A descriptor of the folder for FlushToDisk, -1 when it cannot be opened.
int OpenFolder(const QString &folder);
void Close(int fd);
// Whether errno, after a failed flush of a folder, says that its file
// system cannot flush folders at all (some network and FUSE file systems).
bool FolderFlushUnsupported(int error);

// A file opened for reading: one look at what the path names and, for a
// regular file, one open that never waits (a pipe put in the file's place
// would otherwise block the program for good).
class TReader
{
public:
    enum class TState
    {
        Missing,
        Folder,
        NotRegular, // a pipe, a device or a socket: never opened
        Failed,     // Cause() says why
        Open,
    };

    explicit TReader(const QString &path);
    ~TReader();
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    TState State() const { return m_state; }
    // The size seen when the file was opened.
    qint64 Size() const { return m_size; }
    QString Cause() const { return m_cause; }
    // Bytes read, 0 at the end, -1 on a failure (Cause() then says why).
    qint64 Read(char *data, qint64 maxSize);

private:
    TState m_state = TState::Failed;
    qint64 m_size = 0;
    QString m_cause;
    qintptr m_handle = -1;
};

} // namespace SystemFile
