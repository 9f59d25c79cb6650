#include "tools/systemfile.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The system's own wording of an error, as its dialogs show it.
QString SystemError(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD size =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = size ? QString::fromWCharArray(text, int(size)).trimmed() : QString();
    LocalFree(text);
    return message.isEmpty() ? QStringLiteral("system error %1").arg(error) : message;
}

int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_INVALID_FUNCTION:
    case ERROR_INVALID_PARAMETER:
    case ERROR_NOT_SUPPORTED:
        return EINVAL;
    default:
        return EIO;
    }
}

std::wstring NativeName(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

namespace SystemFile {

int FlushToDisk(int fd, bool)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    if (FlushFileBuffers(handle))
        return 0;
    errno = ErrnoOf(GetLastError());
    return -1;
}

int OpenFolder(const QString &folder)
{
    // A folder opens only as a folder handle; flushing it needs write access.
    const HANDLE handle =
        CreateFileW(NativeName(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

void Close(int fd)
{
    _close(fd);
}

bool FolderFlushUnsupported(int error)
{
    // File systems other than NTFS, and older systems, refuse to flush a
    // folder: nothing more can be done there.
    return error == EINVAL || error == EACCES;
}

TReader::TReader(const QString &path)
{
    // One open, then the questions go to the handle. Others may go on
    // reading, writing and replacing the file meanwhile, as a sync tool
    // does; a folder opens only with backup semantics.
    const HANDLE handle = CreateFileW(NativeName(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        m_state = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TState::Missing : TState::Failed;
        m_cause = SystemError(error);
        return;
    }
    m_handle = reinterpret_cast<qintptr>(handle);
    // A device name (CON, NUL, COM1) or a pipe is no file on a disk.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        m_state = TState::NotRegular;
        return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        m_cause = SystemError(GetLastError());
        return;
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        m_state = TState::Folder;
        return;
    }
    m_size = (qint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    m_state = TState::Open;
}

TReader::~TReader()
{
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

qint64 TReader::Read(char *data, qint64 maxSize)
{
    DWORD got = 0;
    const DWORD wanted = DWORD(qMin<qint64>(maxSize, 1 << 30));
    if (ReadFile(reinterpret_cast<HANDLE>(m_handle), data, wanted, &got, nullptr))
        return qint64(got);
    m_cause = SystemError(GetLastError());
    return -1;
}

} // namespace SystemFile

#endif
