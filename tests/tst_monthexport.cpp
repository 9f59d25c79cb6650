#include "calendar/readers/monthexport.h"
#include "calendar/store/monthinifile.h"
#include "calendar/month/monthlayout.h"
#include "tools/atomicfile.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

const QLocale French(QLocale::French, QLocale::France);

// Index of the first of the two lines of a week cell in an HTML page: 7
// head lines, 9 heading-row lines, 16 lines per week row.
qsizetype weekCellLine(int row, int col)
{
    return 7 + 9 + (row - 1) * 16 + 1 + (col - 1) * 2;
}

QString cellTextLine(const QString &text)
{
    return QStringLiteral("<TD WIDTH=14%><P ALIGN=CENTER>") + text + QStringLiteral("</P>");
}

QString cellNotesLine(const QString &notes)
{
    return QStringLiteral("<P ALIGN=LEFT>") + notes + QStringLiteral("</P></TD>");
}

} // namespace

class TestMonthExport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMonthIniFile> m_store;

    // A store with the built-in holidays that has the month open.
    TMonthIniFile &openMonth(int year, int month)
    {
        m_store = std::make_unique<TMonthIniFile>(m_dir->path());
        m_store->JoursFeries = true;
        m_store->OpenMonth(EncodeDate(year, month, 1));
        return *m_store;
    }

    QStringList exportLines(TExportFormat format, int year, int month, int startOfWeek = 0, bool holidays = true)
    {
        return BuildExportLines(format, TMonthLayout(year, month, startOfWeek), *m_store, holidays, French);
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_store.reset(); }

    // The page always has six week rows, with empty cells before the first
    // and after the last day.
    void htmlPageRepeatsTheGrid_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<int>("firstCol");
        QTest::addColumn<QString>("firstDayName");
        QTest::addColumn<QString>("title");

        // 1 February 2026 is a Sunday.
        QTest::newRow("28 days from column 1, rows 5 and 6 blank") << 2 << 0 << 1 << "dimanche"
                                                                   << "février\t2026";
        // 1 March 2026 is a Sunday too: with Monday first it ends in row 6.
        QTest::newRow("31 days from column 7") << 3 << 1 << 7 << "lundi"
                                               << "mars\t2026";
    }

    void htmlPageRepeatsTheGrid()
    {
        QFETCH(int, month);
        QFETCH(int, startOfWeek);
        QFETCH(int, firstCol);
        QFETCH(QString, firstDayName);
        QFETCH(QString, title);

        TMonthIniFile &store = openMonth(2026, month);
        store.SetDayText(QStringLiteral("Dentiste"), EncodeDate(2026, month, 10));
        const QStringList lines = exportLines(TExportFormat::Html, 2026, month, startOfWeek);

        QCOMPARE(lines.size(), 115);
        QCOMPARE(lines.mid(0, 8), QStringList({
                                      QStringLiteral("<html>"),
                                      QStringLiteral("<head><meta charset=\"utf-8\">"),
                                      QStringLiteral("<title>%1</title>").arg(title),
                                      QStringLiteral("</head>"),
                                      QStringLiteral("<body>"),
                                      QStringLiteral("<P ALIGN=CENTER STYLE=\"margin-bottom: 0cm\">%1</P>").arg(title),
                                      QStringLiteral("<table width=\"100%\" border=\"1\">"),
                                      QStringLiteral("<TR VALIGN=TOP>"),
                                  }));
        QCOMPARE(lines.at(8), QStringLiteral("<TD WIDTH=14%><P ALIGN=CENTER>%1</P></TD>").arg(firstDayName));
        QCOMPARE(lines.at(15), QStringLiteral("</TR>"));
        QCOMPARE(lines.mid(112),
                 QStringList({QStringLiteral("</TABLE>"), QStringLiteral("</body>"), QStringLiteral("</html>")}));

        const int days = DaysInMonth(month, 2026);
        for (int row = 1; row <= 6; ++row) {
            QCOMPARE(lines.at(weekCellLine(row, 1) - 1), QStringLiteral("<TR VALIGN=TOP>"));
            QCOMPARE(lines.at(weekCellLine(row, 7) + 2), QStringLiteral("</TR>"));
            for (int col = 1; col <= 7; ++col) {
                const int day = (row - 1) * 7 + col - firstCol + 1;
                const bool inMonth = day >= 1 && day <= days;
                QString text = inMonth ? QString::number(day) : QString();
                if (month == 2 && day == 17)
                    text += QStringLiteral(" - Mardi Gras");
                if (month == 3 && day == 20)
                    text += QStringLiteral(" - Printemps");
                const QString notes = day == 10 ? QStringLiteral("Dentiste") : QString();
                QCOMPARE(lines.at(weekCellLine(row, col)), cellTextLine(text));
                QCOMPARE(lines.at(weekCellLine(row, col) + 1), cellNotesLine(notes));
            }
        }
    }

    void holidayNamesOnlyWhenShown()
    {
        openMonth(2026, 2);
        const QStringList lines = exportLines(TExportFormat::Html, 2026, 2, 0, false);
        QCOMPARE(lines.at(weekCellLine(3, 3)), cellTextLine(QStringLiteral("17")));
    }

    // Annual lines come first in both formats; markup in a note stays text
    // in the page, which keeps the note's lines, and quotes are doubled in
    // the list.
    void notesAreWrittenSafely()
    {
        TMonthIniFile &store = openMonth(2024, 3);
        store.SetDayText(
            QStringLiteral(">> anniversaire de \"Léa\"\r\nRéunion <b>R&D</b>\r\n<script>alert(1)</script>"),
            EncodeDate(2024, 3, 5));

        // 1 March 2024 is a Friday: the 5th lies in row 2, column 3.
        const QStringList html = exportLines(TExportFormat::Html, 2024, 3);
        QCOMPARE(html.size(), 115);
        QCOMPARE(html.at(weekCellLine(2, 3) + 1),
                 cellNotesLine(
                     QStringLiteral("&gt;&gt; anniversaire de &quot;Léa&quot;<br>Réunion &lt;b&gt;R&amp;D&lt;/b&gt;"
                                    "<br>&lt;script&gt;alert(1)&lt;/script&gt;")));

        const QStringList csv = exportLines(TExportFormat::Csv, 2024, 3);
        QCOMPARE(csv.size(), 31);
        QCOMPARE(csv.at(0), QStringLiteral("\"01/03/2024\";\"\""));
        QCOMPARE(csv.at(4), QStringLiteral("\"05/03/2024\";\">> anniversaire de \"\"Léa\"\"\r\nRéunion <b>R&D</b>\r\n"
                                           "<script>alert(1)</script>\""));
    }

    void csvHasOneLinePerDay()
    {
        openMonth(2026, 2);
        const QStringList csv = exportLines(TExportFormat::Csv, 2026, 2);
        QCOMPARE(csv.size(), 28);
        QCOMPARE(csv.last(), QStringLiteral("\"28/02/2026\";\"\""));
    }

    // Notes of a month the store does not hold are not the shown month's.
    void monthNotOpenInTheStoreExportsNoNotes()
    {
        TMonthIniFile &store = openMonth(2024, 3);
        store.SetDayText(QStringLiteral("Mars"), EncodeDate(2024, 3, 5));
        store.OpenMonth(EncodeDate(2024, 4, 1));
        for (const QString &line : exportLines(TExportFormat::Csv, 2024, 3))
            QVERIFY2(line.endsWith(QLatin1StringView(";\"\"")), qPrintable(line));
    }

    void fileName_data()
    {
        QTest::addColumn<int>("formatIndex");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty HTML: the storage folder") << 0 << ""
                                                        << "/diary/diarix.html";
        QTest::newRow("empty CSV") << 1 << ""
                                   << "/diary/diarix.csv";
        QTest::newRow("no extension") << 0 << "/tmp/mars"
                                      << "/tmp/mars.html";
        QTest::newRow("no extension, CSV") << 1 << "/tmp/mars"
                                           << "/tmp/mars.csv";
        QTest::newRow("dot in a folder only") << 1 << "/tmp/v1.2/mars"
                                              << "/tmp/v1.2/mars.csv";
        QTest::newRow("other extension kept") << 0 << "/tmp/mars.txt"
                                              << "/tmp/mars.txt";
        QTest::newRow("extension of the other format kept") << 1 << "/tmp/mars.htm"
                                                            << "/tmp/mars.htm";
        QTest::newRow("stored format out of range: HTML") << 5 << "/tmp/mars"
                                                          << "/tmp/mars.html";
        QTest::newRow("negative stored format: HTML") << -1 << ""
                                                      << "/diary/diarix.html";
        QTest::newRow("relative: from the storage folder") << 1 << "out/mars"
                                                           << "/diary/out/mars.csv";
    }

    void fileName()
    {
        QFETCH(int, formatIndex);
        QFETCH(QString, output);
        QFETCH(QString, expected);
        QCOMPARE(ExportFileName(ExportFormatFromIndex(formatIndex), output, QStringLiteral("/diary"),
                                QStringLiteral("diarix")),
                 expected);
    }

    // What a browser makes of the page: the day names and an accented note
    // as written, and a note's markup as text.
    void browserShowsThePage()
    {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not on PATH (scripts/setup installs it)");

        TMonthIniFile &store = openMonth(2024, 3);
        store.SetDayText(QStringLiteral("Fête à l'école de Zoé\r\n<script>document.title='x'</script>"),
                         EncodeDate(2024, 3, 5));
        const QString page = m_dir->filePath(QStringLiteral("mars.html"));
        const QStringList lines = exportLines(TExportFormat::Html, 2024, 3);
        WriteFileAtomically(page, ExportFileContent(TExportFormat::Html, lines));

        QTemporaryDir profile;
        QStringList arguments{QStringLiteral("--headless"),
                              QStringLiteral("--disable-gpu"),
                              QStringLiteral("--disable-quic"),
                              QStringLiteral("--no-first-run"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--user-data-dir=") + profile.path()};
        // Chromium's sandbox refuses to start as root.
        if (geteuid() == 0)
            arguments.append(QStringLiteral("--no-sandbox"));
        arguments << QStringLiteral("--dump-dom") << QUrl::fromLocalFile(page).toString();

        QProcess browser;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), profile.path());
        browser.setProcessEnvironment(environment);
        browser.start(chromium, arguments);
        QVERIFY2(browser.waitForFinished(60000), "chromium did not finish");
        QCOMPARE(browser.exitCode(), 0);
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());

        for (const char *day : {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"})
            QVERIFY2(dom.contains(QStringLiteral("<p align=\"CENTER\">%1</p>").arg(QLatin1StringView(day)),
                                  Qt::CaseInsensitive),
                     day);
        QVERIFY2(dom.contains(QStringLiteral("Fête à l'école de Zoé<br>")), qPrintable(dom));
        QVERIFY(dom.contains(QStringLiteral("&lt;script&gt;document.title='x'&lt;/script&gt;")));
        QVERIFY(!dom.contains(QStringLiteral("<script")));
        QVERIFY(dom.contains(QStringLiteral("<title>mars\t2024</title>")));
    }
};

QTEST_APPLESS_MAIN(TestMonthExport)
#include "tst_monthexport.moc"
