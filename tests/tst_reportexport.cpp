#include "app/appstrings.h"
#include "app/exportcommand.h"
#include "app/exportdialog.h"
#include "app/reportcommand.h"
#include "calendar/store/initext.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/monthinifile.h"
#include "calendarfixture.h"
#include "fakedesktop.h"
#include "frame/language/framestrings.h"
#include "frame/language/stringlist.h"
#include "messageboxes.h"
#include "platform/desktop/dialogs.h"
#include "support/files.h"
#include "support/frameglobals.h"
#include "tools/atomicfile.h"
#include "tools/dates.h"
#include "tools/errors.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Runs an action on the export dialog once it is shown modally; the action
// closes it.
void WhenExportDialogShows(std::function<void(TFrmExport &)> action)
{
    QTimer::singleShot(0, [action = std::move(action)] {
        auto *dialog = qobject_cast<TFrmExport *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(*dialog);
    });
}

void Choose(TFrmExport &dialog, int format, const QString &output)
{
    dialog.findChild<QComboBox *>(QStringLiteral("cbFormat"))->setCurrentIndex(format);
    dialog.findChild<QLineEdit *>(QStringLiteral("edOutput"))->setText(output);
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    TFrameStrings m_strings;
    std::unique_ptr<TCalendarFixture> m_fixture;
    QTemporaryDir m_exports;

    QString exportPath(const QString &name) const { return m_exports.filePath(name); }
    QString reportFile() const { return m_fixture->Folder() + QStringLiteral("/Report.txt"); }

    void storeExportSettings(int format, const QString &file)
    {
        GlobalContexte->WriteInitialInteger(QStringLiteral("ExportFormat"), format);
        GlobalContexte->WriteInitialString(QStringLiteral("ExportFile"), file);
    }

private slots:
    void initTestCase() { RegisterAppStrings(m_strings); }

    void init() { m_fixture = std::make_unique<TCalendarFixture>(); }

    void cleanup()
    {
        m_fixture.reset();
        QCOMPARE(Dialogs::PendingAnswers(), 0);
    }

    void dialogOffersTheFormatsAndTheSaveDialog()
    {
        storeExportSettings(1, QStringLiteral("/tmp/mars.csv"));
        TFrmExport dialog;
        dialog.EnsureFormCreated();
        for (const char *name : {"lbFormat", "Label1"})
            QVERIFY2(dialog.findChild<QLabel *>(QLatin1StringView(name)), name);
        auto *format = dialog.findChild<QComboBox *>(QStringLiteral("cbFormat"));
        auto *output = dialog.findChild<QLineEdit *>(QStringLiteral("edOutput"));
        auto *browse = dialog.findChild<QToolButton *>(QStringLiteral("_sbOutput"));
        QVERIFY(format && output && browse);
        QCOMPARE(format->count(), 2);
        QCOMPARE(format->itemText(0), QStringLiteral("html"));
        QCOMPARE(format->itemText(1), QStringLiteral("csv"));
        QCOMPARE(dialog.Format(), TExportFormat::Csv);
        QCOMPARE(dialog.Output(), QStringLiteral("/tmp/mars.csv"));

        Dialogs::QueueAnswer(QStringLiteral("/tmp/avril.txt"));
        browse->click();
        QCOMPARE(dialog.Output(), QStringLiteral("/tmp/avril.txt"));
        // The filter chosen there does not change the format.
        QCOMPARE(dialog.Format(), TExportFormat::Csv);
        Dialogs::QueueAnswer(std::nullopt);
        browse->click();
        QCOMPARE(dialog.Output(), QStringLiteral("/tmp/avril.txt"));
    }

    // The "..." picker starts on the file the export would write, in the
    // storage folder for an empty or relative output, not in the folder the
    // program was started from.
    void outputPickerStartsWhereTheExportGoes_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("start"); // relative: in the storage folder
        QTest::newRow("empty") << QString() << QString(); // the program's name, as an HTML page
        QTest::newRow("relative") << QStringLiteral("exports/mars.csv") << QStringLiteral("exports/mars.csv");
        QTest::newRow("absolute") << QStringLiteral("/tmp/mars.csv") << QStringLiteral("/tmp/mars.csv");
    }

    void outputPickerStartsWhereTheExportGoes()
    {
        QFETCH(QString, output);
        QFETCH(QString, start);
        if (start.isEmpty())
            start = GlobalContexte->GetApplicationName() + QStringLiteral(".html");
        storeExportSettings(0, output);
        TFrmExport dialog;
        dialog.EnsureFormCreated();
        Dialogs::QueueAnswer(std::nullopt);
        dialog.findChild<QToolButton *>(QStringLiteral("_sbOutput"))->click();
        QCOMPARE(QDir::cleanPath(Dialogs::LastRequest().Initial.toString()),
                 QDir::cleanPath(QDir(GlobalContexte->GetDocumentPath()).filePath(start)));
    }

    void cancelExportsNothingButRemembersBoth()
    {
        FakeDesktop desktop;
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        storeExportSettings(0, exportPath(QStringLiteral("mars")));
        WhenExportDialogShows([this](TFrmExport &dialog) {
            Choose(dialog, 1, exportPath(QStringLiteral("avril")));
            dialog.BtCancel()->click();
        });
        RunExportCommand(nullptr, m_fixture->Diary(), calendar->Layout(), m_fixture->Diary().Holidays().Shown);
        QVERIFY(desktop.Opened.isEmpty());
        QVERIFY(QDir(m_exports.path()).isEmpty());
        QCOMPARE(GlobalContexte->ReadInitialInteger(QStringLiteral("ExportFormat")), 1);
        QCOMPARE(GlobalContexte->ReadInitialString(QStringLiteral("ExportFile")), exportPath(QStringLiteral("avril")));
    }

    // The notes as the calendar holds them, before they reach the disk,
    // in a name that gets its extension.
    void exportWritesTheShownMonthAndOpensIt()
    {
        FakeDesktop desktop;
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        calendar->Diary().SetDayText(calendar->CurrentDate(), QStringLiteral("Réunion \"budget\""));
        QWidget parent;
        QFont font = parent.font();
        font.setPointSize(17);
        parent.setFont(font);
        QFont shownFont;
        WhenExportDialogShows([&](TFrmExport &dialog) {
            shownFont = dialog.font();
            Choose(dialog, 1, exportPath(QStringLiteral("mars")));
            dialog.BtOK()->click();
        });
        RunExportCommand(&parent, m_fixture->Diary(), calendar->Layout(), m_fixture->Diary().Holidays().Shown);

        QCOMPARE(shownFont.pointSize(), 17);
        const QString file = exportPath(QStringLiteral("mars.csv"));
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(file)});
        const QList<QByteArray> lines = fileBytes(file).split('\n');
        QCOMPARE(lines.size(), 31 + 1);
        QVERIFY(lines.last().isEmpty());
        const QString date = FormatShortDate(QDate(2026, 3, 10), QLocale::system());
        QCOMPARE(lines.at(9), ("\"" + date + "\";\"Réunion \"\"budget\"\"\"\r").toUtf8());
    }

    void emptyOutputExportsIntoTheStorageFolder()
    {
        FakeDesktop desktop;
        auto calendar = m_fixture->Create(QDate(2026, 2, 10));
        storeExportSettings(7, QString()); // no such format
        WhenExportDialogShows([](TFrmExport &dialog) { dialog.BtOK()->click(); });
        RunExportCommand(nullptr, m_fixture->Diary(), calendar->Layout(), m_fixture->Diary().Holidays().Shown);

        const QString file =
            m_fixture->Folder() + u'/' + GlobalContexte->GetApplicationName() + QStringLiteral(".html");
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(file)});
        const QByteArray page = fileBytes(file);
        QVERIFY2(page.startsWith("<html>\r\n<head><meta charset=\"utf-8\">\r\n"), page.constData());
        QCOMPARE(page.count("\r\n"), 115);
        QCOMPARE(GlobalContexte->ReadInitialInteger(QStringLiteral("ExportFormat")), 0);
    }

    // An existing file is replaced only once the user agreed; the diary's
    // own files never are.
    void exportAsksBeforeReplacingAndRefusesDiaryFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");

        QTest::newRow("replace") << QStringLiteral("mars.csv") << int(QMessageBox::Yes) << true;
        QTest::newRow("keep") << QStringLiteral("mars.csv") << int(QMessageBox::No) << false;
        QTest::newRow("a month of the diary") << QStringLiteral("2026-02.data") << int(QMessageBox::Yes) << false;
        QTest::newRow("the to-do memo, through a link") << QStringLiteral("link.csv") << int(QMessageBox::Yes) << false;
    }

    void exportAsksBeforeReplacingAndRefusesDiaryFiles()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        FakeDesktop desktop;
        auto calendar = m_fixture->Create(QDate(2026, 2, 10));
        const QString folder = m_fixture->Folder();
        WriteFileAtomically(folder + QStringLiteral("/mars.csv"), "earlier");
        WriteFileAtomically(folder + QStringLiteral("/ToDo.data"), "earlier");
        QFile::remove(folder + QStringLiteral("/link.csv"));
        QVERIFY(QFile::link(folder + QStringLiteral("/ToDo.data"), folder + QStringLiteral("/link.csv")));
        const QString target = QFileInfo(folder + u'/' + name).canonicalFilePath();
        const QByteArray before = fileBytes(target);
        storeExportSettings(1, name); // relative: in the storage folder
        WhenExportDialogShows([](TFrmExport &dialog) { dialog.BtOK()->click(); });
        TMessageBoxAnswerer answerer{QMessageBox::StandardButton(answer)};
        QString error;
        try {
            RunExportCommand(nullptr, m_fixture->Diary(), calendar->Layout(), m_fixture->Diary().Holidays().Shown);
        } catch (const EFileError &refused) {
            error = refused.message();
        }
        QCOMPARE(fileBytes(target) != before, replaced);
        QCOMPARE(desktop.Opened.size(), replaced ? 1 : 0);
        if (name.endsWith(QStringLiteral(".data")) || name.startsWith(QStringLiteral("link"))) {
            QVERIFY(answerer.Shown.isEmpty());
            QVERIFY2(error.contains(QDir::toNativeSeparators(folder + u'/' + name)), qPrintable(error));
        } else {
            QCOMPARE(answerer.Shown.size(), 1);
        }
    }

    void reportIsWrittenIntoTheStorageFolderAndOpened()
    {
        FakeDesktop desktop;
        auto calendar = m_fixture->Create(QDate(2004, 10, 1));
        TIniText september;
        september.WriteValue("2004-09-08", "Field1", "1");
        september.SaveToFile(m_fixture->MonthFile(2004, 9));
        RunReportCommand(m_fixture->Diary(), QStringLiteral("Sport"), QStringLiteral("Lecture"));

        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(reportFile())});
        const QByteArray report = fileBytes(reportFile());
        QVERIFY2(report.startsWith("2004/09\r\n"
                                   "               Sport|  01 |  29\r\n"
                                   "             Lecture|  00 |  30\r\n"
                                   "mer.           Sport|  01 |  04\r\n"),
                 report.constData());
        QVERIFY(report.endsWith("-------------------------------------------\r\n"));
        QCOMPARE(report.count("\r\n"), 8 + 20);
    }

    void unreadableMonthFileLeavesTheReportUnwritten()
    {
        FakeDesktop desktop;
        auto calendar = m_fixture->Create(QDate(2004, 12, 10));
        WriteFileAtomically(reportFile(), "earlier report");
        QVERIFY(QDir().mkpath(m_fixture->MonthFile(2004, 10))); // a folder in the file's place
        try {
            RunReportCommand(m_fixture->Diary(), QStringLiteral("Sport"), QStringLiteral("Lecture"));
            QFAIL("no error");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("2004-10.data")), qPrintable(error.message()));
        }
        QCOMPARE(fileBytes(reportFile()), QByteArray("earlier report"));
        QVERIFY(desktop.Opened.isEmpty());
    }
};

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
