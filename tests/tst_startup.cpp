#include "testsupport.h"
#include "tools/atomicfile.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>

// Starts the real program on the offscreen platform with a home of its own
// and asks it to end the way the system does.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    void UseStorageFolder(const QString &storage)
    {
        EnsureFolderExists(m_home.filePath(QStringLiteral("config/Olvane")));
        WriteFileAtomically(m_home.filePath(QStringLiteral("config/Olvane/Diarix.ini")),
                            "[Initial]\nDocumentPath=" + storage.toUtf8() + '\n');
        EnsureFolderExists(m_home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static void Start(QProcess &diarix, const QProcessEnvironment &environment)
    {
        diarix.setProcessEnvironment(environment);
        diarix.setProcessChannelMode(QProcess::ForwardedChannels);
        diarix.start(QStringLiteral(DIARIX_EXECUTABLE), {});
        QVERIFY(diarix.waitForStarted());
    }

    // Whether the process has a handler of its own for the signal.
    static bool CatchesSignal(const QProcess &process, int signalNumber)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
        }
        return false;
    }

    static void EndsWithinSeconds(QProcess &diarix, int signalNumber)
    {
        QCOMPARE(::kill(pid_t(diarix.processId()), signalNumber), 0);
        QVERIFY(diarix.waitForFinished(10000));
        QCOMPARE(diarix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(diarix.exitCode(), 0);
    }

private slots:
    void endsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void endsCleanlyOnSignal()
    {
        QFETCH(int, signalNumber);
        const QString storage = m_home.filePath(QStringLiteral("diary-") + QString::number(signalNumber));
        UseStorageFolder(storage);

        QProcess diarix;
        Start(diarix, Environment());

        // The program catches the signal once it is up.
        QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(diarix, signalNumber), 30000);

        EndsWithinSeconds(diarix, signalNumber);
        // Nothing was typed: the closing wrote no to-do memo and no phone
        // list, and today's month holds nothing, so it has no file.
        QCOMPARE(QDir(storage).entryList(QDir::Files, QDir::Name), QStringList());
    }

    // The message that the storage folder cannot be created waits for an
    // answer; the end of the session must not.
    void endsOnSignalWhileAStartupMessageIsShown()
    {
        const QString storage = m_home.filePath(QStringLiteral("a-file"));
        WriteFileAtomically(storage, "not a folder");
        UseStorageFolder(storage);

        QProcess diarix;
        Start(diarix, Environment());
        QTest::qWait(2000); // the message box is up by now
        EndsWithinSeconds(diarix, SIGTERM);
        QCOMPARE(ReadFileIfExists(storage).value_or("(missing)"), QByteArray("not a folder"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
