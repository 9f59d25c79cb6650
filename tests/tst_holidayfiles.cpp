#include "calendar/holidays/holidaylist.h"
#include "calendar/holidays/holidayrulefile.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTest>

namespace {

constexpr int FirstYear = 2015;
constexpr int LastYear = 2060;

// Each shipped file, and the calendar of python3-holidays it is checked
// against (a class of the package and its options).
struct TReferenceCalendar
{
    const char *File;
    const char *Reference;
};

const TReferenceCalendar ReferenceCalendars[] = {
    {"australia-national.fjf", "AU"},
    {"austria.fjf", "AT"},
    {"belgium.fjf", "BE"},
    {"canada-federal.fjf", "CA:prov=None"},
    {"france.fjf", "France"},
    {"germany.fjf", "DE"},
    {"ireland.fjf", "IE"},
    {"italy.fjf", "IT"},
    {"netherlands.fjf", "NL"},
    {"portugal.fjf", "PT"},
    {"spain-national.fjf", "ES"},
    {"sweden.fjf", "SE:include_sundays=False"},
    {"switzerland-federal.fjf", "CH:prov=None"},
    {"uk-england-wales.fjf", "England"},
    {"us-federal.fjf", "US"},
};

enum TSide
{
    OnlyInFile,
    OnlyInReference,
};

// Where the file and the reference part, and why. Name is the holiday's
// name on that side; the years are those the difference shows in.
struct TReferenceException
{
    const char *File;
    TSide Side;
    const char *Name;
    int First;
    int Last;
    const char *Reason;
};

const TReferenceException ReferenceExceptions[] = {
    {"canada-federal.fjf", OnlyInFile, "Boxing Day", FirstYear, LastYear,
     "the reference drops 26 December in the years it observes Boxing Day on another day; the day is still "
     "Boxing Day"},
    {"germany.fjf", OnlyInReference, "Reformationstag", 2017, 2017,
     "a holiday in every state only for the 500th year of the Reformation"},
    {"portugal.fjf", OnlyInFile, "Corpo de Deus", 2015, 2015, "suspended from 2013 to 2015; the file follows the law since 2016"},
    {"portugal.fjf", OnlyInFile, "Implantação da República", 2015, 2015, "suspended from 2013 to 2015"},
    {"portugal.fjf", OnlyInFile, "Dia de Todos-os-Santos", 2015, 2015, "suspended from 2013 to 2015"},
    {"portugal.fjf", OnlyInFile, "Restauração da Independência", 2015, 2015, "suspended from 2013 to 2015"},
    {"uk-england-wales.fjf", OnlyInFile, "Early May bank holiday", 2020, 2020,
     "moved to 8 May in 2020 for the 75th anniversary of VE Day; one-off moves are not in the file"},
    {"uk-england-wales.fjf", OnlyInReference, "May Day", 2020, 2020, "the same move of 2020"},
    {"canada-federal.fjf", OnlyInFile, "National Day for Truth and Reconciliation", FirstYear, LastYear,
     "a federal holiday since 2021; the reference is older"},
    {"ireland.fjf", OnlyInFile, "St Brigid's Day", FirstYear, LastYear,
     "a holiday since 2023; the reference is older (the file does not model the years before)"},
    {"us-federal.fjf", OnlyInFile, "Juneteenth National Independence Day", FirstYear, LastYear,
     "a federal holiday since 2021; the reference is older"},
    {"us-federal.fjf", OnlyInFile, "Juneteenth National Independence Day (observed)", FirstYear, LastYear,
     "a federal holiday since 2021; the reference is older"},
    {"netherlands.fjf", OnlyInReference, "Bevrijdingsdag", FirstYear, LastYear,
     "a day off only every fifth year, which the rule language cannot count"},
    {"switzerland-federal.fjf", OnlyInReference, "Karfreitag", FirstYear, LastYear,
     "cantonal, not federal (the file lists it as a comment)"},
    {"switzerland-federal.fjf", OnlyInReference, "Ostern", FirstYear, LastYear, "cantonal, not federal"},
    {"switzerland-federal.fjf", OnlyInReference, "Ostermontag", FirstYear, LastYear, "cantonal, not federal"},
    {"switzerland-federal.fjf", OnlyInReference, "Pfingsten", FirstYear, LastYear, "cantonal, not federal"},
    {"switzerland-federal.fjf", OnlyInReference, "Pfingstmontag", FirstYear, LastYear, "cantonal, not federal"},
};

QString HolidayFile(const QString &name)
{
    return QDir(QStringLiteral(DIARIX_HOLIDAY_FILES)).filePath(name);
}

// The reference's holidays: calendar → day → name.
using TReferenceDays = QHash<QString, QMap<QDate, QString>>;

TReferenceDays ReadReference(QString &problem)
{
    QStringList arguments{QStringLiteral("-I"), QStringLiteral(DIARIX_HOLIDAY_REFERENCE), QString::number(FirstYear),
                          QString::number(LastYear)};
    for (const TReferenceCalendar &calendar : ReferenceCalendars)
        arguments.append(QString::fromLatin1(calendar.Reference));
    QProcess python;
    python.start(QStringLiteral(DIARIX_PYTHON), arguments);
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        problem = u"the reference could not be read (python3-holidays, see scripts/packages.txt): "_qs +
                  QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    TReferenceDays days;
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'\t');
        days[fields.value(0)].insert(QDate::fromString(fields.value(1), Qt::ISODate), fields.value(2));
    }
    return days;
}

const TReferenceException *FindException(const QString &file, TSide side, const QString &name, int year)
{
    for (const TReferenceException &exception : ReferenceExceptions) {
        if (file == QLatin1StringView(exception.File) && side == exception.Side &&
            name == QString::fromUtf8(exception.Name) && year >= exception.First && year <= exception.Last)
            return &exception;
    }
    return nullptr;
}

} // namespace

// The rule files shipped with the program, against the published dates.
class TestHolidayFiles : public QObject
{
    Q_OBJECT

    TReferenceDays m_reference;
    QString m_referenceProblem;
    QSet<const TReferenceException *> m_usedExceptions;

private slots:
    void initTestCase() { m_reference = ReadReference(m_referenceProblem); }

    // Every shipped file names its country, so that a first start in that
    // country finds it, and is compared with the reference below.
    void everyFileHasItsCountryAndReference()
    {
        const QStringList files = QDir(QStringLiteral(DIARIX_HOLIDAY_FILES)).entryList({u"*.fjf"_qs}, QDir::Files);
        QStringList compared;
        for (const TReferenceCalendar &calendar : ReferenceCalendars)
            compared.append(QString::fromLatin1(calendar.File));
        QCOMPARE(files, compared);
        for (const QString &file : files)
            QVERIFY2(RuleFileCountry(HolidayFile(file)) != QLocale::AnyTerritory, qPrintable(file));
    }

    // The days of every file for every year from 2015 to 2060 are those of
    // python3-holidays, but for the differences explained in the table of
    // exceptions above.
    void matchesTheReference_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reference");
        for (const TReferenceCalendar &calendar : ReferenceCalendars)
            QTest::newRow(calendar.File) << QString::fromLatin1(calendar.File)
                                         << QString::fromLatin1(calendar.Reference);
    }

    void matchesTheReference()
    {
        QFETCH(QString, file);
        QFETCH(QString, reference);
        QVERIFY2(m_referenceProblem.isEmpty(), qPrintable(m_referenceProblem));
        const QMap<QDate, QString> referenceDays = m_reference.value(reference);
        QVERIFY2(!referenceDays.isEmpty(), qPrintable(reference));
        QStringList differences;
        for (int year = FirstYear; year <= LastYear; ++year) {
            THolidayList list;
            list.Build(year, false, HolidayFile(file));
            QVERIFY2(list.Errors().isEmpty(), qPrintable(list.Errors().value(0).Message));
            QMap<QDate, QString> fileDays;
            for (const THolidayEntry &entry : list.Entries()) {
                if (!fileDays.contains(ToQDate(entry.Day)))
                    fileDays.insert(ToQDate(entry.Day), entry.Name);
            }
            const auto report = [&](TSide side, const QDate &day, const QString &name) {
                if (const TReferenceException *exception = FindException(file, side, name, year))
                    m_usedExceptions.insert(exception);
                else
                    differences.append(day.toString(Qt::ISODate) + (side == OnlyInFile ? u" only in the file: "_qs
                                                                                          : u" only in the reference: "_qs) +
                                       name);
            };
            for (auto day = fileDays.cbegin(); day != fileDays.cend(); ++day) {
                if (!referenceDays.contains(day.key()))
                    report(OnlyInFile, day.key(), day.value());
            }
            for (auto day = referenceDays.lowerBound(QDate(year, 1, 1)); day != referenceDays.cend() && day.key().year() == year;
                 ++day) {
                if (!fileDays.contains(day.key()))
                    report(OnlyInReference, day.key(), day.value());
            }
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }

    // An exception that no longer matches anything hides nothing and goes.
    void everyExceptionIsNeeded()
    {
        QVERIFY2(m_referenceProblem.isEmpty(), qPrintable(m_referenceProblem));
        for (const TReferenceException &exception : ReferenceExceptions)
            QVERIFY2(m_usedExceptions.contains(&exception),
                     qPrintable(QString::fromUtf8(exception.File) + u": "_qs + QString::fromUtf8(exception.Name)));
    }

    void knownDates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("expected");

        const auto germany = [](const QString &goodFriday, const QString &easterMonday, const QString &ascension,
                                const QString &whitMonday) {
            return QStringList{u"01-01 Neujahr"_qs,
                               goodFriday + u" Karfreitag"_qs,
                               easterMonday + u" Ostermontag"_qs,
                               u"05-01 Tag der Arbeit"_qs,
                               ascension + u" Christi Himmelfahrt"_qs,
                               whitMonday + u" Pfingstmontag"_qs,
                               u"10-03 Tag der Deutschen Einheit"_qs,
                               u"12-25 1. Weihnachtstag"_qs,
                               u"12-26 2. Weihnachtstag"_qs};
        };
        QTest::newRow("Germany 2024") << u"germany.fjf"_qs << 2024
                                      << germany(u"03-29"_qs, u"04-01"_qs, u"05-09"_qs, u"05-20"_qs);
        QTest::newRow("Germany 2025") << u"germany.fjf"_qs << 2025
                                      << germany(u"04-18"_qs, u"04-21"_qs, u"05-29"_qs, u"06-09"_qs);
        QTest::newRow("Germany 2026") << u"germany.fjf"_qs << 2026
                                      << germany(u"04-03"_qs, u"04-06"_qs, u"05-14"_qs, u"05-25"_qs);
        QTest::newRow("Germany 2027") << u"germany.fjf"_qs << 2027
                                      << germany(u"03-26"_qs, u"03-29"_qs, u"05-06"_qs, u"05-17"_qs);

        // 2021: Christmas on a Saturday; 2023: New Year's Day on a Sunday;
        // 2026: Boxing Day on a Saturday; 2028: New Year's Day on a Saturday.
        QTest::newRow("England 2021") << u"uk-england-wales.fjf"_qs << 2021
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"04-02 Good Friday"_qs,
                                                     u"04-05 Easter Monday"_qs,
                                                     u"05-03 Early May bank holiday"_qs,
                                                     u"05-31 Spring bank holiday"_qs,
                                                     u"08-30 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs,
                                                     u"12-27 Christmas Day (substitute day)"_qs,
                                                     u"12-28 Boxing Day (substitute day)"_qs};
        QTest::newRow("England 2023") << u"uk-england-wales.fjf"_qs << 2023
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"01-02 New Year's Day (substitute day)"_qs,
                                                     u"04-07 Good Friday"_qs,
                                                     u"04-10 Easter Monday"_qs,
                                                     u"05-01 Early May bank holiday"_qs,
                                                     u"05-29 Spring bank holiday"_qs,
                                                     u"08-28 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs};
        QTest::newRow("England 2026") << u"uk-england-wales.fjf"_qs << 2026
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"04-03 Good Friday"_qs,
                                                     u"04-06 Easter Monday"_qs,
                                                     u"05-04 Early May bank holiday"_qs,
                                                     u"05-25 Spring bank holiday"_qs,
                                                     u"08-31 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs,
                                                     u"12-28 Boxing Day (substitute day)"_qs};
        QTest::newRow("England 2028") << u"uk-england-wales.fjf"_qs << 2028
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"01-03 New Year's Day (substitute day)"_qs,
                                                     u"04-14 Good Friday"_qs,
                                                     u"04-17 Easter Monday"_qs,
                                                     u"05-01 Early May bank holiday"_qs,
                                                     u"05-29 Spring bank holiday"_qs,
                                                     u"08-28 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs};

        // 2021 and 2027: Juneteenth and Christmas on a Saturday, 4 July on a
        // Sunday, the next New Year's Day observed on 31 December; 2023: New
        // Year's Day on a Sunday, Veterans Day on a Saturday; 2026: 4 July on
        // a Saturday.
        const auto unitedStates2021Calendar = [](const QString &mlk, const QString &washington, const QString &memorial,
                                                 const QString &labor, const QString &columbus,
                                                 const QString &thanksgiving) {
            return QStringList{u"01-01 New Year's Day"_qs,
                               mlk + u" Birthday of Martin Luther King, Jr."_qs,
                               washington + u" Washington's Birthday"_qs,
                               memorial + u" Memorial Day"_qs,
                               u"06-18 Juneteenth National Independence Day (observed)"_qs,
                               u"06-19 Juneteenth National Independence Day"_qs,
                               u"07-04 Independence Day"_qs,
                               u"07-05 Independence Day (observed)"_qs,
                               labor + u" Labor Day"_qs,
                               columbus + u" Columbus Day"_qs,
                               u"11-11 Veterans Day"_qs,
                               thanksgiving + u" Thanksgiving Day"_qs,
                               u"12-24 Christmas Day (observed)"_qs,
                               u"12-25 Christmas Day"_qs,
                               u"12-31 New Year's Day (observed)"_qs};
        };
        QTest::newRow("United States 2021")
            << u"us-federal.fjf"_qs << 2021
            << unitedStates2021Calendar(u"01-18"_qs, u"02-15"_qs, u"05-31"_qs, u"09-06"_qs, u"10-11"_qs, u"11-25"_qs);
        QTest::newRow("United States 2027")
            << u"us-federal.fjf"_qs << 2027
            << unitedStates2021Calendar(u"01-18"_qs, u"02-15"_qs, u"05-31"_qs, u"09-06"_qs, u"10-11"_qs, u"11-25"_qs);
        QTest::newRow("United States 2023") << u"us-federal.fjf"_qs << 2023
                                            << QStringList{u"01-01 New Year's Day"_qs,
                                                           u"01-02 New Year's Day (observed)"_qs,
                                                           u"01-16 Birthday of Martin Luther King, Jr."_qs,
                                                           u"02-20 Washington's Birthday"_qs,
                                                           u"05-29 Memorial Day"_qs,
                                                           u"06-19 Juneteenth National Independence Day"_qs,
                                                           u"07-04 Independence Day"_qs,
                                                           u"09-04 Labor Day"_qs,
                                                           u"10-09 Columbus Day"_qs,
                                                           u"11-10 Veterans Day (observed)"_qs,
                                                           u"11-11 Veterans Day"_qs,
                                                           u"11-23 Thanksgiving Day"_qs,
                                                           u"12-25 Christmas Day"_qs};
        QTest::newRow("United States 2026") << u"us-federal.fjf"_qs << 2026
                                            << QStringList{u"01-01 New Year's Day"_qs,
                                                           u"01-19 Birthday of Martin Luther King, Jr."_qs,
                                                           u"02-16 Washington's Birthday"_qs,
                                                           u"05-25 Memorial Day"_qs,
                                                           u"06-19 Juneteenth National Independence Day"_qs,
                                                           u"07-03 Independence Day (observed)"_qs,
                                                           u"07-04 Independence Day"_qs,
                                                           u"09-07 Labor Day"_qs,
                                                           u"10-12 Columbus Day"_qs,
                                                           u"11-11 Veterans Day"_qs,
                                                           u"11-26 Thanksgiving Day"_qs,
                                                           u"12-25 Christmas Day"_qs};

        const auto belgium = [](const QString &easter, const QString &easterMonday, const QString &ascension,
                                const QString &whitSunday, const QString &whitMonday) {
            return QStringList{u"01-01 Nouvel an"_qs,
                               easter + u" Pâques"_qs,
                               easterMonday + u" Lundi de Pâques"_qs,
                               u"05-01 Fête du Travail"_qs,
                               ascension + u" Ascension"_qs,
                               whitSunday + u" Pentecôte"_qs,
                               whitMonday + u" Lundi de Pentecôte"_qs,
                               u"07-21 Fête nationale"_qs,
                               u"08-15 Assomption"_qs,
                               u"11-01 Toussaint"_qs,
                               u"11-11 Armistice"_qs,
                               u"12-25 Noël"_qs};
        };
        QTest::newRow("Belgium 2024") << u"belgium.fjf"_qs << 2024
                                      << belgium(u"03-31"_qs, u"04-01"_qs, u"05-09"_qs, u"05-19"_qs, u"05-20"_qs);
        QTest::newRow("Belgium 2025") << u"belgium.fjf"_qs << 2025
                                      << belgium(u"04-20"_qs, u"04-21"_qs, u"05-29"_qs, u"06-08"_qs, u"06-09"_qs);
        QTest::newRow("Belgium 2026") << u"belgium.fjf"_qs << 2026
                                      << belgium(u"04-05"_qs, u"04-06"_qs, u"05-14"_qs, u"05-24"_qs, u"05-25"_qs);
    }
    void knownDates()
    {
        QFETCH(QString, file);
        QFETCH(int, year);
        QFETCH(QStringList, expected);
        THolidayList list;
        list.Build(year, false, QDir(QStringLiteral(DIARIX_HOLIDAY_FILES)).filePath(file));
        QVERIFY(list.Errors().isEmpty());
        QStringList actual;
        for (const THolidayEntry &entry : list.Entries()) {
            const QDate date = ToQDate(entry.Day);
            QCOMPARE(date.year(), year);
            actual.append(date.toString(u"MM-dd"_qs) + u' ' + entry.Name);
        }
        actual.sort();
        expected.sort();
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestHolidayFiles)
#include "tst_holidayfiles.moc"
