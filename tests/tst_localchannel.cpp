#include "platform/os/instancename.h"
#include "platform/os/localchannel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum class TFolder
{
    Missing,
    Private,    // the user's, 0700
    Open,       // the user's, others may enter
    OtherUsers, // owned by another user
};

// Makes folder in that state; false when the test cannot (another user's
// folder needs the right to give it away).
bool Prepare(const QString &folder, TFolder state)
{
    if (state == TFolder::Missing)
        return true;
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), state == TFolder::Open ? 0755 : 0700);
    if (state != TFolder::OtherUsers)
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    return nobody && ::chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

int ModeOf(const QString &path)
{
    struct stat info{};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 0777);
}

// A connection that says nothing and stays open; -1 when none was made.
int IdleConnection(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// Whether the other side closed the connection.
bool ClosedByServer(int fd)
{
    char byte = 0;
    return ::read(fd, &byte, 1) == 0;
}

qsizetype OpenFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
}

} // namespace

using namespace Qt::StringLiterals;

class TestLocalChannel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString socketPath(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    // Each connection delivers what was written before it closed, an empty
    // message included; the socket file goes with the server.
    void messagesReachTheServer()
    {
        const QString path = socketPath("server");
        {
            TLocalServer server;
            QCOMPARE(server.Listen(path), TLocalServer::TListen::Listening);
            QSignalSpy received(&server, &TLocalServer::MessageReceived);
            QVERIFY(SendLocalMessage(path, {}, 1000));
            QVERIFY(SendLocalMessage(path, QByteArray("--date 2026-12-24"), 1000));
            const QByteArray large(20000, 'x');
            QVERIFY(SendLocalMessage(path, large, 1000));
            QTRY_COMPARE(received.size(), 3);
            QCOMPARE(received[0][0].toByteArray(), QByteArray());
            QCOMPARE(received[1][0].toByteArray(), QByteArray("--date 2026-12-24"));
            QCOMPARE(received[2][0].toByteArray(), large);
        }
        QVERIFY(!QFile::exists(path));
    }

    // Of two servers only the first gets the name; a socket file that no
    // server listens on any more is found in use but answers nothing, and
    // can then be taken over.
    void oneServerPerName()
    {
        const QString path = socketPath("claimed");
        auto first = std::make_unique<TLocalServer>();
        QCOMPARE(first->Listen(path), TLocalServer::TListen::Listening);
        TLocalServer second;
        QCOMPARE(second.Listen(path), TLocalServer::TListen::InUse);

        QFile::rename(path, socketPath("moved"));
        first.reset();
        QFile::rename(socketPath("moved"), path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(second.Listen(path), TLocalServer::TListen::InUse);
        QVERIFY(!SendLocalMessage(path, {}, 1000));
        TLocalServer::RemoveStale(path);
        QCOMPARE(second.Listen(path), TLocalServer::TListen::Listening);
        QVERIFY(SendLocalMessage(path, {}, 1000));
    }

    // Connections that say nothing are dropped after a second and only a
    // few are held at a time, so that they cannot fill the file table; a
    // start that speaks is heard once they are gone.
    void idleClientsAreCappedAndDropped()
    {
        const QString path = socketPath("flooded");
        TLocalServer server;
        QCOMPARE(server.Listen(path), TLocalServer::TListen::Listening);
        QSignalSpy received(&server, &TLocalServer::MessageReceived);
        const qsizetype before = OpenFiles();
        std::vector<int> idle;
        for (int i = 0; i < 200; ++i) {
            if (const int fd = IdleConnection(path); fd >= 0)
                idle.push_back(fd);
            QCoreApplication::processEvents();
        }
        QVERIFY(!idle.empty());
        QVERIFY2(OpenFiles() - before - qsizetype(idle.size()) <= 16,
                 qPrintable(QString::number(OpenFiles() - before - qsizetype(idle.size()))));
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(idle.begin(), idle.end(), ClosedByServer), 10000);
        for (const int fd : idle)
            ::close(fd);
        QVERIFY(SendLocalMessage(path, QByteArray("2031-02-28"), 1000));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toByteArray(), QByteArray("2031-02-28"));
    }

    // A receiver that lets events run while it handles a start is not
    // called again inside itself by the starts that follow: a flood of
    // them once overflowed the stack.
    void messagesAreDeliveredOneAtATime()
    {
        const QString path = socketPath("busy");
        TLocalServer server;
        QCOMPARE(server.Listen(path), TLocalServer::TListen::Listening);
        int depth = 0;
        int deepest = 0;
        QList<QByteArray> received;
        connect(&server, &TLocalServer::MessageReceived, this, [&](const QByteArray &message) {
            deepest = std::max(deepest, ++depth);
            received.append(message);
            QTest::qWait(20); // the window comes to the front
            --depth;
        });
        // Sent at once, they wait in the system's queue for the server.
        for (const QByteArray &message : {"2031-01-01"_ba, "2031-01-02"_ba, "2031-01-03"_ba, "2031-01-04"_ba})
            QVERIFY(SendLocalMessage(path, message, 1000));
        QTRY_COMPARE(received.size(), 4);
        QCOMPARE(deepest, 1);
        QCOMPARE(received, (QList<QByteArray>{"2031-01-01"_ba, "2031-01-02"_ba, "2031-01-03"_ba, "2031-01-04"_ba}));
    }

    // The server's name is in a folder the user alone may enter: the
    // runtime folder when it is so, else one of the program's own in the
    // cache folder, made 0700; none when a folder of another user is in
    // its place.
    void serverNameIsInAPrivateFolder_data()
    {
        QTest::addColumn<int>("runtime");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<QString>("where");

        const auto row = [](const char *name, TFolder runtime, TFolder fallback, const char *where) {
            QTest::newRow(name) << int(runtime) << int(fallback) << QString::fromLatin1(where);
        };
        row("private runtime folder", TFolder::Private, TFolder::Missing, "runtime");
        row("no runtime folder", TFolder::Missing, TFolder::Missing, "fallback");
        row("runtime folder open to others", TFolder::Open, TFolder::Missing, "fallback");
        row("runtime folder of another user", TFolder::OtherUsers, TFolder::Missing, "fallback");
        row("own fallback open to others", TFolder::Missing, TFolder::Open, "fallback");
        row("fallback of another user", TFolder::Missing, TFolder::OtherUsers, "none");
    }

    void serverNameIsInAPrivateFolder()
    {
        QFETCH(int, runtime);
        QFETCH(int, fallback);
        QFETCH(QString, where);
        QTemporaryDir home;
        const QString runtimeFolder = home.filePath(QStringLiteral("runtime"));
        const QString cache = home.filePath(QStringLiteral("cache"));
        const QString fallbackFolder = cache + QStringLiteral("/org.olvane.diarix-runtime");
        if (!Prepare(runtimeFolder, TFolder(runtime)) || !Prepare(fallbackFolder, TFolder(fallback)))
            QSKIP("a folder of another user cannot be made here");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
        const auto restore = qScopeGuard([&] {
            savedRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
            savedCache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", savedCache);
        });
        if (TFolder(runtime) == TFolder::Missing)
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));

        const QString name = InstanceServerName(QStringLiteral("Diarix-1"));
        if (where == u"none") {
            QCOMPARE(name, QString());
            return;
        }
        const QString folder = where == u"runtime" ? runtimeFolder : fallbackFolder;
        QCOMPARE(name, folder + QStringLiteral("/Diarix-1.instance"));
        QCOMPARE(ModeOf(folder), 0700);
    }

    // A start never tells a socket of another user what it asks for.
    void socketOfAnotherUserIsNotSpokenTo()
    {
        const QString path = socketPath("foreign");
        TLocalServer server;
        QCOMPARE(server.Listen(path), TLocalServer::TListen::Listening);
        QSignalSpy received(&server, &TLocalServer::MessageReceived);
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody || ::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
            QSKIP("the socket cannot be given to another user here");
        QVERIFY(!SendLocalMessage(path, QByteArray("2031-02-28"), 1000));
        QTest::qWait(100);
        QCOMPARE(received.size(), 0);
    }

    void unusablePathsFail()
    {
        TLocalServer server;
        QCOMPARE(server.Listen(m_dir.filePath(QString(200, u'n'))), TLocalServer::TListen::Failed);
        QCOMPARE(server.Listen(m_dir.filePath(QStringLiteral("missing/folder/socket"))), TLocalServer::TListen::Failed);
        QVERIFY(!SendLocalMessage(socketPath("nobody"), {}, 100));
    }
};

QTEST_GUILESS_MAIN(TestLocalChannel)
#include "tst_localchannel.moc"
