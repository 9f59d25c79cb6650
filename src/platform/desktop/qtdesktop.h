#pragma once

#include "tools/shell.h"

// The desktop services through Qt: the default handler of a URL and the
// folder dialog, owned by the active window.
class TQtDesktop final : public TDesktop
{
public:
    bool OpenUrl(const QUrl &url, TRefused refused) override;
    std::optional<QString> ChooseFolder(const QString &title, const QString &root,
                                        const QString &initialFolder) override;
};

// Installs one TQtDesktop for the rest of the program, unless services are
// installed already (a test's fake stays in place).
void InstallQtDesktop();
