#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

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

// Tests run as root, where permissions stop no write: a limit on the size of
// the files this process may write makes a save fail the way a full disk
// does.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
};
