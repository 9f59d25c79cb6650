#include "frame/language/languagenames.h"
#include "frame/settings/commandline.h"
#include "frame/settings/commandlinetexts.h"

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

    // Each shipped language has the help and the refusals in its own words,
    // the options named as in English, each line within a terminal's width.
    void helpInTheShippedLanguages_data()
    {
        QTest::addColumn<QString>("folder");
        const QDir languages(QStringLiteral(DIARIX_SOURCE_DIR "/Languages"));
        for (const QString &folder : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QTest::newRow(qPrintable(folder)) << folder;
    }

    void helpInTheShippedLanguages()
    {
        QFETCH(QString, folder);
        const QLocale::Language language = LanguageOfName(folder);
        const TCommandLineTexts &texts = CommandLineTexts(language);
        QCOMPARE(texts.Language, language);
        const TCommandLineTexts &english = CommandLineTexts(QLocale::English);

        const QString help = ParseCommandLine({u"diarix"_qs, u"--help"_qs}, language).Text;
        QVERIFY2(help.startsWith(QString::fromUtf8(texts.Usage).arg(u"diarix"_qs) + u'\n'), qPrintable(help));
        QVERIFY2(help.contains(u'\n' + QString::fromUtf8(texts.OptionsTitle) + u'\n'), qPrintable(help));
        QVERIFY2(help.contains(QString::fromUtf8(texts.Summary)), qPrintable(help));
        for (const QString &option : {u"--help"_qs, u"--version"_qs, u"--storage <"_qs, u"--date <YYYY-MM-DD>"_qs})
            QVERIFY2(help.contains(option), qPrintable(option));
        for (const char *englishText : {english.Help, english.Version, english.Date, "Options:"})
            QVERIFY2(!help.contains(QString::fromUtf8(englishText)), englishText);
        for (const QString &line : help.split(u'\n'))
            QVERIFY2(line.size() <= 79, qPrintable(line));

        const QString refused = ParseCommandLine({u"diarix"_qs, u"--date=2024-13-01"_qs}, language).Text;
        QVERIFY2(refused.startsWith(u"diarix: "_qs + QString::fromUtf8(texts.NotADay).arg(u"2024-13-01"_qs) + u'\n'),
                 qPrintable(refused));
        QVERIFY2(ParseCommandLine({u"diarix"_qs, u"--bogus"_qs}, language)
                     .Text.startsWith(u"diarix: "_qs + QString::fromUtf8(texts.UnknownOption).arg(u"bogus"_qs)),
                 qPrintable(folder));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
