#include "calendar/store/initext.h"
#include "calendar/store/phonefile.h"
#include "calendar/store/storagefiles.h"
#include "calendar/store/todofile.h"
#include "tools/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

constexpr int Kills = 200;

// The counter of a text that the writer wrote whole ("<word> N" at its
// start and "end N" at its end, the same N); -1 when it is cut or mixed.
int wholeText(const QString &text, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() && match.captured(1) == match.captured(2) ? match.captured(1).toInt() : -1;
}

} // namespace

// Kills a writer of every data file at random moments: each file must then
// hold a whole state, one of the writer's saves.
class TestCrash : public QObject
{
    Q_OBJECT

    // What the program saw of the side files.
    mutable TDataFiles m_files;

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Whether every file holds a whole save; the memo's counter goes to
    // counter.
    void checkFiles(int &counter) const
    {
        counter =
            wholeText(LoadTodoText(m_files, path(StorageFile::Todo)), u"^count (\\d+)\r\nx{2000,}\r\nend (\\d+)$"_s);
        QVERIFY(counter > 0);

        // The phone list is saved after the memo: never a later round.
        const QList<TPhoneEntry> phones = LoadPhoneFile(m_files, path(StorageFile::Phone));
        QCOMPARE(phones.size(), 20);
        for (const TPhoneEntry &entry : phones) {
            QVERIFY2(entry.Phone.toInt() > 0 && entry.Phone.toInt() <= counter, qPrintable(entry.Phone));
            QCOMPARE(entry.Phone, phones[0].Phone);
            QVERIFY(entry.Other.size() >= 2000);
        }

        for (int month = 1; month <= 3; ++month) {
            const TIniText ini = TIniText::FromFile(path(StorageFile::Month(2024, month)));
            if (ini.Sections().isEmpty())
                continue; // a month the writer has not reached yet
            QCOMPARE(ini.ReadValue("Infos", "Version"), QByteArray("2"));
            for (const TIniSection &section : ini.Sections().sliced(1)) {
                const TIniEntry *notes = section.Find("DayData");
                QVERIFY2(notes, section.Name.constData());
                QVERIFY2(wholeText(QString::fromUtf8(notes->Value), u"^begin (\\d+) x{2000,} end (\\d+)$"_s) > 0,
                         section.Name.constData());
                QVERIFY(section.Find("Holiday"));
            }
        }
        const TIniText annual = TIniText::FromFile(path(StorageFile::Annual));
        for (const TIniSection &section : annual.Sections()) {
            QCOMPARE(section.Name, QByteArray("Annual"));
            for (const TIniEntry &entry : section.Entries)
                QVERIFY2(entry.Value.startsWith("annual "), entry.Value.constData());
        }
    }

private slots:
    void killedWriterLeavesWholeFiles()
    {
        QRandomGenerator random(QRandomGenerator::global()->generate());
        int counter = 0;
        for (int kill = 0; kill < Kills; ++kill) {
            QProcess writer;
            writer.start(QStringLiteral(DIARIX_CRASH_WRITER), {m_dir.path()});
            QVERIFY(writer.waitForStarted());
            QVERIFY(writer.waitForReadyRead(30000));
            QTest::qSleep(random.bounded(25));
            QCOMPARE(::kill(pid_t(writer.processId()), SIGKILL), 0);
            QVERIFY(writer.waitForFinished(30000));

            if (!QFile::exists(path(StorageFile::Phone)))
                continue; // killed before the first round of saves
            int saved = 0;
            checkFiles(saved);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(u"after kill %1"_s.arg(kill + 1)));
            QVERIFY(saved >= counter);
            counter = saved;
        }
        QVERIFY(counter > 0);

        // The writer's own saves never count as another program's changes,
        // and what the kills left behind goes at the next start.
        QVERIFY(QDir(m_dir.path()).entryList({u"*.conflict-*"_s}).isEmpty());
        const QStringList removed = RemoveWriteLeftovers(m_dir.path(), QDateTime::currentDateTime());
        qInfo("%d saves in %d kills; %lld leftovers removed", counter, Kills, qlonglong(removed.size()));
        // A suffix of random letters that happens to read as words stays.
        static const QRegularExpression keptLeftover(u"\\.[A-Za-z]{6}$"_s);
        const QStringList dataFiles{StorageFile::Annual,         StorageFile::Todo,
                                    StorageFile::Phone,          StorageFile::Month(2024, 1),
                                    StorageFile::Month(2024, 2), StorageFile::Month(2024, 3)};
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            QVERIFY2(dataFiles.contains(name) || dataFiles.contains(QString(name).remove(keptLeftover)),
                     qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
