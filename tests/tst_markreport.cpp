#include "calendar/readers/markreport.h"
#include "calendar/readers/monthmarks.h"
#include "calendar/store/initext.h"
#include "calendar/store/linetext.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/monthupgrade.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"
#include "tools/textcodec.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {

const QString Field1 = QStringLiteral("Field 1");
const QString Field2 = QStringLiteral("Field 2");

// Expected report text written with plain line breaks.
QByteArray crLf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

QByteArray fileText(const QStringList &lines)
{
    return EncodeLocalText(JoinLinesCrLf(lines));
}

// The lines of a block of the report, from the line that starts it.
QStringList blockAt(const QStringList &lines, const QString &firstLine, int count)
{
    const qsizetype start = lines.indexOf(firstLine);
    return start < 0 ? QStringList{QStringLiteral("(no line %1)").arg(firstLine)} : lines.mid(start, count);
}

// A storage folder whose month files are written in the layout the store
// writes.
class TReportFolder
{
public:
    void Set(const QDate &day, QByteArrayView key, QByteArrayView value = "1")
    {
        m_months[{day.year(), day.month()}].WriteValue(day.toString(Qt::ISODate).toLatin1(), key, value);
    }

    QString Path() const { return m_dir.path(); }

    QStringList Report(const QDate &today, const QString &caption1 = Field1, const QString &caption2 = Field2)
    {
        for (auto month = m_months.cbegin(); month != m_months.cend(); ++month)
            month->SaveToFile(MonthFileNameIn(Path(), month.key().first, month.key().second));
        return BuildMarkReport(Path(), today, caption1, caption2);
    }

    // September 2004: five holidays, none on a Wednesday; field 1 on three
    // days, one of them a holiday and one a Wednesday; field 2 on none.
    void FillSeptember2004()
    {
        for (const int day : {2, 4, 11, 18, 25})
            Set(QDate(2004, 9, day), "Holiday");
        for (const int day : {4, 8, 10})
            Set(QDate(2004, 9, day), "Field1");
        // Tuesdays carry a mark of their own, so that counting them instead
        // of Wednesdays shows.
        Set(QDate(2004, 9, 7), "Field2", "0");
    }

private:
    QTemporaryDir m_dir;
    QMap<std::pair<int, int>, TIniText> m_months;
};

} // namespace

class TestMarkReport : public QObject
{
    Q_OBJECT

private slots:
    void septemberBlockAndClosingByteForByte()
    {
        TReportFolder folder;
        folder.FillSeptember2004();
        // Months before the first reported one never count.
        folder.Set(QDate(2004, 8, 11), "Field1");
        const QStringList lines = folder.Report(QDate(2004, 10, 1));
        // September 2004 has five Wednesdays (1, 8, 15, 22, 29), none a
        // holiday, one marked.
        QCOMPARE(fileText(lines), crLf(R"(2004/09
             Field 1|  03 |  27
             Field 2|  00 |  30
mer.         Field 1|  01 |  04
mer.         Field 2|  00 |  05
vac.         Field 1|  01 |  04
vac.         Field 2|  00 |  05
-------------------------------------------
2004
-------------------------------------------
             Field 1|0003 | 0027
             Field 2|0000 | 0030
mer.         Field 1|0001 | 0004
mer.         Field 2|0000 | 0005
vac.         Field 1|0001 | 0004
vac.         Field 2|0000 | 0005
-------------------------------------------
-------------------------------------------


--Total------------------------------------
             Field 1|0003 | 0027
             Field 2|0000 | 0030
mer.         Field 1|0001 | 0004
mer.         Field 2|0000 | 0005
vac.         Field 1|0001 | 0004
vac.         Field 2|0000 | 0005
-------------------------------------------
)"));
    }

    // Where the report stops, and how the running year closes it.
    void period_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("lastMonth");
        QTest::addColumn<int>("yearBlocks");
        QTest::addColumn<QString>("closingYear");
        QTest::addColumn<bool>("closingYearEmpty");

        QTest::newRow("on the 1st, the month before is the last")
            << QDate(2005, 3, 1) << "2005/02" << 1 << "2005" << false;
        QTest::newRow("after the 1st, the month is the last") << QDate(2005, 3, 2) << "2005/03" << 1 << "2005" << false;
        QTest::newRow("December closes its year") << QDate(2005, 12, 15) << "2005/12" << 2 << "2006" << true;
        QTest::newRow("1 January ends the year before") << QDate(2005, 1, 1) << "2004/12" << 1 << "2005" << true;
        QTest::newRow("1 September 2004: no month") << QDate(2004, 9, 1) << QString() << 0 << "2004" << true;
        QTest::newRow("before 2004: no month") << QDate(2003, 6, 10) << QString() << 0 << "2004" << true;
    }

    void period()
    {
        QFETCH(QDate, today);
        QFETCH(QString, lastMonth);
        QFETCH(int, yearBlocks);
        QFETCH(QString, closingYear);
        QFETCH(bool, closingYearEmpty);

        TReportFolder folder;
        folder.FillSeptember2004();
        const QStringList lines = folder.Report(today);

        QStringList monthLabels;
        for (const QString &line : lines) {
            if (line.size() == 7 && line[4] == u'/')
                monthLabels.append(line);
        }
        QCOMPARE(monthLabels.value(monthLabels.size() - 1), lastMonth);
        QCOMPARE(lines.size(), monthLabels.size() * 8 + yearBlocks * 12 + 20);

        const QStringList closing = lines.mid(lines.size() - 20);
        QCOMPARE(closing.first(), closingYear);
        if (closingYearEmpty) {
            for (int i = 2; i < 8; ++i)
                QVERIFY2(closing.at(i).endsWith(QLatin1StringView("|0000 | 0000")), qPrintable(closing.at(i)));
        }
        // The total counts every reported month.
        const QString totalField1 = monthLabels.isEmpty() ? QStringLiteral("0000") : QStringLiteral("0003");
        QCOMPARE(closing.at(13).section(u'|', 1, 1), totalField1 + u' ');
    }

    void yearBlockFollowsDecember()
    {
        TReportFolder folder;
        folder.FillSeptember2004();
        folder.Set(QDate(2004, 12, 1), "Field2");
        const QStringList lines = folder.Report(QDate(2005, 1, 1));
        QCOMPARE(blockAt(lines, QStringLiteral("2004/12"), 21).mid(8),
                 QStringList({
                     QStringLiteral("2004"),
                     QString(43, u'-'),
                     QStringLiteral("             Field 1|0003 | 0119"),
                     QStringLiteral("             Field 2|0001 | 0121"),
                     QStringLiteral("mer.         Field 1|0001 | 0017"),
                     QStringLiteral("mer.         Field 2|0001 | 0017"),
                     QStringLiteral("vac.         Field 1|0001 | 0004"),
                     QStringLiteral("vac.         Field 2|0000 | 0005"),
                     QString(43, u'-'),
                     QString(43, u'-'),
                     QString(),
                     QString(43, u'-'),
                     QStringLiteral("2005"),
                 }));
    }

    void longCaptionsAreCutToTheirColumns()
    {
        TReportFolder folder;
        const QStringList lines =
            folder.Report(QDate(2004, 10, 1), QStringLiteral("Réunions d'équipe du lundi"), QStringLiteral("Sport"));
        QCOMPARE(lines.mid(1, 6), QStringList({
                                      QStringLiteral("Réunions d'équipe du|  00 |  30"),
                                      QStringLiteral("               Sport|  00 |  30"),
                                      QStringLiteral("mer. Réunions d'équi|  00 |  05"),
                                      QStringLiteral("mer.           Sport|  00 |  05"),
                                      QStringLiteral("vac. Réunions d'équi|  00 |  00"),
                                      QStringLiteral("vac.           Sport|  00 |  00"),
                                  }));
    }

    void holidayWednesdayIsNoReportWeekday()
    {
        TReportFolder folder;
        folder.Set(QDate(2004, 9, 15), "Holiday");
        folder.Set(QDate(2004, 9, 15), "Field1");
        folder.Set(QDate(2004, 9, 22), "Field2");
        const QStringList lines = folder.Report(QDate(2004, 10, 1));
        QCOMPARE(lines.mid(3, 4), QStringList({
                                      QStringLiteral("mer.         Field 1|  00 |  04"),
                                      QStringLiteral("mer.         Field 2|  01 |  03"),
                                      QStringLiteral("vac.         Field 1|  01 |  00"),
                                      QStringLiteral("vac.         Field 2|  00 |  01"),
                                  }));
    }

    // The marks are read by the month file's own rules.
    void marksAreReadLikeTheStoreReadsThem()
    {
        TReportFolder folder;
        TIniText ini = TIniText::FromBytes("[Infos]\r\nVersion=2\r\n"
                                           "[2004-09-01]\r\nfield1 = 1 \r\nFIELD2=1\r\n"
                                           "[2004-09-02]\r\nField1=yes\r\nField2=0\r\n"
                                           "[2004-09-03]\r\nField1=1\r\nField1=0\r\n"
                                           "[2004-09-06]\r\nField1=1\r\n[2004-09-06]\r\nField2=1\r\n"
                                           "[2004-9-7]\r\nField1=1\r\n[2004-10-08]\r\nField1=1\r\n"
                                           "[2004-09-39]\r\nField1=1\r\n[2004-09-31]\r\nField1=1\r\n");
        ini.SaveToFile(MonthFileNameIn(folder.Path(), 2004, 9));
        const QStringList lines = folder.Report(QDate(2004, 10, 1));
        QCOMPARE(lines.mid(1, 2), QStringList({
                                      QStringLiteral("             Field 1|  01 |  29"),
                                      QStringLiteral("             Field 2|  02 |  28"),
                                  }));
    }

    // Odd lines read as the store reads them: its lookup of each day's
    // section and key, in the text it converts, is the reference.
    // A file from before versions names its days by the locale's short
    // date and is left as it is.
    void earlierLayoutIsCounted()
    {
        TReportFolder folder;
        const QString path = MonthFileNameIn(folder.Path(), 2004, 9);
        const QByteArray text = "[01/09/2004]\r\nField1=1\r\n[ 2/9/04 ]\r\nHoliday=1\r\nField2=1\r\n";
        WriteFileAtomically(path, text);
        const QStringList lines =
            BuildMarkReport(folder.Path(), QDate(2004, 10, 1), Field1, Field2, QLocale(QLocale::French, QLocale::France));
        QCOMPARE(lines.mid(1, 6), QStringList({
                                      QStringLiteral("             Field 1|  01 |  29"),
                                      QStringLiteral("             Field 2|  01 |  29"),
                                      QStringLiteral("mer.         Field 1|  01 |  04"),
                                      QStringLiteral("mer.         Field 2|  00 |  05"),
                                      QStringLiteral("vac.         Field 1|  00 |  01"),
                                      QStringLiteral("vac.         Field 2|  01 |  00"),
                                  }));
        QCOMPARE(ReadFileIfExists(path).value(), text);
    }

    void marksOfOddLines_data()
    {
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("line feeds and lone carriage returns")
            << QByteArray("[2004-09-01]\nField1=1\rHoliday=1\n\n[2004-09-02]\rField2=1");
        QTest::newRow("blanks and tabs around names, keys and values")
            << QByteArray("  [ 2004-09-01 ]  \r\n\t field1 \t=\t 1 \t\r\nHOLIDAY =1\r\n Field2= 1\r\n"
                          "[2004-09-02]\r\nField2 =1");
        QTest::newRow("values other than 1")
            << QByteArray("[2004-09-01]\r\nField1=01\r\nField2=11\r\nHoliday=\r\n"
                          "[2004-09-02]\r\nField1=1;\r\nField2=1 1\r\nHoliday=I\r\n[2004-09-03]\r\nHoliday = 1");
        QTest::newRow("comments and lines without =")
            << QByteArray("[2004-09-01]\r\n;Field1=1\r\nField2\r\nHoliday 1\r\n; [2004-09-02]\r\nField2=1");
        QTest::newRow("a section line without its bracket belongs to the section before")
            << QByteArray("[2004-09-02]\r\n[2004-09-03\r\nField1=1\r\n[2004-09-04]]\r\nField2=1");
        QTest::newRow("entries before the first section")
            << QByteArray("Field1=1\r\nHoliday=1\r\n[2004-09-01]\r\nField2=1");
        QTest::newRow("keys like the marks")
            << QByteArray("[2004-09-01]\r\nField=1\r\nField12=1\r\nField 1=1\r\nHolidays=1\r\nField\x011=1\r\n"
                          "F\r\n=1\r\n[2004-09-02]\r\nHoliday\t\t=1\r\nDayData=Field1=1");
        QTest::newRow("keys beyond ASCII, in UTF-8 and in Windows-1252") << QByteArray("[2004-09-01]\r\nF\xc3\xaf"
                                                                                       "eld1=1\r\nF\xef"
                                                                                       "eld2=1\r\n\xc3\x89"
                                                                                       "Holiday=1\r\n"
                                                                                       "[2004-09-02]\r\nField2=1");
        QTest::newRow("byte order marks before a section's name and before a key")
            << QByteArray("[\xef\xbb\xbf"
                          "2004-09-01]\r\nHoliday=1\r\n[2004-09-02]\r\n\xef\xbb\xbf"
                          "Field1=1\r\n"
                          "[2004-09-0\xef\xbb\xbf"
                          "3]\r\nField2=1");
        QTest::newRow("short lines at the end of the text")
            << QByteArray("[2004-09-01]\r\nField1=1\r\n[2004-09-02]\r\nField2=");
        QTest::newRow("byte order mark, and a NUL that ends the text")
            << QByteArray("\xef\xbb\xbf[2004-09-01]\r\nField1=1\r\n[2004-09-02]\r\nField1=1\0\r\nField2=1", 52);
        QTest::newRow("an earlier layout: days named by the locale's short date")
            << QByteArray("[01/09/2004]\r\nField1=1\r\n[ 2/9/04 ]\r\nHoliday=1\r\n[2004-09-03]\r\nField2=1");
        QTest::newRow("the current layout, its days named by the short date are none")
            << QByteArray("[Infos]\r\nversion = 2\r\n[01/09/2004]\r\nField1=1\r\n[2004-09-02]\r\nField2=1");
        QTest::newRow("the last version given counts")
            << QByteArray("[Infos]\r\nVersion=2\r\n[01/09/2004]\r\nField1=1\r\n[Infos]\r\nVersion=1\r\n"
                          "[2004-09-02]\r\nField2=1");
    }

    void marksOfOddLines()
    {
        QFETCH(QByteArray, text);
        const QLocale french(QLocale::French, QLocale::France);
        bool upgraded = false;
        const TIniText store = UpgradeMonthText(text, french, upgraded);
        const TMarkKeys keys;
        TMonthMarks marks(2004, 9, keys);
        marks.Read(text, french);
        int set = 0;
        for (int day = 1; day <= 30; ++day) {
            const QByteArray section = DaySectionName(EncodeDate(2004, 9, day));
            for (const auto &[mark, key] :
                 {std::pair{TMarkKeys::Holiday, HolidayKey.toByteArray()}, std::pair{TMarkKeys::Field1, FieldKey(1)},
                  std::pair{TMarkKeys::Field2, FieldKey(2)}}) {
                const bool expected = store.ReadValue(section, key) == "1";
                QVERIFY2(
                    marks.IsSet(day, mark) == expected,
                    qPrintable(QStringLiteral("day %1, %2: %3").arg(day).arg(QLatin1StringView(key)).arg(expected)));
                set += expected;
            }
        }
        // Each case sets a mark somewhere, so that reading nothing fails.
        QVERIFY(set > 0);
    }

    void unreadableMonthFileStopsTheReport()
    {
        TReportFolder folder;
        const QString blocked = MonthFileNameIn(folder.Path(), 2004, 11);
        QVERIFY(QDir().mkpath(blocked)); // a folder in the file's place
        try {
            folder.Report(QDate(2005, 1, 10));
            QFAIL("no error");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(blocked)), qPrintable(error.message()));
        }
    }
};

QTEST_APPLESS_MAIN(TestMarkReport)
#include "tst_markreport.moc"
