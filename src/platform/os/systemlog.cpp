#include "platform/os/systemlog.h"

#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <syslog.h>
#endif

void ReportToSystemLog(const QString &message)
{
    const QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "diarix: %s\n", text.constData());
#ifdef Q_OS_UNIX
    openlog("diarix", LOG_PID, LOG_USER);
    syslog(LOG_ERR, "%s", text.constData());
    closelog();
#endif
}
