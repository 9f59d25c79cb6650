#include "fakeosservices.h"
#include "frame/settings/contexte.h"
#include "platform/os/osservices.h"
#include "platform/os/xdgautostart.h"
#include "filesizelimit.h"
#include "testsupport.h"
#include "tools/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

class TestContexte : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;

    QString executableFor(const QString &appName) const { return m_home.path() + QStringLiteral("/bin/") + appName; }
    QString configFolder() const { return m_home.path() + QStringLiteral("/config"); }
    QString settingsFileFor(const QString &appKey) const
    {
        return configFolder() + QStringLiteral("/Olvane/") + appKey + QStringLiteral(".ini");
    }

    std::unique_ptr<TkvContexte> contextFor(const QString &appName, const QString &user = QStringLiteral("bob"),
                                            bool folderWritable = true, bool ignoreCase = false) const
    {
        auto os = std::make_unique<TFakeOsServices>(executableFor(appName), user);
        os->FolderWritable = folderWritable;
        os->IgnoreCase = ignoreCase;
        return std::make_unique<TkvContexte>(std::move(os));
    }

    // Each test uses a program name of its own, so that no test sees the
    // settings file of another.
    static QString uniqueName()
    {
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            name += u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        return name;
    }

private slots:
    // A value the file already holds is not written again; in a batch the
    // values reach the file together at its end.
    void settingsFileIsWrittenOnlyForAChange()
    {
        const auto contexte = contextFor(uniqueName());
        const QString file = settingsFileFor(AppKeyFromName(uniqueName()));
        contexte->WriteInitialInteger(QStringLiteral("Top"), 5);
        const QByteArray written = ReadFileIfExists(file).value_or("");
        QVERIFY(written.contains("Top=5"));
        QFile::remove(file);
        contexte->WriteInitialInteger(QStringLiteral("Top"), 5);
        QVERIFY(!QFile::exists(file));
        {
            const TkvContexte::TWriteBatch batch(*contexte);
            contexte->WriteInitialInteger(QStringLiteral("Top"), 6);
            contexte->WriteInitialString(QStringLiteral("FontName"), QStringLiteral("Sans"));
            QVERIFY(!QFile::exists(file));
        }
        const QByteArray batched = ReadFileIfExists(file).value_or("");
        QVERIFY(batched.contains("Top=6"));
        QVERIFY(batched.contains("FontName=Sans"));
    }

    void nothingStoredGivesTheDefaults()
    {
        const auto contexte = contextFor(uniqueName());
        QCOMPARE(contexte->ReadString(QStringLiteral("Settings/TFoo"), QStringLiteral("Left"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(contexte->ReadInitialString(QStringLiteral("FontName")), QString());
        QCOMPARE(contexte->ReadInitialInteger(QStringLiteral("FontSize"), 8), 8);
        QCOMPARE(contexte->ReadInitialBool(QStringLiteral("TrayIcon"), true), true);
        QCOMPARE(contexte->ReadInitialBool(QStringLiteral("ReportVisible"), false), false);
        QVERIFY(!contexte->IsDocumentPathUserDefined());
        QCOMPARE(contexte->GetDocumentPath(), contexte->GetDefaultDocumentPath());
        QVERIFY(!contexte->GetAutoStart());
        QVERIFY(!QFile::exists(contexte->GetSettingsFileName()));
    }

    void writesReachTheFileAtOnce()
    {
        const QString name = uniqueName();
        {
            const auto contexte = contextFor(name);
            contexte->WriteInitialString(QStringLiteral("FontName"), QStringLiteral("Sans, 9 \"x\""));
            contexte->WriteInitialInteger(QStringLiteral("C1"), int(0xFF00000F));
            contexte->WriteInitialBool(QStringLiteral("TrayIcon"), false);
            contexte->WriteInteger(QStringLiteral("Settings/TFrmExport"), QStringLiteral("Left"), 40);
            // Read back by the same store before any restart: text as well.
            QCOMPARE(contexte->ReadInitialString(QStringLiteral("TrayIcon"), QStringLiteral("d")), QStringLiteral("0"));
        }
        const QByteArray file = ReadFileIfExists(settingsFileFor(AppKeyFromName(name))).value_or(QByteArray());
        QVERIFY2(file.contains("[Initial]") && file.contains("TrayIcon=0") && file.contains("C1=-16777201"),
                 file.constData());
        QVERIFY2(file.contains("[Settings]") && file.contains("TFrmExport\\Left=40"), file.constData());

        const auto again = contextFor(name);
        QCOMPARE(again->ReadInitialString(QStringLiteral("FontName")), QStringLiteral("Sans, 9 \"x\""));
        QCOMPARE(again->ReadInitialInteger(QStringLiteral("C1")), int(0xFF00000F));
        QCOMPARE(again->ReadInitialBool(QStringLiteral("TrayIcon"), true), false);
        QCOMPARE(again->ReadInteger(QStringLiteral("Settings/TFrmExport"), QStringLiteral("Left"), 0), 40);
    }

    // A configuration folder that takes no writes (tests run as root, so a
    // full disk plays it) is reported once, naming the file.
    void settingsThatCannotBeWrittenAreReportedOnce()
    {
        const auto contexte = contextFor(uniqueName());
        QStringList reported;
        contexte->OnWriteFailure = [&](const QString &problem) {
            reported.append(problem);
        };
        {
            const FileSizeLimit full(0);
            contexte->WriteInitialString(QStringLiteral("FontName"), QStringLiteral("Sans"));
            contexte->WriteInitialInteger(QStringLiteral("FontSize"), 9);
        }
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported[0].contains(QDir::toNativeSeparators(contexte->GetSettingsFileName())),
                 qPrintable(reported[0]));
        contexte->WriteInitialInteger(QStringLiteral("FontSize"), 10);
        QCOMPARE(reported.size(), 1);
    }

    void valuesOfAnotherTypeGiveTheDefault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");

        QTest::newRow("integer") << QByteArray("Value=42") << QStringLiteral("42") << 42;
        QTest::newRow("negative") << QByteArray("Value=-16777201") << QStringLiteral("-16777201") << -16777201;
        QTest::newRow("quoted blanks") << QByteArray("Value=\" 12 \"") << QStringLiteral(" 12 ") << 12;
        QTest::newRow("text") << QByteArray("Value=abc") << QStringLiteral("abc") << 7;
        QTest::newRow("number then text") << QByteArray("Value=12abc") << QStringLiteral("12abc") << 7;
        QTest::newRow("empty") << QByteArray("Value=") << QString() << 7;
        QTest::newRow("too large") << QByteArray("Value=4294967295") << QStringLiteral("4294967295") << 7;
        QTest::newRow("list") << QByteArray("Value=a, b") << QStringLiteral("dflt") << 7;
        QTest::newRow("variant") << QByteArray("Value=@Rect(1 2 3 4)") << QStringLiteral("dflt") << 7;
    }

    void valuesOfAnotherTypeGiveTheDefault()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, text);
        QFETCH(int, number);
        const QString name = uniqueName();
        EnsureFolderExists(configFolder() + QStringLiteral("/Olvane"));
        WriteFileAtomically(settingsFileFor(AppKeyFromName(name)), "[Initial]\n" + line + '\n');

        const auto contexte = contextFor(name);
        QCOMPARE(contexte->ReadInitialString(QStringLiteral("Value"), QStringLiteral("dflt")), text);
        QCOMPARE(contexte->ReadInitialInteger(QStringLiteral("Value"), 7), number);
        QCOMPARE(contexte->ReadInitialBool(QStringLiteral("Value"), true), number != 0);
    }

    void appKeyFromName_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("appKey");

        QTest::newRow("upper case") << QStringLiteral("ROZIR") << QStringLiteral("Rozir");
        QTest::newRow("lower case") << QStringLiteral("diarix") << QStringLiteral("Diarix");
        QTest::newRow("mixed") << QStringLiteral("dIaRiX2") << QStringLiteral("Diarix2");
        QTest::newRow("only ASCII changes") << QStringLiteral("éTÉ") << QStringLiteral("étÉ");
        QTest::newRow("empty") << QString() << QString();
    }

    void appKeyFromName()
    {
        QFETCH(QString, appName);
        QFETCH(QString, appKey);
        QCOMPARE(AppKeyFromName(appName), appKey);
    }

    void namesComeFromTheExecutable()
    {
        const auto contexte = contextFor(QStringLiteral("ROZIR"));
        QCOMPARE(contexte->GetApplicationName(), QStringLiteral("ROZIR"));
        QCOMPARE(contexte->GetAppKey(), QStringLiteral("Rozir"));
        QCOMPARE(contexte->GetApplicationFolder(), QDir::toNativeSeparators(m_home.path() + QStringLiteral("/bin/")));
        QCOMPARE(contexte->GetSettingsFileName(), QDir::toNativeSeparators(settingsFileFor(QStringLiteral("Rozir"))));

        contexte->SetAutoStart(true);
        QCOMPARE(QDir(configFolder() + QStringLiteral("/autostart")).entryList(QDir::Files),
                 QStringList{QStringLiteral("ROZIR.desktop")});
        contexte->SetAutoStart(false);

        // Only the last extension is the program's extension.
        QCOMPARE(contextFor(QStringLiteral("my.app.exe"))->GetApplicationName(), QStringLiteral("my.app"));
    }

    void defaultDocumentPath_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("portable");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("expected");

        // <key> stands for the program's AppKey.
        QTest::newRow("user") << QStringLiteral("bob") << false << true
                              << QStringLiteral("/data/Olvane/<key>/Documents/bob");
        QTest::newRow("no user") << QString() << false << true << QStringLiteral("/data/Olvane/<key>/Documents");
        QTest::newRow("installed program")
            << QStringLiteral("bob") << false << false << QStringLiteral("/data/Olvane/<key>/Documents/bob");
        QTest::newRow("portable") << QStringLiteral("bob") << true << true << QStringLiteral("/bin/Documents/bob");
        QTest::newRow("portable, no user") << QString() << true << true << QStringLiteral("/bin/Documents");
        QTest::newRow("portable in a read-only folder")
            << QStringLiteral("bob") << true << false << QStringLiteral("/data/Olvane/<key>/Documents/bob");
    }

    void defaultDocumentPath()
    {
        QFETCH(QString, user);
        QFETCH(bool, portable);
        QFETCH(bool, folderWritable);
        QFETCH(QString, expected);
        const auto contexte = contextFor(uniqueName(), user, folderWritable);
        contexte->UseRegistry = !portable;
        const QString path = QString(expected).replace(QStringLiteral("<key>"), contexte->GetAppKey());
        QCOMPARE(contexte->GetDefaultDocumentPath(), QDir::toNativeSeparators(m_home.path() + path));
        QCOMPARE(contexte->GetDocumentPath(), contexte->GetDefaultDocumentPath());
    }

    // A diary in the folder beside the program, the default of earlier
    // versions, stays in use as long as the new default folder holds none.
    void diaryInTheEarlierDefaultFolderStaysInUse_data()
    {
        QTest::addColumn<bool>("earlierDiary");
        QTest::addColumn<bool>("currentFolder");
        QTest::addColumn<bool>("kept");

        QTest::newRow("earlier diary only") << true << false << true;
        QTest::newRow("both") << true << true << false;
        QTest::newRow("no earlier diary") << false << false << false;
    }

    void diaryInTheEarlierDefaultFolderStaysInUse()
    {
        QFETCH(bool, earlierDiary);
        QFETCH(bool, currentFolder);
        QFETCH(bool, kept);
        const auto contexte = contextFor(uniqueName());
        const QString earlier = QDir::toNativeSeparators(m_home.path() + QStringLiteral("/bin/Documents/bob"));
        QDir(earlier).removeRecursively();
        if (earlierDiary) {
            EnsureFolderExists(earlier);
            WriteFileAtomically(earlier + QStringLiteral("/2024-03.data"), "[Infos]\r\nVersion=2\r\n\r\n");
        }
        if (currentFolder)
            EnsureFolderExists(contexte->GetDefaultDocumentPath());

        contexte->KeepEarlierDefaultDocumentPath();
        QCOMPARE(contexte->GetDocumentPath(), kept ? earlier : contexte->GetDefaultDocumentPath());
        QDir(earlier).removeRecursively();
    }

    void setDocumentPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QString>("stored");

        QTest::newRow("blanks only") << QStringLiteral(" \t ") << false << QString();
        QTest::newRow("the default") << QStringLiteral("<default>") << false << QString();
        QTest::newRow("default in other case, case ignored") << QStringLiteral("<DEFAULT>") << true << QString();
        // Where case matters, that is another folder: the choice is kept.
        QTest::newRow("default in other case, case matters")
            << QStringLiteral("<DEFAULT>") << false << QStringLiteral("<DEFAULT>");
        QTest::newRow("own folder kept untrimmed")
            << QStringLiteral(" /srv/diary ") << false << QStringLiteral(" /srv/diary ");
    }

    void setDocumentPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, ignoreCase);
        QFETCH(QString, stored);
        const auto contexte = contextFor(uniqueName(), QStringLiteral("bob"), true, ignoreCase);
        const QString defaultPath = contexte->GetDefaultDocumentPath();
        const auto expand = [&](QString text) {
            return text.replace(QStringLiteral("<default>"), defaultPath)
                .replace(QStringLiteral("<DEFAULT>"), defaultPath.toUpper());
        };
        contexte->WriteInitialString(QStringLiteral("DocumentPath"), QStringLiteral("/previous"));

        contexte->SetDocumentPath(expand(path));
        QCOMPARE(contexte->ReadInitialString(QStringLiteral("DocumentPath"), QStringLiteral("absent")), expand(stored));
        QCOMPARE(contexte->IsDocumentPathUserDefined(), !stored.isEmpty());
        QCOMPARE(contexte->GetDocumentPath(), stored.isEmpty() ? defaultPath : expand(stored));
    }

    // The folder given for one run is used but never stored: not when the
    // parameters dialog hands it back unchanged, and not after the user
    // chose another one there, which is stored and used from then on.
    void documentPathForThisRunIsNotStored()
    {
        const auto contexte = contextFor(uniqueName());
        contexte->SetDocumentPath(QStringLiteral("/stored/diary"));
        contexte->UseDocumentPathForThisRun(QStringLiteral("/run/diary"));
        QCOMPARE(contexte->GetDocumentPath(), QStringLiteral("/run/diary"));
        QVERIFY(contexte->IsDocumentPathUserDefined());

        contexte->SetDocumentPath(QStringLiteral("/run/diary"));
        QCOMPARE(contexte->ReadInitialString(QStringLiteral("DocumentPath")), QStringLiteral("/stored/diary"));
        QCOMPARE(contexte->GetDocumentPath(), QStringLiteral("/run/diary"));

        contexte->SetDocumentPath(QString());
        QCOMPARE(contexte->ReadInitialString(QStringLiteral("DocumentPath")), QString());
        QCOMPARE(contexte->GetDocumentPath(), contexte->GetDefaultDocumentPath());
        QVERIFY(!contexte->IsDocumentPathUserDefined());

        // A change of folder that failed goes back to the folder of this
        // run, and the stored choice is the one from before the change.
        contexte->SetDocumentPath(QStringLiteral("/run/diary"));
        QCOMPARE(contexte->GetDocumentPath(), QStringLiteral("/run/diary"));
        QCOMPARE(contexte->ReadInitialString(QStringLiteral("DocumentPath")), QStringLiteral("/stored/diary"));
    }

    // A portable copy carries the marker beside it; without it the
    // program uses the user's settings.
    void markerBesideTheProgramMakesItPortable()
    {
        EnsureFolderExists(m_home.path() + QStringLiteral("/bin"));
        QVERIFY(contextFor(QStringLiteral("Rozir"))->UseRegistry);
        const QString marker = m_home.path() + QStringLiteral("/bin/") + PortableMarkerName;
        WriteFileAtomically(marker, "portable");
        const auto portable = contextFor(QStringLiteral("Rozir"));
        QFile::remove(marker);
        QVERIFY(!portable->UseRegistry);
        QCOMPARE(portable->GetSettingsFileName(),
                 QDir::toNativeSeparators(m_home.path() + QStringLiteral("/bin/.profilebob.ini")));
    }

    void iniModeUsesAProfileBesideTheProgram_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("fileName");

        QTest::newRow("user") << QStringLiteral("bob") << true << QStringLiteral("/bin/.profilebob.ini");
        QTest::newRow("no user") << QString() << true << QStringLiteral("/bin/.profile.ini");
        QTest::newRow("installed program")
            << QStringLiteral("bob") << false << QStringLiteral("/data/Olvane/Rozir/.profilebob.ini");
    }

    void iniModeUsesAProfileBesideTheProgram()
    {
        QFETCH(QString, user);
        QFETCH(bool, folderWritable);
        QFETCH(QString, fileName);
        EnsureFolderExists(m_home.path() + QStringLiteral("/bin"));
        const QString path = m_home.path() + fileName;
        QFile::remove(path);

        const auto contexte = contextFor(QStringLiteral("ROZIR"), user, folderWritable);
        contexte->UseRegistry = false;
        QCOMPARE(contexte->GetSettingsFileName(), QDir::toNativeSeparators(path));
        QCOMPARE(contexte->GetFormSection(QStringLiteral("TFrmExport"), {}, {}), QStringLiteral("TFrmExport"));
        QCOMPARE(contexte->GetFormSection(QStringLiteral("TFrmExport"), QStringLiteral("Own"), {}),
                 QStringLiteral("Own"));

        contexte->WriteInitialBool(QStringLiteral("TrayIcon"), true);
        contexte->WriteInteger(QStringLiteral("TFrmExport"), QStringLiteral("Left"), 12);
        const QByteArray file = ReadFileIfExists(path).value_or(QByteArray());
        QVERIFY2(file.contains("[Initial]\nTrayIcon=1") && file.contains("[TFrmExport]\nLeft=12"), file.constData());
        QCOMPARE(contexte->ReadInitialInteger(QStringLiteral("TrayIcon")), 1);
        QVERIFY(!QFile::exists(settingsFileFor(QStringLiteral("Rozir"))));

        contexte->UseRegistry = true;
        QCOMPARE(contexte->GetFormSection(QStringLiteral("TFrmExport"), {}, {}), QStringLiteral("Settings/TFrmExport"));
        QCOMPARE(contexte->GetFormSection(QStringLiteral("TFrmExport"), {}, QStringLiteral("Mine")),
                 QStringLiteral("Mine"));
        QCOMPARE(contexte->ReadInitialInteger(QStringLiteral("TrayIcon"), 5), 5);
    }

    void autoStartRoundTrip()
    {
        const auto contexte = contextFor(QStringLiteral("Diary Round"));
        const QString entryFile = configFolder() + QStringLiteral("/autostart/Diary Round.desktop");

        contexte->SetAutoStart(false); // no entry yet: nothing happens
        QVERIFY(!contexte->GetAutoStart());
        contexte->SetAutoStart(true);
        contexte->SetAutoStart(true);
        QVERIFY(contexte->GetAutoStart());
        QCOMPARE(QDir(configFolder() + QStringLiteral("/autostart")).entryList(QDir::Files),
                 QStringList{QStringLiteral("Diary Round.desktop")});
        const QByteArray entry = ReadFileIfExists(entryFile).value();
        QVERIFY2(entry.startsWith("[Desktop Entry]\nType=Application\n"), entry.constData());
        QCOMPARE(DesktopEntryValue(entry, QStringLiteral("Exec")),
                 u'"' + executableFor(QStringLiteral("Diary Round")) + u'"');

        contexte->SetAutoStart(false);
        QVERIFY(!QFile::exists(entryFile));
        QVERIFY(!contexte->GetAutoStart());
    }

    void autoStartIsOffForAnEmptyOrHiddenEntry_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("on");

        QTest::newRow("command") << QByteArray("[Desktop Entry]\nExec = /bin/x\n") << true;
        QTest::newRow("empty command") << QByteArray("[Desktop Entry]\nType=Application\nExec=  \n") << false;
        QTest::newRow("no command") << QByteArray("[Desktop Entry]\nType=Application\n") << false;
        QTest::newRow("command in another group") << QByteArray("[Desktop Entry]\n[Other]\nExec=/bin/x\n") << false;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=/bin/x\nHidden=true\n") << false;
    }

    void autoStartIsOffForAnEmptyOrHiddenEntry()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, on);
        TXdgAutoStart autoStart(QStringLiteral("Probe"));
        EnsureFolderExists(configFolder() + QStringLiteral("/autostart"));
        WriteFileAtomically(autoStart.FileName(), entry);
        QCOMPARE(autoStart.IsOn(), on);
    }

    void execArgumentQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("execLine");

        QTest::newRow("plain") << QStringLiteral("/opt/diary/diarix") << QStringLiteral("\"/opt/diary/diarix\"");
        QTest::newRow("blanks") << QStringLiteral("/opt/My Diary/diarix") << QStringLiteral("\"/opt/My Diary/diarix\"");
        // Inside quotes ", `, $ and \ take a backslash; the file's string
        // escaping then doubles every backslash.
        QTest::newRow("quote and dollar")
            << QStringLiteral("/opt/a \"b\" $HOME/x") << QStringLiteral(R"("/opt/a \\"b\\" \\$HOME/x")");
        QTest::newRow("backtick") << QStringLiteral("/opt/`id`/x") << QStringLiteral(R"("/opt/\\`id\\`/x")");
        QTest::newRow("backslash") << QStringLiteral("/opt/a\\b") << QStringLiteral(R"("/opt/a\\\\b")");
        QTest::newRow("percent") << QStringLiteral("/opt/100%f/x") << QStringLiteral("\"/opt/100%%f/x\"");
        QTest::newRow("line break") << QStringLiteral("/opt/a\nExec=/bin/evil")
                                    << QStringLiteral(R"("/opt/a\nExec=/bin/evil")");
    }

    void execArgumentQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QString, execLine);
        QCOMPARE(QuoteExecArgument(program), execLine);
        const QByteArray entry = AutoStartDesktopEntry(program);
        QVERIFY2(entry.contains("\nExec=" + execLine.toUtf8() + '\n'), entry.constData());
        const QList<QByteArray> lines = entry.split('\n');
        QCOMPARE(std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) { return l.startsWith("Exec="); }),
                 1);
    }

    // PATH finds an installed program, which the entry then names alone; a
    // copy that PATH does not find, or finds another program in its place,
    // is named by its full path.
    void autoStartEntryNamesAnInstalledProgram_data()
    {
        QTest::addColumn<QString>("pathFolder");
        QTest::addColumn<bool>("byName");

        QTest::newRow("on PATH") << QStringLiteral("bin") << true;
        QTest::newRow("not on PATH") << QStringLiteral("elsewhere") << false;
        QTest::newRow("another program of that name") << QStringLiteral("other") << false;
    }

    void autoStartEntryNamesAnInstalledProgram()
    {
        QFETCH(QString, pathFolder);
        QFETCH(bool, byName);

        const QTemporaryDir root;
        for (const QString &folder : {QStringLiteral("bin"), QStringLiteral("elsewhere"), QStringLiteral("other")})
            EnsureFolderExists(root.filePath(folder));
        const auto program = [&](const QString &folder) {
            const QString path = root.filePath(folder + QStringLiteral("/diarix-probe"));
            WriteFileAtomically(path, "#!/bin/sh\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return path;
        };
        const QString installed = program(QStringLiteral("bin"));
        program(QStringLiteral("other"));
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", root.filePath(pathFolder).toLocal8Bit());
        const QByteArray entry = AutoStartDesktopEntry(installed);
        qputenv("PATH", savedPath);

        const QString exec = DesktopEntryValue(entry, QStringLiteral("Exec"));
        QCOMPARE(exec, byName ? QStringLiteral("diarix-probe") : u'"' + installed + u'"');
        QCOMPARE(DesktopEntryValue(entry, QStringLiteral("Name")), QStringLiteral("Diarix"));
        QCOMPARE(DesktopEntryValue(entry, QStringLiteral("Icon")), QStringLiteral("org.olvane.diarix"));

        // What desktops read must be a valid entry.
        const QString file = root.filePath(QStringLiteral("diarix.desktop"));
        WriteFileAtomically(file, entry);
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {file});
        QVERIFY2(validate.waitForFinished(10000), "desktop-file-validate (package desktop-file-utils) did not run");
        QVERIFY2(validate.exitCode() == 0 && validate.readAll().isEmpty(), entry.constData());
    }

    void systemServices()
    {
        const std::unique_ptr<TOsServices> os = CreateOsServices();
        QCOMPARE(os->ExecutablePath(), QCoreApplication::applicationFilePath());
        QVERIFY(os->IsFolderWritable(m_home.path()));
        QVERIFY(!os->IsFolderWritable(m_home.path() + QStringLiteral("/none")));
    }
};

QTEST_GUILESS_MAIN(TestContexte)
#include "tst_contexte.moc"
