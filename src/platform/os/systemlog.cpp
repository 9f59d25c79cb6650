#include "platform/os/systemlog.h"

#include <QtGlobal>

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <syslog.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

void ReportToSystemLog(const QString &message)
{
    const QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "diarix: %s\n", text.constData());
#ifdef Q_OS_UNIX
    openlog("diarix", LOG_PID, LOG_USER);
    syslog(LOG_ERR, "%s", text.constData());
    closelog();
#elif defined(Q_OS_WIN)
    // A program without a console has no standard error to speak of: the
    // system's debug output reaches the event tools.
    OutputDebugStringW(reinterpret_cast<const wchar_t *>((QStringLiteral("diarix: ") + message).utf16()));
#endif
}
