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

private slots:
    void endsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void endsCleanlyOnSignal()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        const QString storage = home.filePath(QStringLiteral("diary"));
        EnsureFolderExists(home.filePath(QStringLiteral("config/Olvane")));
        WriteFileAtomically(home.filePath(QStringLiteral("config/Olvane/Diarix.ini")),
                            "[Initial]\nDocumentPath=" + storage.toUtf8() + '\n');
        EnsureFolderExists(home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        const QDate today = QDate::currentDate();
        QProcess diarix;
        diarix.setProcessEnvironment(environment);
        diarix.setProcessChannelMode(QProcess::ForwardedChannels);
        diarix.start(QStringLiteral(DIARIX_EXECUTABLE), {});
        QVERIFY(diarix.waitForStarted());

        // The month of today is created before the event loop starts.
        const auto monthFile = [&](const QDate &day) {
            return storage + QString::asprintf("/%.4d-%.2d.data", day.year(), day.month());
        };
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(monthFile(today)) || QFile::exists(monthFile(QDate::currentDate())),
                                 30000);
        const QString month = QFile::exists(monthFile(today)) ? monthFile(today) : monthFile(QDate::currentDate());

        QCOMPARE(::kill(pid_t(diarix.processId()), signalNumber), 0);
        QVERIFY(diarix.waitForFinished(30000));
        QCOMPARE(diarix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(diarix.exitCode(), 0);
        QCOMPARE(ReadFileIfExists(month).value_or("(missing)"), QByteArray("[Infos]\r\nVersion=2\r\n\r\n"));
        QCOMPARE(QDir(storage).entryList(QDir::Files), QStringList{QFileInfo(month).fileName()});
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
