#include "platform/os/executableversion.h"

#include "platform/os/desktopidentity.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <windows.h>

#include <vector>

QString ExecutableVersion()
{
    wchar_t path[MAX_PATH + 1] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0)
        return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0)
        return {};
    std::vector<char> block(size);
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedSize = 0;
    if (!GetFileVersionInfoW(path, 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof *fixed)
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(fixed->dwProductVersionMS >> 16)
        .arg(fixed->dwProductVersionMS & 0xFFFF)
        .arg(fixed->dwProductVersionLS >> 16)
        .arg(fixed->dwProductVersionLS & 0xFFFF);
}

#else

QString ExecutableVersion()
{
    return DesktopIdentity::Version();
}

#endif
