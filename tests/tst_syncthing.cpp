#include "diarycopyclient.h"
#include "tools/atomicfile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString FolderId = u"diary"_s;

// A port of 127.0.0.1 that nothing listens on just now.
quint16 FreePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &size) == 0;
    ::close(probe);
    return bound ? ntohs(address.sin_port) : 0;
}

// One sync tool instance with a home of its own, on 127.0.0.1 only (no
// discovery, no relays), sharing its storage folder with one peer.
class TSyncInstance
{
public:
    TSyncInstance(const QString &home, const QString &folder)
        : m_home(home)
        , m_folder(folder)
        , m_port(FreePort())
    {
        QDir().mkpath(folder + u"/.stfolder"_s);
        // The lock keeps a second start on one computer off; shared, it would
        // keep the other computer's copy from starting.
        WriteFileAtomically(folder + u"/.stignore"_s, ".diarix.lock\n");
        QProcess generate;
        generate.start(Program(), {u"generate"_s, u"--home="_s + home});
        generate.waitForFinished(60000);
        QProcess deviceId;
        deviceId.start(Program(), {u"--home="_s + home, u"--device-id"_s});
        deviceId.waitForFinished(60000);
        static const QRegularExpression id(u"[A-Z0-9]{7}(-[A-Z0-9]{7}){7}"_s);
        DeviceId = id.match(QString::fromLatin1(deviceId.readAllStandardOutput())).captured();
    }

    ~TSyncInstance()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    static QString Program() { return QStandardPaths::findExecutable(u"syncthing"_s); }

    void Start(const TSyncInstance &peer)
    {
        const QString device = uR"(<device id="%1" name="%2" compression="metadata" introducer="false">
        <address>%3</address></device>)"_s;
        const QString config = uR"(<configuration version="36">
    <folder id="%1" label="%1" path="%2" type="sendreceive" rescanIntervalS="2" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="%3"></device><device id="%4"></device>
        <minDiskFree unit="%">0</minDiskFree>
    </folder>
    %5
    %6
    <gui enabled="false" tls="false"><address>127.0.0.1:0</address></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:%7</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <startBrowser>false</startBrowser>
    </options>
</configuration>
)"_s.arg(FolderId, m_folder, DeviceId, peer.DeviceId,
                            device.arg(DeviceId, u"self"_s, u"dynamic"_s),
                            device.arg(peer.DeviceId, u"peer"_s, u"tcp://127.0.0.1:%1"_s.arg(peer.m_port)))
                                   .arg(m_port);
        WriteFileAtomically(m_home + u"/config.xml"_s, config.toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"STNOUPGRADE"_s, u"1"_s);
        environment.insert(u"STNODEFAULTFOLDER"_s, u"1"_s);
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(m_home + u"/log.txt"_s);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(Program(), {u"serve"_s, u"--home="_s + m_home, u"--no-browser"_s, u"--no-restart"_s,
                                    u"--no-upgrade"_s});
        QVERIFY(m_process.waitForStarted());
    }

    QString Log() const { return QString::fromUtf8(ReadFileIfExists(m_home + u"/log.txt"_s).value_or("")); }

    QString DeviceId;

private:
    QString m_home;
    QString m_folder;
    quint16 m_port;
    QProcess m_process;
};

// Two storage folders, each with a sync tool instance that keeps it in
// step with the other.
struct TTwoComputers
{
    TTwoComputers()
    {
        SyncA.Start(SyncB);
        SyncB.Start(SyncA);
    }
    bool Running() const { return !SyncA.DeviceId.isEmpty() && !SyncB.DeviceId.isEmpty(); }

    QTemporaryDir Root;
    QString FolderA = Root.filePath(u"diary-a"_s);
    QString FolderB = Root.filePath(u"diary-b"_s);
    TSyncInstance SyncA{Root.filePath(u"sync-a"_s), FolderA};
    TSyncInstance SyncB{Root.filePath(u"sync-b"_s), FolderB};
};

QByteArray monthText(const QString &folder)
{
    return ReadFileIfExists(folder + u"/2024-03.data"_s).value_or(QByteArray());
}

// The words of words that text lacks; a word kept in a conflict block
// counts as kept.
QStringList missingWords(const QByteArray &text, const QStringList &words)
{
    QStringList missing;
    const QString decoded = QString::fromUtf8(text);
    for (const QString &word : words) {
        if (!decoded.contains(QRegularExpression(u"\\b"_s + word + u"\\b"_s)))
            missing.append(word);
    }
    return missing;
}

// Waits until the sync tool has brought both folders to the same month
// file, which then stays so for a few seconds.
bool settled(const QString &folderA, const QString &folderB)
{
    QByteArray last;
    int stable = 0;
    for (int waited = 0; waited < 180000; waited += 500) {
        const QByteArray a = monthText(folderA);
        if (a == monthText(folderB) && a == last) {
            if (++stable == 10)
                return true;
        } else {
            stable = 0;
        }
        last = a;
        QTest::qWait(500);
    }
    return false;
}

} // namespace

class TestSyncthing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (TSyncInstance::Program().isEmpty())
            QSKIP("syncthing is not installed (scripts/test-sync installs it)");
    }

    // Notes typed on either computer reach the other one through the real
    // sync tool, and show there while the program runs.
    void notesTypedOnBothSidesEndUpOnBoth()
    {
        const TTwoComputers computers;
        QVERIFY(computers.Running());
        const QString &folderA = computers.FolderA;
        const QString &folderB = computers.FolderB;
        const TSyncInstance &syncA = computers.SyncA;
        const TSyncInstance &syncB = computers.SyncB;
        TDiaryCopy a(folderA);
        TDiaryCopy b(folderB);

        QCOMPARE(a.Ask(u"type 2024-03-05 typed on A"_s), u"ok"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(b.Notes(u"2024-03-05"_s) == u"typed on A"_s, qPrintable(syncB.Log()), 120000);
        QCOMPARE(b.Ask(u"type 2024-03-06 typed on B"_s), u"ok"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(a.Notes(u"2024-03-06"_s) == u"typed on B"_s, qPrintable(syncA.Log()), 120000);
        QCOMPARE(a.Notes(u"2024-03-05"_s), u"typed on A"_s);
        QCOMPARE(b.Notes(u"2024-03-05"_s), u"typed on A"_s);
        QCOMPARE(b.Notes(u"2024-03-06"_s), u"typed on B"_s);
        QVERIFY(QDir(folderA).entryList({u"*sync-conflict*"_s, u"*.conflict-*"_s}, QDir::Files).isEmpty());
    }

    // Both computers type at once, a word every 0.7 s each, first on days
    // of their own in the same month, then on the same day, while the sync
    // tool carries each save to the other side: every word typed ends up in
    // both folders' month files (a day changed on both sides keeps both
    // versions).
    void concurrentTypingLosesNoWord()
    {
        const TTwoComputers computers;
        QVERIFY(computers.Running());
        const QString &folderA = computers.FolderA;
        const QString &folderB = computers.FolderB;
        const TSyncInstance &syncA = computers.SyncA;
        QStringList typed;
        QSet<TDiaryCopy *> stuck;
        {
            TDiaryCopy a(folderA);
            TDiaryCopy b(folderB);
            const struct
            {
                QString DayOfA;
                QString DayOfB;
            } phases[] = {{u"2024-03-05"_s, u"2024-03-06"_s}, {u"2024-03-07"_s, u"2024-03-07"_s}};
            constexpr int WordsPerPhase = 45;
            for (const auto &phase : phases) {
                for (int i = 0; i < WordsPerPhase; ++i) {
                    // A copy that stopped answering once is not asked again.
                    const auto type = [&](TDiaryCopy &copy, const QString &day, const QString &word) {
                        // Each word typed after a blank (a blank at the end of
                        // a note is not kept once the file is read again).
                        if (!stuck.contains(&copy) && copy.Ask(u"type "_s + day + u"  "_s + word) == u"ok"_s)
                            typed.append(word);
                        else
                            stuck.insert(&copy);
                        QTest::qWait(350);
                    };
                    type(a, phase.DayOfA, u"wa%1"_s.arg(i + phase.DayOfA.right(1).toInt() * 100));
                    type(b, phase.DayOfB, u"wb%1"_s.arg(i + phase.DayOfB.right(1).toInt() * 100));
                }
            }
            // The pause saves what was typed last; the sync tool carries it.
            QVERIFY2(settled(folderA, folderB), qPrintable(syncA.Log()));
            if (stuck.isEmpty()) {
                qInfo("told on A: %s", qPrintable(a.Ask(u"messages"_s)));
                qInfo("told on B: %s", qPrintable(b.Ask(u"messages"_s)));
            }
        }
        QVERIFY2(settled(folderA, folderB), qPrintable(syncA.Log()));
        const QStringList lostOnA = missingWords(monthText(folderA), typed);
        const QStringList lostOnB = missingWords(monthText(folderB), typed);
        qInfo("conflict copies: %lld on A, %lld on B",
              qlonglong(QDir(folderA).entryList({u"*.conflict-*"_s}, QDir::Files).size()),
              qlonglong(QDir(folderB).entryList({u"*.conflict-*"_s}, QDir::Files).size()));
        qInfo("words typed: %lld, found on A: %lld, found on B: %lld", qlonglong(typed.size()),
              qlonglong(typed.size() - lostOnA.size()), qlonglong(typed.size() - lostOnB.size()));
        QVERIFY2(lostOnA.isEmpty(), qPrintable(lostOnA.join(u' ') + u"\n"_s + QString::fromUtf8(monthText(folderA))));
        QVERIFY2(lostOnB.isEmpty(), qPrintable(lostOnB.join(u' ')));
        // A copy that stops answering (a box waiting for a click) types nothing.
        QVERIFY(stuck.isEmpty());
        // The diary is private, and the sync tool keeps it so.
        for (const QString &folder : {folderA, folderB}) {
            const QFile::Permissions mode = QFileInfo(folder + u"/2024-03.data"_s).permissions();
            QVERIFY(mode & QFile::ReadOwner && mode & QFile::WriteOwner);
            QVERIFY2(!(mode & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)),
                     qPrintable(folder));
        }
    }
};

QTEST_GUILESS_MAIN(TestSyncthing)
#include "tst_syncthing.moc"
