#include "calendar/month/monthcells.h"
#include "calendar/store/monthinifile.h"
#include "calendar/grid/monthprint.h"
#include "tools/atomicfile.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QLocale French(QLocale::French, QLocale::France);

const TMonthPrintLook Look{QColor(0xEF, 0xEF, 0xEF),
                           QColor(0x9F, 0x9F, 0x9F),
                           {QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::blue)},
                           {QStringLiteral("Holiday"), QStringLiteral("Field 1"), QStringLiteral("Field 2")}};

// What a poppler tool prints about a PDF file.
QString Poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestMonthPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TMonthIniFile> m_store;

    QString writePdf(const QString &longNote, const QPageSize &pageSize)
    {
        m_store = std::make_unique<TMonthIniFile>(m_dir.path());
        m_store->JoursFeries = true;
        m_store->OpenMonth(EncodeDate(2026, 12, 1));
        m_store->SetDayText(QStringLiteral("Dentiste 9h"), EncodeDate(2026, 12, 10));
        m_store->SetHoliday(true, EncodeDate(2026, 12, 10));
        m_store->SetField(1, true, EncodeDate(2026, 12, 11));
        m_store->SetDayText(longNote, EncodeDate(2026, 12, 17));
        const TMonthLayout layout(2026, 12, 1);
        const TMonthPrintout printout =
            BuildMonthPrintout(TMonthCells(layout, *m_store, true, French), *m_store, 0, French);
        const QString path = m_dir.filePath(QStringLiteral("2026-12.pdf"));
        WriteFileAtomically(path, MonthPdf(printout, Look, pageSize));
        return path;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
    }

    // One landscape page of the paper size, with the month heading, a
    // holiday name and a note.
    void monthFitsOnePage_data()
    {
        QTest::addColumn<QPageSize>("pageSize");
        QTest::addColumn<QString>("pageLine");
        QTest::newRow("A4") << QPageSize(QPageSize::A4) << "842 x 595 pts (A4)";
        QTest::newRow("Letter") << QPageSize(QPageSize::Letter) << "792 x 612 pts (letter)";
    }

    void monthFitsOnePage()
    {
        QFETCH(QPageSize, pageSize);
        QFETCH(QString, pageLine);
        const QString pdf = writePdf(QStringLiteral("Marché"), pageSize);
        const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QStringLiteral("Pages:           1")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Page size:       ") + pageLine), qPrintable(info));
        const QString text = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const QString &expected :
             {QStringLiteral("décembre 2026"), QStringLiteral("25 - Noël"), QStringLiteral("Dentiste 9h"),
              QStringLiteral("Marché"), QStringLiteral("lundi")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    }

    // A note too long for its cell ends there with "…", and every day's full
    // notes follow on the next page.
    void longNotesContinueOnTheNextPage()
    {
        QStringList lines;
        for (int i = 1; i <= 25; ++i)
            lines.append(QStringLiteral("ligne %1").arg(i));
        const QString pdf = writePdf(lines.join(QStringLiteral("\r\n")), QPageSize(QPageSize::A4));
        const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QStringLiteral("Pages:           2")), qPrintable(info));
        const auto page = [&](int number) {
            return Poppler(QStringLiteral("pdftotext"),
                           {QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
                            QString::number(number), pdf, QStringLiteral("-")});
        };
        const QString month = page(1);
        QVERIFY2(month.contains(QChar(0x2026)) && !month.contains(QStringLiteral("ligne 25")), qPrintable(month));
        const QString notes = page(2);
        for (const QString &expected : {QStringLiteral("jeudi 17 décembre 2026"), QStringLiteral("ligne 25"),
                                        QStringLiteral("jeudi 10 décembre 2026"), QStringLiteral("Dentiste 9h")})
            QVERIFY2(notes.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + notes));
    }
};

QTEST_MAIN(TestMonthPdf)
#include "tst_monthpdf.moc"
