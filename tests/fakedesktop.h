#pragma once

#include "tools/shell.h"

#include <QList>
#include <QUrl>

// Records what the program hands to the desktop instead of launching
// anything; installed for the life of the object.
class FakeDesktop final : public TDesktop
{
public:
    FakeDesktop() { InstallDesktop(this); }
    ~FakeDesktop() override { InstallDesktop(nullptr); }

    bool OpenUrl(const QUrl &url, TRefused refused) override
    {
        Opened.append(url);
        Refused = std::move(refused);
        return Accepts;
    }

    std::optional<QString> ChooseFolder(const QString &, const QString &, const QString &initialFolder) override
    {
        ShownWith = initialFolder;
        return NextFolder;
    }

    QList<QUrl> Opened;
    // What the program gave for a later refusal of the last URL.
    TRefused Refused;
    bool Accepts = true;
    QString ShownWith;
    std::optional<QString> NextFolder;
};
