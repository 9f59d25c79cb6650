#include "calendar/store/monthinifile.h"
#include "calendar/readers/notesearch.h"
#include "calendar/readers/notesmatcher.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QLocale French(QLocale::French, QLocale::France);

// What a search returns, as a date the tests can compare and print.
QDate Found(std::optional<TDateTime> date)
{
    return date ? ToQDate(*date) : QDate();
}

// A found day as the tests compare it: the date, the line and the part of
// it that matched.
struct TListed
{
    QDate Date;
    QString Line;
    QString Match;

    bool operator==(const TListed &) const = default;
};

TListed Listed(const TFoundDay &day)
{
    return {ToQDate(day.Date), day.Match.Line, day.Match.Line.mid(day.Match.MatchStart, day.Match.MatchLength)};
}

} // namespace

namespace QTest {
template <> char *toString(const TListed &listed)
{
    return qstrdup(qPrintable(u"%1 \"%2\" [%3]"_s.arg(listed.Date.toString(Qt::ISODate), listed.Line, listed.Match)));
}
} // namespace QTest

class TestNoteSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString Folder() const { return m_dir->path(); }

    // Saves a day's text as the calendar does.
    void Write(QDate day, const QString &text)
    {
        TMonthIniFile store(Folder());
        const TDateTime date = FromQDate(day);
        store.OpenMonth(date);
        store.SetDayText(text, date);
        store.Flush();
    }

    QDate Search(const QString &text, QDate selected, TSearchDirection direction, const QLocale &locale = French)
    {
        return Found(SearchNotes(Folder(), text, FromQDate(selected), direction, {}, locale));
    }

    QList<TListed> FindAll(const QString &text, TAccents accents = TAccents::Matter)
    {
        QList<TListed> listed;
        for (const TFoundDay &day : FindAllNotes(Folder(), text, accents, {}, French))
            listed.append(Listed(day));
        return listed;
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void selectedDayIsNeverAMatch()
    {
        Write(QDate(2026, 3, 10), u"dentist"_s);
        Write(QDate(2026, 3, 20), u"dentist"_s);
        QCOMPARE(Search(u"dentist"_s, QDate(2026, 3, 10), TSearchDirection::Forward), QDate(2026, 3, 20));
        QCOMPARE(Search(u"dentist"_s, QDate(2026, 3, 20), TSearchDirection::Backward), QDate(2026, 3, 10));
        QCOMPARE(Search(u"dentist"_s, QDate(2026, 3, 20), TSearchDirection::Forward), QDate());
    }

    void rollsOverMonthsAndYears_data()
    {
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QDate>("note");

        QTest::newRow("31 January forward") << QDate(2026, 1, 31) << true << QDate(2026, 2, 1);
        QTest::newRow("1 March backward, leap year") << QDate(2024, 3, 1) << false << QDate(2024, 2, 29);
        QTest::newRow("1 March backward") << QDate(2026, 3, 1) << false << QDate(2026, 2, 28);
        QTest::newRow("31 December forward") << QDate(2025, 12, 31) << true << QDate(2026, 1, 1);
        QTest::newRow("1 January backward") << QDate(2026, 1, 1) << false << QDate(2025, 12, 31);
        QTest::newRow("over empty months forward") << QDate(2026, 5, 15) << true << QDate(2027, 3, 3);
        QTest::newRow("over empty months backward") << QDate(2026, 5, 15) << false << QDate(2024, 11, 30);
    }

    void rollsOverMonthsAndYears()
    {
        QFETCH(QDate, selected);
        QFETCH(bool, forward);
        QFETCH(QDate, note);
        Write(note, u"tax return"_s);
        const auto direction = forward ? TSearchDirection::Forward : TSearchDirection::Backward;
        QCOMPARE(Search(u"tax"_s, selected, direction), note);
    }

    void limits_data()
    {
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QDate>("found");

        QTest::newRow("never into January 2100") << QDate(2099, 12, 20) << true << QDate();
        QTest::newRow("never into January 1900") << QDate(1900, 2, 10) << false << QDate();
        QTest::newRow("starting in January 2100") << QDate(2100, 1, 1) << true << QDate(2100, 1, 5);
        QTest::newRow("starting in January 1900") << QDate(1900, 1, 31) << false << QDate(1900, 1, 20);
    }

    void limits()
    {
        QFETCH(QDate, selected);
        QFETCH(bool, forward);
        QFETCH(QDate, found);
        Write(QDate(2100, 1, 5), u"far away"_s);
        Write(QDate(1900, 1, 20), u"far away"_s);
        const auto direction = forward ? TSearchDirection::Forward : TSearchDirection::Backward;
        QCOMPARE(Search(u"far"_s, selected, direction), found);
    }

    void noNotesAnywhereEndsAtTheLimit()
    {
        int forwardMonths = 0;
        QVERIFY(!SearchNotes(Folder(), u"x"_s, FromQDate(QDate(2026, 6, 15)), TSearchDirection::Forward,
                             [&] { ++forwardMonths; }));
        // July 2026 up to December 2099 follow June.
        QCOMPARE(forwardMonths, (2099 - 2026) * 12 + 6);
        int backwardMonths = 0;
        QVERIFY(!SearchNotes(Folder(), u"x"_s, FromQDate(QDate(2026, 6, 15)), TSearchDirection::Backward,
                             [&] { ++backwardMonths; }));
        // May 2026 down to February 1900 follow June.
        QCOMPARE(backwardMonths, (2026 - 1900) * 12 + 4);
        QVERIFY(!SearchNotes(Folder() + u"/none"_s, u"x"_s, FromQDate(QDate(2026, 6, 15)), TSearchDirection::Forward));
    }

    void onlyTheDaysOwnNotesAreSearched()
    {
        Write(QDate(2026, 4, 10), u">> birthday of Anne\r\nbuy a cake"_s);
        QCOMPARE(Search(u"birthday"_s, QDate(2026, 4, 1), TSearchDirection::Forward), QDate());
        QCOMPARE(Search(u"cake"_s, QDate(2026, 4, 1), TSearchDirection::Forward), QDate(2026, 4, 10));
    }

    void caseAndAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");

        QTest::newRow("lower case") << u"réunion"_s << true;
        QTest::newRow("upper case") << u"RÉUNION"_s << true;
        QTest::newRow("mixed case, accents") << u"éLoÏse"_s << true;
        QTest::newRow("inside a word") << u"union"_s << true;
        QTest::newRow("across words") << u"chez éloïse"_s << true;
        QTest::newRow("without the accents") << u"eloise"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void caseAndAccents()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        Write(QDate(2026, 9, 8), u"Réunion chez Éloïse à 10 h"_s);
        QCOMPARE(Search(text, QDate(2026, 9, 1), TSearchDirection::Forward).isValid(), found);
    }

    void textAcrossTwoLinesIsNotFound()
    {
        Write(QDate(2026, 9, 8), u"call the\r\ngarage"_s);
        QCOMPARE(Search(u"the garage"_s, QDate(2026, 9, 1), TSearchDirection::Forward), QDate());
        QCOMPARE(Search(u"thegarage"_s, QDate(2026, 9, 1), TSearchDirection::Forward), QDate());
        QCOMPARE(Search(u"garage"_s, QDate(2026, 9, 1), TSearchDirection::Forward), QDate(2026, 9, 8));
    }

    // Sections and keys are looked up as the store looks them up: the last
    // section of a day's name, the last key in it, names trimmed.
    void dayNotesAreReadAsTheStoreReadsThem()
    {
        const QString path = MonthFileNameIn(Folder(), 2026, 3);
        WriteFileAtomically(path, "[Infos]\r\nVersion=2\r\n"
                                  "[2026-03-05]\r\nDayData=apple\r\n[2026-03-05]\r\nHoliday=1\r\n"
                                  "[2026-03-06]\r\nDayData=pear\r\ndaydata=plum\r\n"
                                  "[ 2026-03-07 ]\r\n  DayData  =  quince  \r\n"
                                  "[2026-03-08]\r\nDayData\r\n[2026-04-09]\r\nDayData=fig\r\n");
        const QDate selected(2026, 3, 1);
        QCOMPARE(Search(u"apple"_s, selected, TSearchDirection::Forward), QDate());
        QCOMPARE(Search(u"pear"_s, selected, TSearchDirection::Forward), QDate());
        QCOMPARE(Search(u"plum"_s, selected, TSearchDirection::Forward), QDate(2026, 3, 6));
        QCOMPARE(Search(u"quince"_s, selected, TSearchDirection::Forward), QDate(2026, 3, 7));
        QCOMPARE(Search(u"daydata"_s, selected, TSearchDirection::Forward), QDate());
        QCOMPARE(Search(u"fig"_s, selected, TSearchDirection::Forward), QDate());
    }

    void earlierLayoutIsSearchedAndLeftAsItIs()
    {
        const QString path = MonthFileNameIn(Folder(), 2004, 3);
        QVERIFY(QFile::copy(QStringLiteral(DIARIX_TEST_DATA "/month-noversion-dmy.data"), path));
        const QByteArray before = ReadFileIfExists(path).value();
        QCOMPARE(Search(u"ÉTÉ"_s, QDate(2004, 3, 1), TSearchDirection::Forward), QDate(2004, 3, 15));
        QCOMPARE(ReadFileIfExists(path).value(), before);
    }

    void unreadableMonthFileStopsTheSearch()
    {
        Write(QDate(2026, 9, 1), u"dentist"_s);
        QVERIFY(QDir().mkpath(MonthFileNameIn(Folder(), 2026, 8)));
        try {
            Search(u"dentist"_s, QDate(2026, 7, 10), TSearchDirection::Forward);
            QFAIL("the search went past a month file it could not read");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(u"2026-08.data"_s), qPrintable(error.message()));
        }
        // The files ahead are read before the search reaches them: a day
        // found before the month that cannot be read is found all the same.
        Write(QDate(2026, 7, 20), u"dentist"_s);
        QCOMPARE(Search(u"dentist"_s, QDate(2026, 7, 10), TSearchDirection::Forward), QDate(2026, 7, 20));
        QCOMPARE(Search(u"dentist"_s, QDate(2026, 9, 30), TSearchDirection::Backward), QDate(2026, 9, 1));
        QVERIFY_THROWS_EXCEPTION(EFileError, FindAll(u"dentist"_s));
    }

    // Long notes, whose accented letters the skip passes over sixteen bytes
    // at a time once it learnt their lead byte, are matched as the general
    // way matches them, broken UTF-8 included (then read as Windows-1252).
    void longNotesMatchAsTheGeneralWay_data()
    {
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<QString>("text");

        const QByteArray french = "R\xc3\xa9union d'\xc3\xa9quipe \xc3\xa0 neuf heures avec \xc3\x89lo\xc3\xafse, "
                                  "s\xc5\x93ur et c\xc5\x93ur, caf\xc3\xa9 et th\xc3\xa9 ";
        const QByteArray russian = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xd0\xb4\xd1\x80\xd1\x83"
                                   "\xd0\xb7\xd1\x8c\xd1\x8f, \xd0\xba\xd0\xb0\xd0\xba \xd0\xb4\xd0\xb5\xd0\xbb"
                                   "\xd0\xb0? \xd0\xbf\xd0\xbe\xd0\xb3\xd0\xbe\xd0\xb4\xd0\xb0 ";
        QTest::newRow("found after the letters") << french + "zanzibar" << u"ZANZIBAR"_s;
        QTest::newRow("not found") << french + "zanzibar" << u"zanzibars"_s;
        QTest::newRow("sharp s, an exception of its lead") << french + "stra\xc3\x9f" "e" << u"STRASSE"_s;
        QTest::newRow("Greek") << french + "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1" << u"ωμέγα"_s;
        QTest::newRow("lead without its second byte") << french + "\xc5x" << u"Åx"_s;
        QTest::newRow("second byte without a lead") << french + "a\xa9" "b" << u"©"_s;
        QTest::newRow("first letter, an exception of its lead") << russian + "\xd0\xb6\xd1\x83\xd0\xba" << u"ЖУК"_s;
        QTest::newRow("first letter, not found") << russian + "\xd0\xb6\xd1\x83\xd0\xba" << u"жуки"_s;
    }

    void longNotesMatchAsTheGeneralWay()
    {
        QFETCH(QByteArray, piece);
        QFETCH(QString, text);
        // Enough after the piece that it lies in a block of sixteen.
        const QByteArray notes = piece + " et la suite du texte pour finir la journ\xc3\xa9" "e";
        const auto generalWay = [&](const QByteArray &dayData) {
            return French.toUpper(DecodeDayData(dayData)).contains(French.toUpper(text));
        };
        TNotesMatcher matcher(text, French);
        QCOMPARE(matcher.Matches(notes), generalWay(notes));
        if (generalWay(notes))
            QVERIFY(TNotesMatcher(text, French).MayBeIn(notes));
        // A second day, with the leads learnt from the first.
        const QByteArray twice = piece + notes;
        QCOMPARE(matcher.Matches(twice), generalWay(twice));
    }

    // The one-pass upper case of the notes against the locale's own, for
    // the characters it handles itself and those it leaves to the locale.
    void upperCaseNotesAreTheLocales_data()
    {
        QTest::addColumn<QByteArray>("dayData");

        // Eight bytes at a time where no backslash or letter above ASCII
        // comes in between, so the edges of a..z fall inside such blocks.
        QTest::newRow("ASCII") << QByteArray("yz{|}~`@[]^_ !\"#$%&'()*+,-./0123456789:;<=>?AZazabcdefgh"
                                             "ijklmnopqrstuvwx\\\\then lunch at 12");
        QTest::newRow("Latin-1 and the euro sign")
            << QByteArray("R\xc3\xa9union \xc3\xa0 10 h, pr\xc3\xa9voir 20 \xe2\x82\xac");
        QTest::newRow("three backslashes") << QByteArray("a\\\\\\b\\");
        QTest::newRow("sharp s grows") << QByteArray("Stra\xc3\x9f"
                                                     "e");
        QTest::newRow("ligature grows") << QByteArray("\xef\xac\x81le");
        QTest::newRow("dotless and dotted i") << QByteArray("istanbul \xc4\xb1\xc4\xb0");
        QTest::newRow("i with combining dot") << QByteArray("i\xcc\x87 j\xcc\x87");
        QTest::newRow("Greek vowel pair") << QByteArray("\xce\xac\xce\xb9");
        QTest::newRow("Greek with accents")
            << QByteArray("\xce\x86\xce\xb8\xce\xae\xce\xbd\xce\xb1 \xce\xae \xce\xac\xce\xb9");
        QTest::newRow("Cyrillic") << QByteArray("\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
        QTest::newRow("outside the basic plane") << QByteArray("ok \xf0\x90\x90\xa8 \xf0\x9f\x98\x80");
        QTest::newRow("byte order mark first") << QByteArray("\xef\xbb\xbf"
                                                             "abc");
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80");
        QTest::newRow("overlong form") << QByteArray("a\xc0\xaf");
        QTest::newRow("overlong form of three bytes") << QByteArray("a\xe0\x80\xaf");
        QTest::newRow("encoded surrogate") << QByteArray("a\xed\xa0\x80");
        QTest::newRow("cut sequence") << QByteArray("abc\xe2\x82");
    }

    void upperCaseNotesAreTheLocales()
    {
        QFETCH(QByteArray, dayData);
        const QList<QLocale> locales = {QLocale::c(),
                                        French,
                                        QLocale(QLocale::German, QLocale::Germany),
                                        QLocale(QLocale::Turkish, QLocale::Turkey),
                                        QLocale(QLocale::Greek, QLocale::Greece),
                                        QLocale(QLocale::Lithuanian, QLocale::Lithuania)};
        for (const QLocale &locale : locales) {
            TNotesMatcher matcher(u"x"_s, locale);
            QCOMPARE(matcher.UpperCaseNotes(dayData).toByteArray(), locale.toUpper(DecodeDayData(dayData)).toUtf8());
        }
    }

    // Newest first, each day once with the first line that holds the text,
    // within the months a search reaches; yearly notes and text across a
    // line break do not count.
    void listsEveryDayNewestFirst()
    {
        Write(QDate(2026, 3, 10), u"Dentist at 9\r\ncall the dentist again"_s);
        Write(QDate(2025, 12, 31), u"buy bread\r\nmy DENTIST, Dr Roux"_s);
        Write(QDate(2026, 3, 11), u"the den\r\ntist"_s);
        Write(QDate(2026, 3, 12), u">> dentist every year"_s);
        Write(QDate(2099, 12, 31), u"dentist"_s);
        Write(QDate(1900, 2, 1), u"old dentist"_s);
        Write(QDate(1900, 1, 15), u"dentist"_s);
        Write(QDate(2100, 1, 5), u"dentist"_s);

        const QList<TListed> expected = {
            {QDate(2099, 12, 31), u"dentist"_s, u"dentist"_s},
            {QDate(2026, 3, 10), u"Dentist at 9"_s, u"Dentist"_s},
            {QDate(2025, 12, 31), u"my DENTIST, Dr Roux"_s, u"DENTIST"_s},
            {QDate(1900, 2, 1), u"old dentist"_s, u"dentist"_s},
        };
        QCOMPARE(FindAll(u"dentist"_s), expected);
        QCOMPARE(FindAll(u"zanzibar"_s), QList<TListed>());
        QCOMPARE(FindAll(QString()), QList<TListed>());
    }

    // The line is listed whole, whatever characters follow the match: long
    // runs of ASCII, accents, and characters of three and four bytes.
    void listedLineIsTheWholeLine()
    {
        const QString line = u"Été : réunion à 9 h, puis un café ☕ avec Zoé 😀, et une ligne longue sans accent"_s;
        Write(QDate(2026, 9, 8), u"first line\r\n"_s + line + u"\r\nlast line"_s);
        const QList<TListed> expected{{QDate(2026, 9, 8), line, u"réunion"_s}};
        QCOMPARE(FindAll(u"RÉUNION"_s), expected);
    }

    // The same comparison for the search, the list and the part shown in
    // bold, with and without accents.
    void accents_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ignoreAccents");
        QTest::addColumn<QString>("match"); // empty: not found

        QTest::newRow("accents matter") << u"Un café noir"_s << u"cafe"_s << false << QString();
        QTest::newRow("same accents") << u"Un café noir"_s << u"CAFÉ"_s << false << u"café"_s;
        QTest::newRow("accents ignored") << u"Un café noir"_s << u"cafe"_s << true << u"café"_s;
        QTest::newRow("ignored in the text") << u"Un cafe noir"_s << u"café"_s << true << u"cafe"_s;
        QTest::newRow("capital with accent") << u"Chez Élodie"_s << u"elodie"_s << true << u"Élodie"_s;
        QTest::newRow("decomposed, mark kept in bold")
            << u"cafe\u0301 noir"_s << u"cafe"_s << true << u"cafe\u0301"_s;
        QTest::newRow("Greek, the general way") << u"À Άθήνα"_s << u"αθηνα"_s << true << u"Άθήνα"_s;
        QTest::newRow("Greek with accents that matter") << u"À Άθήνα"_s << u"αθηνα"_s << false << QString();
        QTest::newRow("sharp s grows") << u"Große Straße"_s << u"strasse"_s << false << u"Straße"_s;
        QTest::newRow("only marks") << u"e\u0301"_s << u"\u0301"_s << true << QString();
    }

    void accents()
    {
        QFETCH(QString, notes);
        QFETCH(QString, text);
        QFETCH(bool, ignoreAccents);
        QFETCH(QString, match);
        const TAccents accents = ignoreAccents ? TAccents::Ignored : TAccents::Matter;
        const QDate day(2026, 9, 8);
        Write(day, u"first line\r\n"_s + notes);

        const QList<TListed> expected =
            match.isEmpty() ? QList<TListed>() : QList<TListed>{{day, notes, match}};
        QCOMPARE(FindAll(text, accents), expected);
        const std::optional<TDateTime> found =
            SearchNotes(Folder(), text, FromQDate(QDate(2026, 9, 1)), TSearchDirection::Forward, {}, French, accents);
        QCOMPARE(found.has_value(), !match.isEmpty());
    }

    // The folded notes character by character, against the whole text
    // decomposed, stripped of its marks and upper-cased.
    void foldWithoutAccentsIsTheLocales()
    {
        const QList<QByteArray> notes = {
            "R\xc3\xa9union \xc3\xa0 No\xc3\xabl\\\\pr\xc3\xa9voir 20 \xe2\x82\xac",
            "e\xcc\x81t\xc3\xa9 \xc5\x93uvre \xc3\x86sop \xc3\xb8",
            "\xc4\xb0stanbul \xc4\xb1",
            "\xd0\xb9\xd0\xbe\xd0\xb6",
        };
        for (const QByteArray &dayData : notes) {
            TNotesMatcher matcher(u"x"_s, French, TAccents::Ignored);
            QString bare;
            for (const QChar ch : DecodeDayData(dayData).normalized(QString::NormalizationForm_D)) {
                if (!ch.isMark())
                    bare.append(ch);
            }
            QCOMPARE(QString::fromUtf8(matcher.UpperCaseNotes(dayData)), French.toUpper(bare));
        }
    }

    // A long search reports each month and stops when asked, with what it
    // found until then.
    void stopsWhenAsked()
    {
        Write(QDate(2099, 12, 3), u"dentist"_s);
        Write(QDate(2099, 11, 3), u"dentist"_s);
        int calls = 0;
        int monthsInAll = 0;
        const std::vector<TFoundDay> found = FindAllNotes(
            Folder(), u"dentist"_s, TAccents::Matter,
            [&](int read, int inAll) {
                ++calls;
                monthsInAll = inAll;
                return read < 1;
            },
            French);
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(ToQDate(found.front().Date), QDate(2099, 12, 3));
        QCOMPARE(calls, 1);
        // February 1900 to December 2099.
        QCOMPARE(monthsInAll, 200 * 12 - 1);
    }
};

QTEST_GUILESS_MAIN(TestNoteSearch)
#include "tst_notesearch.moc"
