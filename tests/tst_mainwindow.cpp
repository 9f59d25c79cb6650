#include "app/mainwindow.h"
#include "calendar/kvcalendar.h"
#include "calendar/monthinifile.h"
#include "fakeosservices.h"
#include "frame/contexte.h"
#include "frame/framestrings.h"
#include "frame/language.h"
#include "frame/stringlist.h"
#include "testsupport.h"
#include "tools/atomicfile.h"
#include "tools/clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QDate March5(2024, 3, 5);

// Answers the next message box with the given button once it is shown.
void AnswerNextMessageBox(QMessageBox::StandardButton answer, QString *shownText)
{
    QTimer::singleShot(0, [answer, shownText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        *shownText = box->text();
        box->button(answer)->click();
    });
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<TkvContexte> m_contexte;
    std::unique_ptr<TkvStringList> m_strings;
    std::unique_ptr<TkvLanguage> m_language;
    QString m_storage;

    QString monthFile() const { return m_storage + QStringLiteral("/2024-03.data"); }

private slots:
    void init()
    {
        Clock::SetFixedToday(March5);
        m_contexte = std::make_unique<TkvContexte>(
            std::make_unique<TFakeOsServices>(m_home.path() + QStringLiteral("/bin/diarix"), QStringLiteral("bob")));
        m_storage = m_home.path() + QStringLiteral("/store/") + QString::fromLatin1(QTest::currentTestFunction());
        m_contexte->SetDocumentPath(m_storage);
        m_strings = std::make_unique<TkvStringList>();
        RegisterFrameStrings(*m_strings);
        const QString languages = m_home.path() + QStringLiteral("/Languages");
        m_language = std::make_unique<TkvLanguage>(QStringLiteral("English"), TLanguageFolders(languages, languages));
    }

    void cleanup()
    {
        m_language.reset();
        m_strings.reset();
        m_contexte.reset();
        Clock::SetFixedToday({});
    }

    void startOpensTodaysMonthInANewStorageFolder()
    {
        TfrmMainDiarix window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Diarix"));
        QCOMPARE(ReadFileIfExists(monthFile()).value_or("(missing)"), QByteArray("[Infos]\r\nVersion=2\r\n\r\n"));
        QCOMPARE(window.Store()->CurMonth, 3);
        QCOMPARE(window.Calendar()->CurrentDate(), FromQDate(March5));
        QCOMPARE(window.Store(), &window.Calendar()->MonthData());
    }

    // The grid's "Annual" switch decides whether ">>" lines are annual notes.
    void annualSwitchReachesTheStore()
    {
        TfrmMainDiarix window;
        TkvCalendar &calendar = *window.Calendar();
        QVERIFY(window.Store()->AnnualMode);
        calendar.Annual = false;
        calendar.ReloadData();
        QVERIFY(!window.Store()->AnnualMode);
        window.Store()->SetDayText(QStringLiteral(">>y"), FromQDate(March5));
        QCOMPARE(calendar.DayNotes(FromQDate(March5)), QStringLiteral(">>y"));

        calendar.Annual = true;
        calendar.SetDay(6);
        QVERIFY(window.Store()->AnnualMode);
    }

    void closingWritesThePendingDay()
    {
        TfrmMainDiarix window;
        window.show();
        window.Store()->SetDayText(QStringLiteral("dentist"), FromQDate(March5));
        QVERIFY(window.close());
        QVERIFY(ReadFileIfExists(monthFile()).value().contains("DayData=dentist"));
    }

    void failedWriteAtCloseCanKeepTheWindowOpen()
    {
        TfrmMainDiarix window;
        window.show();
        window.Store()->SetDayText(QStringLiteral("dentist"), FromQDate(March5));
        QFile::remove(monthFile());
        QVERIFY(QDir().mkdir(monthFile())); // a folder in the way of the file

        QString shown;
        AnswerNextMessageBox(QMessageBox::No, &shown);
        QVERIFY(!window.close());
        QVERIFY2(shown.contains(QDir::toNativeSeparators(monthFile())), qPrintable(shown));
        QVERIFY(window.isVisible());

        QVERIFY(QDir().rmdir(monthFile()));
        QVERIFY(window.close());
        QVERIFY(ReadFileIfExists(monthFile()).value().contains("DayData=dentist"));
    }

    void terminationShowsAFailedWriteAndCloses()
    {
        TfrmMainDiarix window;
        window.show();
        window.Store()->SetHoliday(true, FromQDate(March5));
        QFile::remove(monthFile());
        QVERIFY(QDir().mkdir(monthFile()));

        QString shown;
        AnswerNextMessageBox(QMessageBox::Ok, &shown);
        window.CloseForTermination();
        QVERIFY(!shown.isEmpty());
        QVERIFY(!window.isVisible());
        QVERIFY(QDir().rmdir(monthFile()));
    }

    void storageFolderThatCannotBeCreatedIsShownAndStartGoesOn()
    {
        WriteFileAtomically(m_storage, "a file where the folder should be");
        QString shown;
        AnswerNextMessageBox(QMessageBox::Ok, &shown);
        TfrmMainDiarix window;
        QVERIFY2(shown.contains(QDir::toNativeSeparators(m_storage)), qPrintable(shown));
        QVERIFY(window.Store());
        window.Calendar()->grab(); // paints without asking the store for anything
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
