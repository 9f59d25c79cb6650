#include "calendar/monthinifile.h"
#include "calendar/notesearch.h"
#include "calendar/notesmatcher.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QLocale French(QLocale::French, QLocale::France);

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

class TestFindAllNotes : public QObject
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

    QList<TListed> FindAll(const QString &text, TAccents accents = TAccents::Matter)
    {
        QList<TListed> listed;
        for (const TFoundDay &day : FindAllNotes(Folder(), text, accents, {}, French))
            listed.append(Listed(day));
        return listed;
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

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

QTEST_GUILESS_MAIN(TestFindAllNotes)
#include "tst_findallnotes.moc"
