#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <QtGlobal>


// Points the user's configuration, data and cache folders at a fresh
// temporary folder, so that no test reads or writes the real settings.
// Create one before anything touches QSettings (QSettings keeps the first
// folder it sees for the life of the program).
class TestHome
{
public:
    TestHome()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")).toLocal8Bit());
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
