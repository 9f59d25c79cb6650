#pragma once

#include "tools/shell.h"

#include <QtGlobal>

// The desktop services through Qt: the default handler of a URL and the
// folder dialog, owned by the active window. On Windows the shell opens
// files and addresses itself (ShellExecuteExW), and its error codes become
// the messages of ShellErrorText.
class TQtDesktop final : public TDesktop
{
public:
    bool OpenUrl(const QUrl &url, TRefused refused) override;
#ifdef Q_OS_WIN
    int Open(const QUrl &url, TRefused refused) override;
#endif
    std::optional<QString> ChooseFolder(const QString &title, const QString &root,
                                        const QString &initialFolder) override;
};

// Installs one TQtDesktop for the rest of the program, unless services are
// installed already (a test's fake stays in place).
void InstallQtDesktop();
