#include "calendar/month/calendarsettings.h"
#include "frame/language/language.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What a first start picks from the locale, with the program's own rule
// files and translations.
class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void localeDefaults_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<QString>("ruleFile"); // empty: the built-in calendar
        QTest::addColumn<QString>("language");
        QTest::newRow("en_US") << u"en_US"_s << 0 << u"us-federal.fjf"_s << u"English"_s;
        QTest::newRow("en_GB") << u"en_GB"_s << 1 << u"uk-england-wales.fjf"_s << u"English"_s;
        QTest::newRow("de_DE") << u"de_DE"_s << 1 << u"germany.fjf"_s << u"English"_s;
        QTest::newRow("fr_FR") << u"fr_FR"_s << 1 << u"france.fjf"_s << u"Français"_s;
        QTest::newRow("nl_BE") << u"nl_BE"_s << 1 << u"belgium.fjf"_s << u"English"_s;
        QTest::newRow("it_IT") << u"it_IT"_s << 1 << u"italy.fjf"_s << u"English"_s;
        QTest::newRow("sv_SE") << u"sv_SE"_s << 1 << u"sweden.fjf"_s << u"English"_s;
        // No file for the country: the built-in calendar.
        QTest::newRow("ja_JP") << u"ja_JP"_s << 0 << QString() << u"English"_s;
    }

    void localeDefaults()
    {
        QFETCH(QString, locale);
        QFETCH(int, startOfWeek);
        QFETCH(QString, ruleFile);
        QFETCH(QString, language);
        const QString holidays = QStringLiteral(DIARIX_SOURCE_DIR "/holidays");
        const TCalendarSettings defaults = TCalendarSettings::ForLocale(QLocale(locale), holidays);
        QCOMPARE(defaults.StartOfWeek, startOfWeek);
        QCOMPARE(defaults.JoursFeriesDefaut, ruleFile.isEmpty());
        QCOMPARE(defaults.JoursFerieFile,
                 ruleFile.isEmpty() ? QString() : QDir::toNativeSeparators(QDir(holidays).filePath(ruleFile)));

        QTemporaryDir user;
        TkvLanguage manager(QLocale::languageToString(QLocale(locale).language()),
                            TLanguageFolders(QStringLiteral(DIARIX_SOURCE_DIR "/Languages"), user.path()));
        manager.EnsureLanguagesListed();
        QCOMPARE(manager.Languages.value(manager.LanguageIndex), language);
    }

    // Without a locale the program keeps its own defaults.
    void cLocaleKeepsTheProgramDefaults()
    {
        QCOMPARE(TCalendarSettings::ForLocale(QLocale::c(), QStringLiteral(DIARIX_SOURCE_DIR "/holidays")),
                 TCalendarSettings());
    }
};

QTEST_GUILESS_MAIN(TestFirstStart)
#include "tst_firststart.moc"
