#include "tools/atomicfile.h"
#include "xsession.h"

#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The real program on an X display with a window manager and a tray,
// driven by synthetic input: what a user types survives closing and
// starting again, and the window goes to the tray and comes back.
class TestDesktopSession : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TXSession> m_session;

    // A roomy layout at a known place, so that the controls are where the
    // clicks below expect them.
    void WriteLayoutSettings()
    {
        EnsureFolderExists(m_home->filePath(QStringLiteral(".config/Olvane")));
        WriteFileAtomically(m_home->filePath(QStringLiteral(".config/Olvane/Diarix.ini")),
                            "[Initial]\nSplitter=300\nSplitterNotes=150\nColPhone0=150\n"
                            "[Settings]\nTfrmMainDiarix\\Left=40\nTfrmMainDiarix\\Top=80\n"
                            "TfrmMainDiarix\\Width=900\nTfrmMainDiarix\\Height=600\n");
    }

    QString DiaryFile(const QString &name) const
    {
        QDirIterator files(m_home->filePath(QStringLiteral(".local/share/Olvane/Diarix/Documents")), {name},
                           QDir::Files, QDirIterator::Subdirectories);
        return files.hasNext() ? files.next() : QString();
    }

    QString MainWindow() const
    {
        // Its title is the date (shown as "<date> — Diarix"); the dialogs'
        // titles begin with a letter.
        const QStringList windows = m_session->Windows(QStringLiteral("--name"), QStringLiteral("^[0-9]"), true);
        return windows.isEmpty() ? QString() : windows.first();
    }

    QString WindowState(const QString &window) const
    {
        return m_session->Tool(QStringLiteral("xprop"),
                               {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
    }

    // The window manager gave the keyboard to the main window: what the
    // user types reaches it.
    bool MainWindowHasTheFocus() const
    {
        return TXSession::WaitFor(
            [this] {
                const QString main = MainWindow();
                return !main.isEmpty() &&
                       m_session->Tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed() == main;
            },
            10000);
    }

    void StartProgram(QProcess &diarix, const QString &program = QStringLiteral(DIARIX_EXECUTABLE))
    {
        diarix.setProcessEnvironment(m_session->Environment(m_home->path()));
        diarix.setProcessChannelMode(QProcess::ForwardedChannels);
        diarix.start(program, {});
        QVERIFY(diarix.waitForStarted());
        QVERIFY2(TXSession::WaitFor([this] { return !MainWindow().isEmpty(); }, 30000), "no main window");
        QVERIFY2(MainWindowHasTheFocus(), "the window did not get the focus at start");
        QVERIFY(!WindowState(MainWindow()).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    }

    // Alt+F4 asks the window manager to close the active window.
    void CloseThroughTheWindowManager(QProcess &diarix)
    {
        m_session->Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), MainWindow()});
        m_session->Keys({QStringLiteral("alt+F4")});
        QVERIFY(diarix.waitForFinished(15000));
        QCOMPARE(diarix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(diarix.exitCode(), 0);
    }

    // Minimised, the window hides in the tray and leaves the taskbar; the
    // tray menu's "Show Diarix" brings it back with its taskbar entry and
    // the focus.
    void HideInTheTrayAndComeBack()
    {
        const QString window = MainWindow();
        m_session->Xdotool({QStringLiteral("windowminimize"), window});
        QVERIFY(TXSession::WaitFor([this] { return MainWindow().isEmpty(); }));
        QVERIFY(TXSession::WaitFor(
            [&] { return WindowState(window).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")); }));
        const QStringList icons = m_session->Windows(QStringLiteral("--classname"), QStringLiteral("diarix"), true);
        QString icon;
        for (const QString &candidate : icons) {
            if (m_session->Geometry(candidate).width() <= 32)
                icon = candidate;
        }
        QVERIFY2(!icon.isEmpty(), "no tray icon");
        // The keys go to the menu only once it is open.
        const auto shownWindows = [this] {
            return m_session->Windows(QStringLiteral("--classname"), QStringLiteral("diarix"), true).size();
        };
        const qsizetype before = shownWindows();
        m_session->Click(m_session->Geometry(icon).center(), 3);
        QVERIFY2(TXSession::WaitFor([&] { return shownWindows() > before; }), "the tray menu did not open");
        m_session->Keys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
        QVERIFY(TXSession::WaitFor([this] { return !MainWindow().isEmpty(); }));
        QVERIFY2(MainWindowHasTheFocus(), "the window came back without the focus");
        QVERIFY(!WindowState(MainWindow()).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    }

private slots:
    void initTestCase()
    {
        if (const QString tool = TXSession::MissingTool(); !tool.isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        m_session = std::make_unique<TXSession>();
        QVERIFY2(m_session->Start(), "the X display did not start");
    }

    void cleanupTestCase() { m_session.reset(); }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        WriteLayoutSettings();
    }

    void notesSurviveARestartAndTheTrayBringsTheWindowBack()
    {
        QProcess diarix;
        StartProgram(diarix);
        const QRect client = m_session->Geometry(MainWindow());
        const QPoint origin = client.topLeft();
        const int rightPanel = client.width() - 300;

        // The day's notes; a link without a document opens the parameters,
        // and once they close the typing goes on in the notes.
        m_session->Click(origin + QPoint(rightPanel + 150, 90));
        m_session->Type(QStringLiteral("dentist at nine"));
        m_session->Click(origin + QPoint(rightPanel + 45, 166));
        const auto parameters = [this] {
            return m_session->Windows(QStringLiteral("--name"), QStringLiteral("^Parameters$"), true);
        };
        QVERIFY2(TXSession::WaitFor([&] { return !parameters().isEmpty(); }), "no parameters dialog");
        QVERIFY(!m_session
                     ->Tool(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), parameters().first(), QStringLiteral("WM_TRANSIENT_FOR")})
                     .contains(QStringLiteral("not found")));
        m_session->Keys({QStringLiteral("Escape")});
        QVERIFY(TXSession::WaitFor([&] { return parameters().isEmpty(); }));
        QVERIFY2(MainWindowHasTheFocus(), "the window did not get the focus back after the dialog");
        m_session->Type(QStringLiteral(", then shopping"));
        // Then two other days (one of them is not today).
        m_session->Click(origin + QPoint(80, 194));
        m_session->Click(origin + QPoint(450, 450));
        // The to-do memo, then the name in the phone page's first row.
        m_session->Click(origin + QPoint(rightPanel + 150, 400));
        m_session->Type(QStringLiteral("buy milk"));
        m_session->Click(origin + QPoint(rightPanel + 85, 195));
        m_session->Click(origin + QPoint(rightPanel + 75, 233));
        m_session->Type(QStringLiteral("Anna"));
        m_session->Keys({QStringLiteral("Return")});

        HideInTheTrayAndComeBack();
        if (QTest::currentTestFailed())
            return;

        CloseThroughTheWindowManager(diarix);
        const QDate today = QDate::currentDate();
        const QString month = DiaryFile(QString::asprintf("%.4d-%.2d.data", today.year(), today.month()));
        QVERIFY2(ReadFileIfExists(month).value_or("").contains("DayData=dentist at nine, then shopping"),
                 qPrintable(month));
        QCOMPARE(ReadFileIfExists(DiaryFile(QStringLiteral("ToDo.data"))).value_or("(missing)"),
                 QByteArray("buy milk"));
        QCOMPARE(ReadFileIfExists(DiaryFile(QStringLiteral("Phone.data"))).value_or("(missing)"),
                 QByteArray("Anna||\r\n"));

        // Started again, the program shows what it read: closing it writes
        // the same texts back.
        QProcess again;
        StartProgram(again);
        CloseThroughTheWindowManager(again);
        QVERIFY(ReadFileIfExists(month).value_or("").contains("DayData=dentist at nine"));
        QCOMPARE(ReadFileIfExists(DiaryFile(QStringLiteral("ToDo.data"))).value_or("(missing)"),
                 QByteArray("buy milk"));
        QCOMPARE(ReadFileIfExists(DiaryFile(QStringLiteral("Phone.data"))).value_or("(missing)"),
                 QByteArray("Anna||\r\n"));
    }

    // The main work from the keyboard alone: pick a day, write its note,
    // tick a mark, find the day again and close.
    void keysAloneDoTheMainWork()
    {
        QProcess diarix;
        StartProgram(diarix);
        const QString window = MainWindow();
        const auto title = [&] {
            return m_session->Tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed();
        };
        m_session->Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        const QString todayTitle = title();
        m_session->Keys({QStringLiteral("Next"), QStringLiteral("Right")});
        QVERIFY2(TXSession::WaitFor([&] { return title() != todayTitle; }), qPrintable(todayTitle));
        const QString dayTitle = title();
        // "<date> — Diarix": Qt adds the display name after the window's own
        // title.
        const QDate day = QLocale::system().toDate(dayTitle.section(QStringLiteral(" — "), 0, 0), QLocale::ShortFormat);
        QVERIFY2(day.isValid(), qPrintable(dayTitle));

        m_session->Keys({QStringLiteral("Return")});
        m_session->Type(QStringLiteral("keys only"));
        // Day's notes, then the search button, the two links and the tabs.
        m_session->Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                         QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Tab"),
                         QStringLiteral("space")});
        m_session->Keys({QStringLiteral("ctrl+Home")});
        QVERIFY(TXSession::WaitFor([&] { return title() == todayTitle; }));
        m_session->Keys({QStringLiteral("ctrl+f")});
        m_session->Type(QStringLiteral("keys"));
        m_session->Keys({QStringLiteral("Return")});
        QVERIFY(TXSession::WaitFor([&] { return title() == dayTitle; }));

        m_session->Keys({QStringLiteral("Escape"), QStringLiteral("ctrl+q")});
        QVERIFY(diarix.waitForFinished(15000));
        QCOMPARE(diarix.exitCode(), 0);
        const QByteArray month =
            ReadFileIfExists(DiaryFile(QString::asprintf("%.4d-%.2d.data", day.year(), day.month()))).value_or("");
        const QByteArray section = "[" + day.toString(Qt::ISODate).toLatin1() + "]";
        const qsizetype start = month.indexOf(section);
        QVERIFY2(start >= 0, month.constData());
        const qsizetype next = month.indexOf('[', start + 1);
        const QByteArray entries = month.mid(start, next < 0 ? -1 : next - start);
        QVERIFY2(entries.contains("DayData=keys only") && entries.contains("Holiday=1"), month.constData());
    }

    // The program as `cmake --install` lays it out: what was typed is on
    // disk once the user pauses, so that even a kill loses nothing, and the
    // next start takes over the lock the killed copy left.
    void installedProgramKeepsANoteThroughAKill()
    {
        QTemporaryDir prefix;
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedChannels);
        install.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(DIARIX_BUILD_DIR),
                                                QStringLiteral("--prefix"), prefix.path()});
        QVERIFY(install.waitForFinished(60000));
        QCOMPARE(install.exitCode(), 0);
        const QString program = prefix.filePath(QStringLiteral("bin/diarix"));

        QProcess diarix;
        StartProgram(diarix, program);
        const QRect client = m_session->Geometry(MainWindow());
        m_session->Click(client.topLeft() + QPoint(client.width() - 150, 90));
        m_session->Type(QStringLiteral("call the plumber"));
        const QDate today = QDate::currentDate();
        const QString monthName = QString::asprintf("%.4d-%.2d.data", today.year(), today.month());
        QVERIFY2(TXSession::WaitFor([&] {
                     return ReadFileIfExists(DiaryFile(monthName)).value_or("").contains("DayData=call the plumber");
                 }),
                 "the note was not saved after the pause");
        // Typing on without a pause long enough for the idle save: what was
        // typed more than ten seconds before the kill is on disk all the same.
        QElapsedTimer typing;
        typing.start();
        for (int word = 1; typing.elapsed() < 13000; ++word) {
            m_session->Type(QStringLiteral(" w%1").arg(word));
            QTest::qWait(700);
        }
        diarix.kill();
        QVERIFY(diarix.waitForFinished(10000));

        QProcess again;
        StartProgram(again, program);
        HideInTheTrayAndComeBack();
        if (QTest::currentTestFailed())
            return;
        CloseThroughTheWindowManager(again);
        QVERIFY(ReadFileIfExists(DiaryFile(monthName)).value_or("").contains("DayData=call the plumber w1 w2"));
        // The writes left no temporary file behind.
        static const QRegularExpression temporary(QStringLiteral("\\.data\\.[A-Za-z]{6}$"));
        const QStringList files = QDir(QFileInfo(DiaryFile(monthName)).path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &file : files)
            QVERIFY2(!temporary.match(file).hasMatch(), qPrintable(file));
    }
};

QTEST_GUILESS_MAIN(TestDesktopSession)
#include "tst_desktopsession.moc"
