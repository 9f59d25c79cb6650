#pragma once

#include <QString>

// Reports a problem where nobody has to answer it: on standard error and in
// the system log. For the end of a session, when no window may wait.
void ReportToSystemLog(const QString &message);
