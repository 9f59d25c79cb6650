#include "app/application.h"
#include "app/parameters.h"
#include "app/phonelistmodel.h"
#include "calendar/store/diary.h"
#include "calendar/store/initext.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/storagewatcher.h"
#include "controls/kvlabel.h"
#include "fakedesktop.h"
#include "mainwindowfixture.h"
#include "messageboxes.h"
#include "platform/desktop/dialogs.h"
#include "support/appmain.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QDate March5 = TMainWindowFixture::Today;

// Acts on the next modal dialog of the given kind once it shows, from
// inside its event loop, and records that it showed.
template <typename Dialog> class TNextDialog
{
public:
    explicit TNextDialog(std::function<void(Dialog &)> act)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, act] {
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                m_timer.stop();
                Shown = true;
                act(*dialog);
            }
        });
        m_timer.start(5);
    }

    bool Shown = false;

private:
    QTimer m_timer;
};

// A diary folder with a note on 5 March 2024, a to-do text and a phone
// entry.
void WriteDiary(const QString &folder, const QString &note, const QByteArray &toDo, const QByteArray &phone)
{
    EnsureFolderExists(folder);
    TMonthIniFile store(folder);
    store.OpenMonth(FromQDate(March5));
    store.SetDayText(note, FromQDate(March5));
    store.Flush();
    WriteFileAtomically(folder + QStringLiteral("/ToDo.data"), toDo);
    WriteFileAtomically(folder + QStringLiteral("/Phone.data"), phone);
}

// Runs a command the way the event loop does, where an error reaching it
// is shown in a message box; returns once the command has ended.
void RunFromEventLoop(QObject *context, const std::function<void()> &command)
{
    bool ended = false;
    QTimer::singleShot(0, context, [&] {
        const auto done = qScopeGuard([&] { ended = true; });
        command();
    });
    QTRY_VERIFY(ended);
}

void ChooseUserFolder(TFrmParameters &dialog, const QString &folder)
{
    dialog.findChild<QCheckBox *>(QStringLiteral("cbUserPath"))->setChecked(true);
    dialog.findChild<QLineEdit *>(QStringLiteral("edUserPath"))->setText(folder);
}

// Replaces a file the way sync tools do: the new version is written under a
// temporary name of theirs, then renamed over the old one.
// The other computer's version, written there after it had received this
// one's last save: a sync tool gives the file that computer's time.
void WriteAsSyncTool(const QString &path, const QByteArray &data)
{
    const QFileInfo target(path);
    const QString temporary = target.dir().filePath(QStringLiteral(".syncthing.%1.tmp").arg(target.fileName()));
    WriteFileAtomically(temporary, data);
    QFile written(temporary);
    QVERIFY(written.open(QIODevice::ReadWrite) &&
            written.setFileTime(QDateTime::currentDateTime().addMSecs(SyncDelayMs + 1000),
                                QFileDevice::FileModificationTime));
    QVERIFY(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0);
}

QString ToDoText(const TfrmMainDiarix &window)
{
    return Control<QPlainTextEdit>(window, "moToDo")->toPlainText();
}

} // namespace

class TestMainCommands : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;
    QString Folder(const QString &name) const { return m_fixture.Home() + u'/' + name; }

private slots:
    void init() { m_fixture.Init(); }
    void cleanup()
    {
        m_fixture.Cleanup();
        QCOMPARE(Dialogs::PendingAnswers(), 0);
    }

    void parametersWithoutChangeKeepTheDiary()
    {
        WriteDiary(m_fixture.Storage(), QStringLiteral("dentist"), "buy milk", "Anna|06|\r\n");
        auto window = TMainWindowFixture::Open();
        TNextDialog<TFrmParameters> ok([](TFrmParameters &dialog) { dialog.BtOK()->click(); });
        window->cmParametersClick();
        QVERIFY(ok.Shown);
        QCOMPARE(DayNotes(*window), QStringLiteral("dentist"));
        QCOMPARE(ToDoText(*window), QStringLiteral("buy milk"));
        QCOMPARE(window->PhoneList()->Entries().size(), 1);
        QCOMPARE(m_fixture.Contexte().GetDocumentPath(), m_fixture.Storage());
    }

    // Whatever the first day of the week was and becomes in the dialog,
    // the weekday chosen in "Change color on" is the first column whose
    // strip colour changes, and the one the dialog shows again.
    void colorChangeFollowsTheStartOfWeek_data()
    {
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<int>("weekday"); // 0 = Sunday
        for (int start = 0; start < 7; ++start) {
            for (int weekday = 0; weekday < 7; ++weekday)
                QTest::addRow("start %d, change on %d", start, weekday) << start << weekday;
        }
    }

    void colorChangeFollowsTheStartOfWeek()
    {
        QFETCH(int, startOfWeek);
        QFETCH(int, weekday);
        const QString name = QLocale::system().dayName(weekday == 0 ? 7 : weekday, QLocale::LongFormat);
        auto window = TMainWindowFixture::Open();
        TkvCalendar &calendar = *window->Calendar();
        // The dialog opens on the other first day of the week.
        calendar.SetStartOfWeek((startOfWeek + 3) % 7);
        TNextDialog<TFrmParameters> choose([&](TFrmParameters &dialog) {
            dialog.findChild<QComboBox *>(QStringLiteral("cbStartOfWeek"))->setCurrentIndex(startOfWeek);
            auto *days = dialog.findChild<QComboBox *>(QStringLiteral("cbDays"));
            QCOMPARE(days->itemText(0), QLocale::system().dayName(startOfWeek == 0 ? 7 : startOfWeek));
            days->setCurrentIndex(days->findText(name));
            dialog.BtOK()->click();
        });
        window->cmParametersClick();
        QCOMPARE(calendar.StartOfWeek(), startOfWeek);

        int column = 1;
        while (calendar.Layout().WeekdayOfColumn(column) != weekday)
            ++column;
        QCOMPARE(calendar.Settings().ColorChange, column - 1);
        // Row 2 is a whole week of the month: the strip changes at the
        // chosen column and nowhere else.
        TCalendarSettings look = calendar.Settings();
        look.Color1 = 0x00FFFFFF;
        look.Color2 = 0x00000000;
        calendar.SetSettings(look);
        const QImage image = calendar.grab().toImage();
        const auto strip = [&](int col) {
            const QRect cell = calendar.CellRectOf(col, 2);
            return image.pixelColor(cell.left() + 3, cell.top() + 8);
        };
        for (int col = 2; col <= 7; ++col)
            QCOMPARE(strip(col) != strip(col - 1), col == column);

        QString shownAgain;
        TNextDialog<TFrmParameters> reopen([&](TFrmParameters &dialog) {
            shownAgain = dialog.findChild<QComboBox *>(QStringLiteral("cbDays"))->currentText();
            dialog.BtCancel()->click();
        });
        window->cmParametersClick();
        QCOMPARE(shownAgain, name);
    }

    // The menu offers the mark report when the parameters say so.
    void reportItemFollowsTheParameters()
    {
        auto window = TMainWindowFixture::Open();
        auto *report = Control<QAction>(*window, "cmReport");
        for (const bool shown : {true, false}) {
            TNextDialog<TFrmParameters> choose([&](TFrmParameters &dialog) {
                QCOMPARE(dialog.cbReportVisible()->isChecked(), !shown);
                dialog.cbReportVisible()->setChecked(shown);
                dialog.BtOK()->click();
            });
            window->cmParametersClick();
            QCOMPARE(report->isVisible(), shown);
        }
    }

    void parametersApplyWhatTheDialogHolds()
    {
        auto window = TMainWindowFixture::Open();
        TNextDialog<TFrmParameters> edit([](TFrmParameters &dialog) {
            QCOMPARE(dialog.edField1()->text(), QStringLiteral("Field 1"));
            dialog.edField1()->setText(QStringLiteral("Sport & Co"));
            dialog.edDoc2()->setText(QStringLiteral("/home/bob/plan.ods"));
            dialog.cbAnnual()->setChecked(false);
            dialog.cbJoursFeries()->setChecked(false);
            dialog.findChild<QComboBox *>(QStringLiteral("cbStartOfWeek"))->setCurrentIndex(1);
            QFont font = dialog.font();
            font.setPointSize(15);
            dialog.setFont(font);
            dialog.BtOK()->click();
        });
        window->cmParametersClick();
        QCOMPARE(window->Calendar()->StartOfWeek(), 1);
        QVERIFY(!window->Calendar()->Settings().Annual);
        QVERIFY(!window->Calendar()->Settings().JoursFeriesDefaut);
        QCOMPARE(window->font().pointSize(), 15);
        QCOMPARE(Control<TkvLabel>(*window, "_sbDoc2")->Caption(), QStringLiteral("plan"));
        // The user's "&" is shown as written, not as a shortcut mark.
        QCOMPARE(Control<QCheckBox>(*window, "_cbField1")->text(), QStringLiteral("Sport && Co"));
        QVERIFY(window->close());
        QCOMPARE(m_fixture.Contexte().ReadInitialString(QStringLiteral("Field1")), QStringLiteral("Sport & Co"));
    }

    void cancelledParametersChangeNothing()
    {
        auto window = TMainWindowFixture::Open();
        TNextDialog<TFrmParameters> cancel([this](TFrmParameters &dialog) {
            ChooseUserFolder(dialog, Folder(QStringLiteral("other")));
            dialog.edField1()->setText(QStringLiteral("changed"));
            dialog.BtCancel()->click();
        });
        window->cmParametersClick();
        QCOMPARE(m_fixture.Contexte().GetDocumentPath(), m_fixture.Storage());
        QCOMPARE(Control<QCheckBox>(*window, "_cbField1")->text(), QStringLiteral("Field &1"));
    }

    // After the change the window shows the diary of the new folder: the
    // selected day, the to-do memo and the phone list; the old folder keeps
    // what was saved before the dialog opened.
    void newStorageFolderIsShown_data()
    {
        QTest::addColumn<bool>("emptyFolder");
        QTest::newRow("folder with a diary") << false;
        QTest::newRow("empty folder") << true;
    }

    void newStorageFolderIsShown()
    {
        QFETCH(bool, emptyFolder);
        const QString other = Folder(QStringLiteral("other-") + QString::number(emptyFolder));
        if (!emptyFolder)
            WriteDiary(other, QStringLiteral("from the other folder"), "other list", "Zoe|07|\r\n");
        auto window = TMainWindowFixture::Open();
        Control<QPlainTextEdit>(*window, "moToDo")->setPlainText(QStringLiteral("first list"));

        TNextDialog<TFrmParameters> move([&](TFrmParameters &dialog) {
            ChooseUserFolder(dialog, other);
            dialog.BtOK()->click();
        });
        window->cmParametersClick();
        QCOMPARE(m_fixture.Contexte().GetDocumentPath(), other);
        QCOMPARE(DayNotes(*window), emptyFolder ? QString() : QStringLiteral("from the other folder"));
        QCOMPARE(ToDoText(*window), emptyFolder ? QString() : QStringLiteral("other list"));
        QCOMPARE(window->PhoneList()->rowCount(), emptyFolder ? 1 : 2);
        QCOMPARE(ReadFileIfExists(m_fixture.StorageFile(QStringLiteral("ToDo.data"))).value_or("(missing)"),
                 QByteArray("first list"));
    }

    void storageFolderThatCannotBeCreatedKeepsTheOldOne()
    {
        WriteDiary(m_fixture.Storage(), QStringLiteral("dentist"), "buy milk", "");
        const QString blocked = Folder(QStringLiteral("a-file"));
        WriteFileAtomically(blocked, "not a folder");
        auto window = TMainWindowFixture::Open();
        TNextDialog<TFrmParameters> move([&](TFrmParameters &dialog) {
            ChooseUserFolder(dialog, blocked + QStringLiteral("/diary"));
            dialog.BtOK()->click();
        });
        TMessageBoxAnswerer answerer;
        RunFromEventLoop(window.get(), [&] { window->cmParametersClick(); });
        QCOMPARE(answerer.Shown.size(), 1);
        QVERIFY2(answerer.Shown[0].contains(QDir::toNativeSeparators(blocked)), qPrintable(answerer.Shown[0]));
        QCOMPARE(m_fixture.Contexte().GetDocumentPath(), m_fixture.Storage());
        QCOMPARE(ToDoText(*window), QStringLiteral("buy milk"));
        QCOMPARE(DayNotes(*window), QStringLiteral("dentist"));
    }

    void failedSaveBeforeTheDialogIsShownFirst()
    {
        auto window = TMainWindowFixture::Open();
        Control<QPlainTextEdit>(*window, "moToDo")->setPlainText(QStringLiteral("buy milk"));
        QVERIFY(QDir().mkpath(m_fixture.StorageFile(QStringLiteral("ToDo.data"))));
        bool boxBeforeDialog = false;
        TMessageBoxAnswerer answerer;
        TNextDialog<TFrmParameters> cancel([&](TFrmParameters &dialog) {
            boxBeforeDialog = answerer.Shown.size() == 1;
            dialog.BtCancel()->click();
        });
        window->cmParametersClick();
        QVERIFY(cancel.Shown);
        QVERIFY(boxBeforeDialog);
        QVERIFY(answerer.Shown[0].contains(QStringLiteral("ToDo.data")));
        QVERIFY(QDir().rmdir(m_fixture.StorageFile(QStringLiteral("ToDo.data"))));
    }

    void searchSelectsTheDayFound()
    {
        const QString storage = m_fixture.Storage();
        EnsureFolderExists(storage);
        TMonthIniFile store(storage);
        store.OpenMonth(FromQDate(QDate(2024, 5, 10)));
        store.SetDayText(QStringLiteral("Dentist at nine"), FromQDate(QDate(2024, 5, 10)));
        store.Flush();
        auto window = TMainWindowFixture::Open();
        auto *text = Control<QLineEdit>(*window, "edSearch");
        text->setText(QStringLiteral("DENTIST"));
        QTest::keyClick(text, Qt::Key_Return); // Enter searches forward
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2024, 5, 10));
        QCOMPARE(DayNotes(*window), QStringLiteral("Dentist at nine"));

        window->Calendar()->SetCurrentDate(FromQDate(QDate(2024, 7, 1)));
        Control<QToolButton>(*window, "_sbsearchbefore")->click();
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2024, 5, 10));
    }

    void unreadableMonthStopsTheSearch()
    {
        QVERIFY(QDir().mkpath(m_fixture.StorageFile(QStringLiteral("2024-04.data"))));
        auto window = TMainWindowFixture::Open();
        Control<QLineEdit>(*window, "edSearch")->setText(QStringLiteral("nowhere"));
        TMessageBoxAnswerer answerer;
        QTest::mouseClick(Control<QToolButton>(*window, "_sbsearchafter"), Qt::LeftButton);
        QTRY_COMPARE(answerer.Shown.size(), 1);
        QVERIFY2(answerer.Shown[0].contains(QStringLiteral("2024-04.data")), qPrintable(answerer.Shown[0]));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), March5);
        QVERIFY(Control<QWidget>(*window, "_pnSearch")->isEnabled());
    }

    // The list of every day found, newest first, counts what was just
    // typed in the selected day; a click selects a day; the check box
    // decides whether accents count; Escape stops a long search.
    void findAllListsTheDaysFound()
    {
        const QString storage = m_fixture.Storage();
        EnsureFolderExists(storage);
        for (const auto &[day, text] : {std::pair(QDate(2024, 5, 10), u"Dentist at nine"),
                                        std::pair(QDate(2023, 1, 2), u"buy bread\r\ncall the <b>dentist</b>"),
                                        std::pair(QDate(2024, 6, 1), u"Un caf\u00e9 noir")}) {
            TMonthIniFile store(storage);
            store.OpenMonth(FromQDate(day));
            store.SetDayText(QString::fromUtf16(text), FromQDate(day));
            store.Flush();
        }
        auto window = TMainWindowFixture::Open();
        Control<QPlainTextEdit>(*window, "_meDayData")->setPlainText(QStringLiteral("dentist today"));
        auto *text = Control<QLineEdit>(*window, "edSearch");
        auto *findAll = Control<QToolButton>(*window, "sbFindAll");
        // The list is made by the first search that fills it.
        QListWidget *list = nullptr;
        const auto listed = [&] {
            QStringList lines;
            for (int row = 0; row < list->count(); ++row)
                lines.append(list->item(row)->text().section(QStringLiteral("  "), 1));
            return lines;
        };

        text->setText(QStringLiteral("DENTIST"));
        QVERIFY(!window->findChild<QWidget *>(QStringLiteral("_pnFindAll")));
        findAll->click();
        QVERIFY(Control<QWidget>(*window, "_pnFindAll")->isVisible());
        list = Control<QListWidget>(*window, "_lvFindAll");
        auto *status = Control<QLabel>(*window, "_lbFindAll");
        QCOMPARE(listed(), QStringList({u"Dentist at nine"_s, u"dentist today"_s, u"call the <b>dentist</b>"_s}));
        QCOMPARE(status->text(), QStringLiteral("Days found: 3"));
        // Tab goes on from the button to the list below it.
        findAll->setFocus();
        QTest::keyClick(findAll, Qt::Key_Tab);
        QVERIFY(Control<QWidget>(*window, "_pnFindAll")->isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2023, 1, 2));

        text->setText(QStringLiteral("cafe"));
        findAll->click();
        QCOMPARE(listed(), QStringList());
        QCOMPARE(status->text(), QStringLiteral("Nothing found"));
        Control<QCheckBox>(*window, "cbIgnoreAccents")->setChecked(true);
        findAll->click();
        QCOMPARE(listed(), QStringList({u"Un caf\u00e9 noir"_s}));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2024, 6, 1));

        // Escape, pressed once the search runs, stops it after the newest
        // month.
        QTimer::singleShot(0, window.get(), [list] { QTest::keyClick(list, Qt::Key_Escape); });
        findAll->click();
        QCOMPARE(status->text(), QStringLiteral("Stopped. Nothing found"));
        QVERIFY(Control<QWidget>(*window, "_pnSearch")->isEnabled());
    }

    void documentLinksOpenTheDocumentOrTheParameters()
    {
        FakeDesktop desktop;
        const QString document = Folder(QStringLiteral("budget.ods"));
        WriteFileAtomically(document, "sheet");
        auto window = TMainWindowFixture::Open();
        window->SetDocument(document, 1);
        window->SetDocument(Folder(QStringLiteral("gone.ods")), 2);

        QTest::mouseClick(Control<QWidget>(*window, "_sbDoc1"), Qt::LeftButton);
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(document)});

        TNextDialog<TFrmParameters> cancel([](TFrmParameters &dialog) { dialog.BtCancel()->click(); });
        QTest::mouseClick(Control<QWidget>(*window, "_sbDoc2"), Qt::LeftButton);
        QVERIFY(cancel.Shown);
        QCOMPARE(desktop.Opened.size(), 1);
    }

    void reportAndExportFromTheMenu()
    {
        FakeDesktop desktop;
        m_fixture.Contexte().WriteInitialBool(QStringLiteral("ReportVisible"), true);
        auto window = TMainWindowFixture::Open();
        Control<QAction>(*window, "cmReport")->trigger();
        const QString report = m_fixture.StorageFile(QStringLiteral("Report.txt"));
        QVERIFY(ReadFileIfExists(report).value_or("").contains("--Total"));
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(report)});

        TNextDialog<QDialog> cancel([](QDialog &dialog) { dialog.reject(); });
        Control<QAction>(*window, "cmExport")->trigger();
        QVERIFY(cancel.Shown);
        QCOMPARE(desktop.Opened.size(), 1);
    }

    // The shown month goes to the PDF file the user names; the dialog
    // proposes "<yyyy-mm>.pdf" in an existing folder: the documents folder
    // (or the home folder without one), then the folder of the last PDF.
    void monthSavedAsPdfFromTheMenu()
    {
        auto window = TMainWindowFixture::Open();
        const QString pdf = m_fixture.StorageFile(QStringLiteral("march.pdf"));
        Dialogs::QueueAnswer(pdf);
        Control<QAction>(*window, "cmSavePdf")->trigger();
        const QFileInfo first(Dialogs::LastRequest().Initial.toString());
        QCOMPARE(first.fileName(), QStringLiteral("2024-03.pdf"));
        QVERIFY(first.isAbsolute() && first.dir().exists());
        QVERIFY(ReadFileIfExists(pdf).value_or("").startsWith("%PDF"));
        Dialogs::QueueAnswer(std::nullopt);
        Control<QAction>(*window, "cmSavePdf")->trigger();
        QCOMPARE(Dialogs::LastRequest().Initial.toString(), m_fixture.StorageFile(QStringLiteral("2024-03.pdf")));
        QCOMPARE(Dialogs::PendingAnswers(), 0);
    }

    // What is typed reaches the disk once the user pauses, not only when the
    // day changes or the program ends.
    void typingIsSavedAfterAPause()
    {
        auto window = TMainWindowFixture::Open();
        QTest::keyClicks(Control<QPlainTextEdit>(*window, "_meDayData"), QStringLiteral("dentist"));
        QTest::keyClicks(Control<QPlainTextEdit>(*window, "moToDo"), QStringLiteral("buy milk"));
        window->PhoneList()->setData(window->PhoneList()->index(0, 0), QStringLiteral("Anna"));
        const QString month = m_fixture.StorageFile(QStringLiteral("2024-03.data"));
        QVERIFY(!ReadFileIfExists(month).value_or("").contains("dentist"));
        QTRY_VERIFY_WITH_TIMEOUT(ReadFileIfExists(month).value_or("").contains("DayData=dentist"), 6000);
        QCOMPARE(ReadFileIfExists(m_fixture.StorageFile(QStringLiteral("ToDo.data"))).value_or(""),
                 QByteArray("buy milk"));
        QCOMPARE(ReadFileIfExists(m_fixture.StorageFile(QStringLiteral("Phone.data"))).value_or(""),
                 QByteArray("Anna||\r\n"));
    }

    // Typing without a pause of two seconds is saved all the same, within
    // ten seconds of its first key.
    void continuousTypingIsSavedWithinTenSeconds()
    {
        auto window = TMainWindowFixture::Open();
        const QString month = m_fixture.StorageFile(QStringLiteral("2024-03.data"));
        auto *notes = Control<QPlainTextEdit>(*window, "_meDayData");
        QElapsedTimer typing;
        typing.start();
        while (!ReadFileIfExists(month).value_or("").contains("DayData=w") && typing.elapsed() < 15000) {
            QTest::keyClicks(notes, QStringLiteral("w"));
            QTest::qWait(500);
        }
        QVERIFY2(typing.elapsed() < 11000, qPrintable(QString::number(typing.elapsed())));
    }

    // A sync tool brings newer versions of every file after the program
    // saved them: neither a click on another day nor the close puts the
    // older copies back.
    void savedFilesAreNotWrittenAgainWithoutAChange()
    {
        WriteDiary(m_fixture.Storage(), QString(), "buy milk", "Anna|1|\r\n");
        auto window = TMainWindowFixture::Open();
        QTest::keyClicks(Control<QPlainTextEdit>(*window, "_meDayData"), QStringLiteral(">> yearly"));
        QTest::keyClicks(Control<QPlainTextEdit>(*window, "moToDo"), QStringLiteral(", eggs"));
        window->PhoneList()->setData(window->PhoneList()->index(1, 0), QStringLiteral("Bob"));
        // A yearly line alone leaves the month without a file of its own.
        const QString annual = m_fixture.StorageFile(QStringLiteral("Annual.data"));
        QTRY_VERIFY_WITH_TIMEOUT(ReadFileIfExists(annual).value_or("").contains("yearly"), 6000);
        QTRY_VERIFY(ReadFileIfExists(m_fixture.StorageFile(QStringLiteral("Phone.data"))).value_or("").contains("Bob"));

        const QHash<QString, QByteArray> newer{
            {QStringLiteral("2024-03.data"), "[Infos]\r\nVersion=2\r\n\r\n[2024-03-05]\r\nDayData=laptop\r\n"},
            {QStringLiteral("Annual.data"), "[Annual]\r\n03-05=laptop\r\n"},
            {QStringLiteral("ToDo.data"), "laptop"},
            {QStringLiteral("Phone.data"), "Laptop|2|\r\n"},
        };
        for (auto file = newer.cbegin(); file != newer.cend(); ++file)
            WriteAsSyncTool(m_fixture.StorageFile(file.key()), file.value());
        TMessageBoxAnswerer answerer;
        Control<QToolButton>(*window, "_sbNextDay")->click();
        QVERIFY(window->close());
        for (auto file = newer.cbegin(); file != newer.cend(); ++file)
            QCOMPARE(ReadFileIfExists(m_fixture.StorageFile(file.key())).value_or("(missing)"), file.value());
        QVERIFY(QDir(m_fixture.Storage()).entryList({QStringLiteral("*.conflict-*")}).isEmpty());
        QVERIFY(answerer.Shown.isEmpty());
    }

    // The text after a NUL is not shown; the user is told where the whole
    // file is kept, and the file itself keeps that text while it is not
    // edited.
    void sideFilesCutByNulAreShownAndKept()
    {
        const QByteArray cut("shown\0hidden", 12);
        WriteDiary(m_fixture.Storage(), QString(), cut, cut);
        TMessageBoxAnswerer answerer;
        auto window = TMainWindowFixture::Open(false);
        QTRY_COMPARE(answerer.Shown.size(), 1);
        for (const QString &name : {QStringLiteral("ToDo.data"), QStringLiteral("Phone.data")}) {
            const QString path = QDir::toNativeSeparators(m_fixture.StorageFile(name));
            QVERIFY2(answerer.Shown[0].contains(path + u'"') &&
                         answerer.Shown[0].contains(path + QStringLiteral(".bak")),
                     qPrintable(answerer.Shown[0]));
        }
        QCOMPARE(Control<QPlainTextEdit>(*window, "moToDo")->toPlainText(), QStringLiteral("shown"));
        QVERIFY(window->close());
        QCOMPARE(ReadFileIfExists(m_fixture.StorageFile(QStringLiteral("ToDo.data"))).value_or(""), cut);
        QCOMPARE(ReadFileIfExists(m_fixture.StorageFile(QStringLiteral("Phone.data"))).value_or(""), cut);
    }

    // What a sync tool brings in while the window is open is merged and
    // shown within seconds; typing in progress is merged at the pause.
    void changesBroughtInWhileOpenAreShown()
    {
        WriteDiary(m_fixture.Storage(), QStringLiteral("own note"), "buy milk", "");
        auto window = TMainWindowFixture::Open();
        const QString month = m_fixture.StorageFile(QStringLiteral("2024-03.data"));
        QByteArray theirs = ReadFileIfExists(month).value_or("");
        theirs.replace("own note", "edited elsewhere");
        WriteAsSyncTool(month, theirs + "[2024-03-06]\r\nDayData=the next day\r\n");
        WriteAsSyncTool(m_fixture.StorageFile(QStringLiteral("ToDo.data")), "buy milk\r\nand bread");
        QTRY_COMPARE_WITH_TIMEOUT(DayNotes(*window), QStringLiteral("edited elsewhere"), 5000);
        QTRY_COMPARE(ToDoText(*window), QStringLiteral("buy milk\nand bread"));
        QCOMPARE(window->Store()->ReadDayData(FromQDate(March5.addDays(1))), QStringLiteral("the next day"));

        TMessageBoxAnswerer answerer;
        auto *notes = Control<QPlainTextEdit>(*window, "_meDayData");
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, QStringLiteral(", and here"));
        theirs = ReadFileIfExists(month).value_or("");
        WriteAsSyncTool(month, theirs.replace("edited elsewhere", "edited there again"));
        QTest::qWait(TStorageWatcher::SettleMs * 3);
        QCOMPARE(DayNotes(*window), QStringLiteral("edited elsewhere, and here"));
        // Told in a line of the window that takes no key, not in a box.
        const auto *notice = Control<QPushButton>(*window, "_BtFileNotice");
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 6000);
        QVERIFY2(notice->text().contains(QStringLiteral("2024-03-05")) &&
                     notice->text().contains(QStringLiteral("2024-03.data.conflict-")),
                 qPrintable(notice->text()));
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QVERIFY(answerer.Shown.isEmpty());
        QVERIFY(DayNotes(*window).startsWith(QStringLiteral("edited elsewhere, and here\n\u2014\u2014 from the other copy")));
        QVERIFY(DayNotes(*window).endsWith(QStringLiteral("\nedited there again")));
        QCOMPARE(QDir(m_fixture.Storage()).entryList({QStringLiteral("2024-03.data.conflict-*")}, QDir::Files).size(),
                 1);
    }

    // What a sync tool changed is taken in with the typing, which the store
    // may refuse: the error is shown, and none leaves the signal for the
    // event loop.
    void errorTakingInDiskChangesIsShown()
    {
        struct TTyped final : TTypedDayText
        {
            QString WholeText() const override { return QStringLiteral("typed"); }
            QString TextStart(qsizetype) const override { return WholeText(); }
        } typed;
        WriteDiary(m_fixture.Storage(), QStringLiteral("own note"), "", "");
        auto window = TMainWindowFixture::Open();
        TMessageBoxAnswerer answerer;
        // A day of a month the store does not hold open.
        window->Diary().NoteDayTextTyped(FromQDate(March5.addYears(-3)), typed);
        emit window->Diary().ChangedOnDisk();
        QCOMPARE(answerer.Shown.size(), 1);
        QVERIFY2(answerer.Shown[0].contains(QStringLiteral("is not open")), qPrintable(answerer.Shown[0]));
    }

    void fileChangedByAnotherProgramIsKeptAndShown()
    {
        WriteDiary(m_fixture.Storage(), QString(), "buy milk", "");
        auto window = TMainWindowFixture::Open();
        WriteFileAtomically(m_fixture.StorageFile(QStringLiteral("ToDo.data")), "written elsewhere");
        TMessageBoxAnswerer answerer;
        QTest::keyClicks(Control<QPlainTextEdit>(*window, "moToDo"), QStringLiteral(", eggs"));
        auto *notice = Control<QPushButton>(*window, "_BtFileNotice");
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 6000);
        QVERIFY(answerer.Shown.isEmpty());
        // Opened on demand, it names the file and the copy in full.
        notice->click();
        QCOMPARE(answerer.Shown.size(), 1);
        QVERIFY2(answerer.Shown[0].contains(QStringLiteral("ToDo.data")), qPrintable(answerer.Shown[0]));
        QVERIFY(!notice->isVisible());
        const QStringList copies =
            QDir(m_fixture.Storage()).entryList({QStringLiteral("ToDo.data.conflict-*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(ReadFileIfExists(m_fixture.StorageFile(copies[0])).value_or(""), QByteArray("written elsewhere"));
        QVERIFY(window->close());
        QCOMPARE(answerer.Shown.size(), 1);
    }
};

DIARIX_APPLICATION_TEST_MAIN(TestMainCommands)

#include "tst_maincommands.moc"
