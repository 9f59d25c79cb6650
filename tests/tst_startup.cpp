#include "testsupport.h"
#include "tools/atomicfile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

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

    static void Start(QProcess &diarix, const QProcessEnvironment &environment, const QStringList &arguments = {})
    {
        diarix.setProcessEnvironment(environment);
        diarix.setProcessChannelMode(QProcess::ForwardedChannels);
        diarix.start(QStringLiteral(DIARIX_EXECUTABLE), arguments);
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

    static QString MonthFile(const QString &storage, int year, int month)
    {
        return storage + QString::asprintf("/%.4d-%.2d.data", year, month);
    }

private slots:
    // Answered before the application object exists: no display is needed
    // and no file is touched.
    void commandLineAnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");

        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                              << QStringLiteral("Usage: diarix [options]\n") << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                                 << QStringLiteral("Diarix " DIARIX_VERSION "\n") << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 2 << QString()
                                        << QStringLiteral("diarix: Unknown option 'bogus'.\nUsage: diarix [options]\n");
    }

    void commandLineAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errors);

        QTemporaryDir home;
        QProcessEnvironment environment = Environment();
        for (const QString &name : environment.keys()) {
            if (name.startsWith(QStringLiteral("XDG_")) || name == u"HOME")
                environment.insert(name, home.path());
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess diarix;
        diarix.setProcessEnvironment(environment);
        diarix.start(QStringLiteral(DIARIX_EXECUTABLE), arguments);
        QVERIFY(diarix.waitForFinished(10000));
        QCOMPARE(diarix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(diarix.exitCode(), exitCode);
        const QString out = QString::fromLocal8Bit(diarix.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(diarix.readAllStandardError());
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        QVERIFY2(errors.isEmpty() ? err.isEmpty() : err.startsWith(errors), qPrintable(err));
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // --storage and --date for one run; a second start on that folder moves
    // the running window to its --date, and the settings keep no trace. The
    // months the program went to show as the month files it read, which
    // strace lists.
    void storageAndDateOfThisRun()
    {
        const QString stored = m_home.filePath(QStringLiteral("stored"));
        UseStorageFolder(stored);
        const QString storage = m_home.filePath(QStringLiteral("given"));
        EnsureFolderExists(storage);
        for (const auto &[year, month] : {std::pair{2031, 7}, {2031, 8}, {2032, 1}})
            WriteFileAtomically(MonthFile(storage, year, month),
                                "[Infos]\r\nVersion=2\r\n\r\n[2031-07-15]\r\nDayData=x\r\n");
        const QString trace = m_home.filePath(QStringLiteral("trace"));
        const auto read = [&](int year, int month) {
            const QByteArray name = QFileInfo(MonthFile(storage, year, month)).fileName().toUtf8();
            const QByteArray calls = ReadFileIfExists(trace).value_or(QByteArray());
            return calls.contains(name + "\", O_RDONLY");
        };

        QProcess diarix;
        diarix.setProcessEnvironment(Environment());
        diarix.setProcessChannelMode(QProcess::ForwardedChannels);
        diarix.start(QStringLiteral("strace"),
                     {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=openat"),
                      QStringLiteral("-o"), trace, QStringLiteral(DIARIX_EXECUTABLE), QStringLiteral("--storage"),
                      storage, QStringLiteral("--date"), QStringLiteral("2031-07-15")});
        QVERIFY2(diarix.waitForStarted(), "strace (see scripts/packages.txt) did not start");
        QTRY_VERIFY_WITH_TIMEOUT(read(2031, 7), 30000);

        QProcess second;
        second.setProcessEnvironment(Environment());
        second.start(QStringLiteral(DIARIX_EXECUTABLE),
                     {QStringLiteral("--storage=") + storage, QStringLiteral("--date=2032-01-02")});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(read(2032, 1), 10000);

        // The program is the first process of the trace; strace would not
        // pass the signal on.
        const QByteArray firstCall = ReadFileIfExists(trace).value_or(QByteArray()).split(' ').value(0);
        QCOMPARE(::kill(pid_t(firstCall.toInt()), SIGTERM), 0);
        QVERIFY(diarix.waitForFinished(10000));
        QCOMPARE(diarix.exitCode(), 0);
        QVERIFY(!read(2031, 8));
        QVERIFY(!QFile::exists(stored));
        const QByteArray settings =
            ReadFileIfExists(m_home.filePath(QStringLiteral("config/Olvane/Diarix.ini"))).value_or(QByteArray());
        QVERIFY2(settings.contains("DocumentPath=" + stored.toUtf8()), settings.constData());
        QVERIFY2(!settings.contains(storage.toUtf8()), settings.constData());
    }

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

    // A message of the start waits for an answer; the end of the session
    // must not, whether the box came up in the event loop (the storage
    // folder cannot be made) or before it (the day asked for is in a month
    // file that is a pipe).
    void endsOnSignalWhileAStartupMessageIsShown_data()
    {
        QTest::addColumn<QString>("storageName");
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("folder is a file") << QStringLiteral("a-file") << QStringList();
        QTest::newRow("month asked for is a pipe")
            << QStringLiteral("piped") << QStringList{QStringLiteral("--date=2031-02-03")};
    }

    void endsOnSignalWhileAStartupMessageIsShown()
    {
        QFETCH(QString, storageName);
        QFETCH(QStringList, arguments);
        const QString storage = m_home.filePath(storageName);
        if (arguments.isEmpty()) {
            WriteFileAtomically(storage, "not a folder");
        } else {
            EnsureFolderExists(storage);
            QCOMPARE(::mkfifo(QFile::encodeName(MonthFile(storage, 2031, 2)).constData(), 0600), 0);
        }
        UseStorageFolder(storage);

        QProcess diarix;
        Start(diarix, Environment(), arguments);
        QTest::qWait(2000); // the message box is up by now
        EndsWithinSeconds(diarix, SIGTERM);
        if (arguments.isEmpty())
            QCOMPARE(ReadFileIfExists(storage).value_or("(missing)"), QByteArray("not a folder"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
