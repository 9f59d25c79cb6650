#include "frame/settings/commandline.h"

#include <QDir>
#include <QTest>

using TAction = TCommandLine::TAction;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("storage");
        QTest::addColumn<QDate>("day");

        const int run = int(TAction::Run);
        const int refuse = int(TAction::Refuse);
        const QString cwd = QDir::currentPath();
        QTest::newRow("nothing") << QStringList{} << run << QString() << QDate();
        QTest::newRow("help") << QStringList{u"-h"_qs} << int(TAction::ShowHelp) << QString() << QDate();
        QTest::newRow("help wins over a run")
            << QStringList{u"--date=2024-05-14"_qs, u"--help"_qs} << int(TAction::ShowHelp) << QString() << QDate();
        QTest::newRow("version") << QStringList{u"--version"_qs} << int(TAction::ShowVersion) << QString() << QDate();
        QTest::newRow("storage and date")
            << QStringList{u"--storage"_qs, u"/tmp/x/../diary/"_qs, u"--date"_qs, u"2024-02-29"_qs} << run
            << u"/tmp/diary"_qs << QDate(2024, 2, 29);
        QTest::newRow("relative storage") << QStringList{u"--storage=notes"_qs} << run << cwd + u"/notes"_qs << QDate();
        // The application object takes its own options out afterwards.
        QTest::newRow("toolkit options") << QStringList{u"-platform"_qs, u"offscreen"_qs, u"-reverse"_qs} << run
                                         << QString() << QDate();
        QTest::newRow("unknown option") << QStringList{u"--bogus"_qs} << refuse << QString() << QDate();
        QTest::newRow("argument") << QStringList{u"notes.txt"_qs} << refuse << QString() << QDate();
        QTest::newRow("storage without folder") << QStringList{u"--storage"_qs} << refuse << QString() << QDate();
        QTest::newRow("blank storage") << QStringList{u"--storage= "_qs} << refuse << QString() << QDate();
        QTest::newRow("no such day") << QStringList{u"--date=2023-02-29"_qs} << refuse << QString() << QDate();
        QTest::newRow("short date") << QStringList{u"--date=2024-5-4"_qs} << refuse << QString() << QDate();
        QTest::newRow("date and time") << QStringList{u"--date=2024-05-14T10:00"_qs} << refuse << QString() << QDate();
        QTest::newRow("year zero") << QStringList{u"--date=0000-01-01"_qs} << refuse << QString() << QDate();
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, storage);
        QFETCH(QDate, day);

        arguments.prepend(u"/usr/bin/diarix"_qs);
        const TCommandLine line = ParseCommandLine(arguments);
        QCOMPARE(int(line.Action), action);
        QCOMPARE(line.StorageFolder, storage);
        QCOMPARE(line.Day, day);
        if (line.Action == TAction::Refuse) {
            // What went wrong first, then how it is used.
            QVERIFY2(line.Text.startsWith(u"diarix: "_qs), qPrintable(line.Text));
            QVERIFY2(line.Text.contains(u"\nUsage: diarix [options]\n"_qs), qPrintable(line.Text));
        }
    }

    // The arguments as the system gives them: a folder name in another
    // encoding is refused rather than turned into another folder's name.
    void undecodableArgumentIsRefused()
    {
        const char *latin1[] = {"diarix", "--storage", "/tmp/caf\xe9"};
        const TCommandLine refused = ParseCommandLine(3, latin1);
        QCOMPARE(int(refused.Action), int(TAction::Refuse));
        QVERIFY2(refused.Text.startsWith(u"diarix: The argument '/tmp/caf\uFFFD' is no valid text"_qs),
                 qPrintable(refused.Text));

        const char *utf8[] = {"diarix", "--storage", "/tmp/caf\xc3\xa9"};
        const TCommandLine line = ParseCommandLine(3, utf8);
        QCOMPARE(int(line.Action), int(TAction::Run));
        QCOMPARE(line.StorageFolder, u"/tmp/caf\u00e9"_qs);
    }

    void helpAndVersionTexts()
    {
        const QString help = ParseCommandLine({u"/opt/d/diarix"_qs, u"--help"_qs}).Text;
        QVERIFY2(help.startsWith(u"Usage: diarix [options]\n"_qs), qPrintable(help));
        for (const QString &option : {u"--storage <FOLDER>"_qs, u"--date <YYYY-MM-DD>"_qs, u"--version"_qs})
            QVERIFY2(help.contains(option), qPrintable(option));
        QVERIFY2(!help.contains(u"platform"_qs), qPrintable(help));

        QCOMPARE(ParseCommandLine({u"diarix"_qs, u"-v"_qs}).Text,
                 u"Diarix "_qs + QStringLiteral(DIARIX_VERSION) + u'\n');
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
