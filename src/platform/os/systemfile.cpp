#include "tools/systemfile.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

namespace SystemFile {

int FlushToDisk(int fd, bool isFolder)
{
    return isFolder ? ::fsync(fd) : ::fdatasync(fd);
}

int OpenFolder(const QString &folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void Close(int fd)
{
    ::close(fd);
}

bool FolderFlushUnsupported(int error)
{
    return error == EINVAL || error == ENOTSUP;
}

TReader::TReader(const QString &path)
{
    // One look at the file, one open: a search reads a century of month
    // files, and each further question to the system costs as much as
    // reading a month.
    const QByteArray name = QFile::encodeName(path);
    struct stat info{};
    if (::stat(name.constData(), &info) != 0) {
        m_state = errno == ENOENT || errno == ENOTDIR ? TState::Missing : TState::Failed;
        m_cause = SystemError(errno);
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        m_state = TState::Folder;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_state = TState::NotRegular;
        return;
    }
    // Not blocking, should a pipe have taken the file's place since.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        m_cause = SystemError(errno);
        return;
    }
    m_handle = fd;
    m_size = info.st_size;
    m_state = TState::Open;
}

TReader::~TReader()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
}

qint64 TReader::Read(char *data, qint64 maxSize)
{
    for (;;) {
        const ssize_t got = ::read(int(m_handle), data, size_t(maxSize));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            m_cause = SystemError(errno);
            return -1;
        }
    }
}

} // namespace SystemFile

#endif
