#include "calendar/store/inimerge.h"
#include "diarycopyclient.h"
#include "tools/atomicfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Keeps two storage folders in step the way a sync tool does: a data file
// changed in one folder since the last pass is written into the other under
// a temporary name of the tool's, then renamed over the file there. Only
// the diary's own files travel; the conflict copies each program keeps stay
// where they were made. A file changed in both folders between two passes
// is the sync tool's own conflict, which the tests arrange never to meet.
class TFolderSync
{
public:
    TFolderSync(QString a, QString b)
        : m_a(std::move(a))
        , m_b(std::move(b))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Pass(); });
        m_timer.start(100);
    }

    int Clashes = 0;

private:
    void Pass()
    {
        QStringList names = QDir(m_a).entryList({u"*.data"_s}, QDir::Files) +
                            QDir(m_b).entryList({u"*.data"_s}, QDir::Files);
        names.removeDuplicates();
        for (const QString &name : names) {
            const QByteArray a = ReadFileIfExists(QDir(m_a).filePath(name)).value_or(QByteArray());
            const QByteArray b = ReadFileIfExists(QDir(m_b).filePath(name)).value_or(QByteArray());
            const QByteArray synced = m_synced.value(name);
            if (a == b) {
                m_synced.insert(name, a);
            } else if (b == synced) {
                Bring(a, m_b, name);
            } else if (a == synced) {
                Bring(b, m_a, name);
            } else {
                ++Clashes;
                m_synced.insert(name, a);
            }
        }
    }

    void Bring(const QByteArray &content, const QString &folder, const QString &name)
    {
        const QString temporary = QDir(folder).filePath(u".syncthing."_s + name + u".tmp"_s);
        WriteFileAtomically(temporary, content);
        if (std::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(QDir(folder).filePath(name)).constData()) != 0)
            qWarning("cannot rename %s", qPrintable(temporary));
        m_synced.insert(name, content);
    }

    QString m_a;
    QString m_b;
    QHash<QString, QByteArray> m_synced;
    QTimer m_timer;
};

QStringList conflictCopies(const QString &folder)
{
    return QDir(folder).entryList({u"*.conflict-*"_s}, QDir::Files);
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    // Each copy types on a day, the second a second after the first; each
    // version reaches the other copy while it runs, so that one copy merges
    // at its save and the other while it shows the month.
    void bothCopiesEndWithBothNotes_data()
    {
        QTest::addColumn<QString>("dayOfB");
        QTest::newRow("different days of one month") << u"2024-03-06"_s;
        QTest::newRow("the same day") << u"2024-03-05"_s;
    }

    void bothCopiesEndWithBothNotes()
    {
        QFETCH(QString, dayOfB);
        const QString dayOfA = u"2024-03-05"_s;
        QTemporaryDir root;
        const QString folderA = root.filePath(u"a"_s);
        const QString folderB = root.filePath(u"b"_s);
        QVERIFY(QDir().mkpath(folderA) && QDir().mkpath(folderB));
        TFolderSync sync(folderA, folderB);
        TDiaryCopy a(folderA);
        TDiaryCopy b(folderB);
        QCOMPARE(a.Notes(dayOfA), QString());
        QCOMPARE(b.Notes(dayOfA), QString());

        QCOMPARE(a.Ask(u"type "_s + dayOfA + u" written on A"_s), u"ok"_s);
        QTest::qWait(1000);
        QCOMPARE(b.Ask(u"type "_s + dayOfB + u" written on B"_s), u"ok"_s);

        // Which copy meets the other's version at its save depends on when
        // each writes; either way both end with both notes, the one that
        // merged first first.
        const bool sameDay = dayOfA == dayOfB;
        const auto holdsBoth = [&](TDiaryCopy &copy) {
            const QString onA = copy.Notes(dayOfA);
            const QString onB = copy.Notes(dayOfB);
            if (!sameDay)
                return onA == u"written on A"_s && onB == u"written on B"_s;
            const QStringList lines = onA.split(u'\n');
            return lines.size() == 3 && lines[1].startsWith(u"\u2014\u2014 from the other copy, "_s) &&
                   QSet<QString>{lines[0], lines[2]} == QSet<QString>{u"written on A"_s, u"written on B"_s};
        };
        QTRY_VERIFY2_WITH_TIMEOUT(holdsBoth(b), qPrintable(b.Notes(dayOfA)), 15000);
        QTRY_VERIFY2_WITH_TIMEOUT(holdsBoth(a), qPrintable(a.Notes(dayOfA)), 15000);
        QCOMPARE(a.Notes(dayOfA), b.Notes(dayOfA));
        const QString month = u"2024-03.data"_s;
        QTRY_COMPARE_WITH_TIMEOUT(ReadFileIfExists(QDir(folderA).filePath(month)),
                                  ReadFileIfExists(QDir(folderB).filePath(month)), 5000);
        QCOMPARE(sync.Clashes, 0);

        QCOMPARE(conflictCopies(folderA).size() + conflictCopies(folderB).size(), sameDay ? 1 : 0);
        const QString toldOnA = a.Ask(u"messages"_s);
        const QString toldOnB = b.Ask(u"messages"_s);
        QCOMPARE(toldOnA.section(u' ', 1, 1).toInt() + toldOnB.section(u' ', 1, 1).toInt(), sameDay ? 1 : 0);
        if (sameDay)
            QVERIFY2((toldOnA + toldOnB).contains(dayOfA), qPrintable(toldOnA + toldOnB));
    }
};

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
