#include "calendar/holidays/holidaylist.h"
#include "calendar/holidays/holidayrulefile.h"
#include "calendar/holidays/holidayrules.h"
#include "tools/errors.h"
#include "tools/textcodec.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate NoDateDay(1899, 12, 31);
const QString DateError = QStringLiteral("Invalid argument to date encode");

QString nested(const QString &open, const QString &core, const QString &close, int levels)
{
    return open.repeated(levels) + core + close.repeated(levels);
}

QList<QPair<QString, QDate>> entriesOf(const THolidayList &list)
{
    QList<QPair<QString, QDate>> entries;
    for (const THolidayEntry &entry : list.Entries())
        entries.append({entry.Name, ToQDate(entry.Day)});
    return entries;
}

} // namespace

class TestHolidayRules : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeRuleFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the rule file fixture");
        return path;
    }

private slots:
    void evaluate_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        const QString mothersDay = u"ifequal(sunday<(5,31), add(easter,49), add(sunday<(5,31),7), sunday<(5,31))"_qs;

        QTest::newRow("Ascension") << u"add(easter, 39)"_qs << 2026 << QDate(2026, 5, 14);
        QTest::newRow("Mardi Gras") << u"add(paques,-47)"_qs << 2026 << QDate(2026, 2, 17);
        QTest::newRow("first Sunday") << u"sunday(1,1)"_qs << 2026 << QDate(2026, 1, 4);
        QTest::newRow("third Sunday, French") << u"dimanche(6,3)"_qs << 2026 << QDate(2026, 6, 21);
        QTest::newRow("Thanksgiving") << u"thursday(11,4)"_qs << 2026 << QDate(2026, 11, 26);
        QTest::newRow("5th of four Mondays") << u"monday(5,5)"_qs << 2026 << QDate(2026, 5, 25);
        QTest::newRow("n = -1") << u"monday(5,-1)"_qs << 2026 << QDate(2026, 5, 25);
        QTest::newRow("n = 6") << u"lundi(5,6)"_qs << 2026 << QDate(2026, 5, 25);
        QTest::newRow("5th of five Mondays") << u"monday(6,5)"_qs << 2026 << QDate(2026, 6, 29);
        QTest::newRow("n = 0") << u"monday(5,0)"_qs << 2026 << NoDateDay;
        QTest::newRow("mothers' day 2026") << mothersDay << 2026 << QDate(2026, 5, 31);
        QTest::newRow("mothers' day 2004") << mothersDay << 2004 << QDate(2004, 6, 6);

        QTest::newRow("fixed day") << u"date(12,25)"_qs << 2026 << QDate(2026, 12, 25);
        QTest::newRow("space before comma") << u"date(12 ,25)"_qs << 2026 << NoDateDay;
        QTest::newRow("space after comma") << u"date(12, 25)"_qs << 2026 << QDate(2026, 12, 25);
        QTest::newRow("hexadecimal") << u"date(0x0C,$19)"_qs << 2026 << QDate(2026, 12, 25);
        QTest::newRow("hexadecimal x") << u"date(xC,X19)"_qs << 2026 << QDate(2026, 12, 25);
        QTest::newRow("one number") << u"date(12)"_qs << 2026 << NoDateDay;
        QTest::newRow("no closing parenthesis") << u"date(12,25"_qs << 2026 << QDate(2026, 12, 25);
        QTest::newRow("text after the parenthesis") << u"date(12,25) "_qs << 2026 << QDate(2026, 12, 25);

        QTest::newRow("EASTER") << u"EASTER"_qs << 2026 << QDate(2026, 4, 5);
        QTest::newRow("Easter") << u"Easter"_qs << 2026 << QDate(2026, 4, 5);
        QTest::newRow("spaced easter") << u"  easter  "_qs << 2026 << QDate(2026, 4, 5);
        QTest::newRow("easter with arguments") << u"easter(1, 2)"_qs << 2026 << QDate(2026, 4, 5);
        QTest::newRow("Paques") << u"Paques"_qs << 2027 << QDate(2027, 3, 28);
        QTest::newRow("accented Pâques") << u"Pâques"_qs << 2026 << NoDateDay;
        QTest::newRow("spaced keyword") << u" DaTe ( 12,25)"_qs << 2026 << QDate(2026, 12, 25);
        QTest::newRow("unknown keyword") << u"easter2"_qs << 2026 << NoDateDay;
        QTest::newRow("empty") << QString() << 2026 << NoDateDay;

        QTest::newRow("into next year") << u"add(date(12,31),1)"_qs << 2026 << QDate(2027, 1, 1);
        QTest::newRow("no date plus ten") << u"add(nonsense,10)"_qs << 2026 << QDate(1900, 1, 10);
        QTest::newRow("add without count") << u"add(easter)"_qs << 2026 << QDate(2026, 4, 5);
        QTest::newRow("add nested in count") << u"add(add(easter,1),2)"_qs << 2026 << QDate(2026, 4, 8);

        QTest::newRow("before, on the day") << u"sunday<(5,31)"_qs << 2026 << QDate(2026, 5, 31);
        QTest::newRow("before, a week back") << u"sunday<(5,31)"_qs << 2025 << QDate(2025, 5, 25);
        QTest::newRow("before, French") << u"lundi<(5,31)"_qs << 2026 << QDate(2026, 5, 25);
        QTest::newRow("before, into last year") << u"SAMEDI<(1,1)"_qs << 2026 << QDate(2025, 12, 27);
        QTest::newRow("before, from the no-date day") << u"add(monday<(12,31),10)"_qs << 1899 << QDate(1900, 1, 4);
        QTest::newRow("before, zero day") << u"thursday<(5,0)"_qs << 2026 << NoDateDay;
        QTest::newRow("before, hexadecimal") << u"wednesday<($B,$16)"_qs << 2026 << QDate(2026, 11, 18);

        QTest::newRow("ifequal then") << u"ifequal(easter, date(4,5), date(1,1), date(1,2))"_qs << 2026
                                      << QDate(2026, 1, 1);
        QTest::newRow("ifequal else") << u"ifequal(easter, date(4,5), date(1,1), date(1,2))"_qs << 2027
                                      << QDate(2027, 1, 2);
        QTest::newRow("two no-dates are equal")
            << u"ifequal(x, y, date(1,5), date(1,6))"_qs << 2026 << QDate(2026, 1, 5);
        QTest::newRow("ifequal without else") << u"ifequal(easter,easter,date(3,3))"_qs << 2026 << QDate(2026, 3, 3);
        QTest::newRow("ifequal, only a") << u"ifequal(easter)"_qs << 2026 << NoDateDay;
        QTest::newRow("ifequal, commas inside")
            << u"ifequal(add(easter,0),date(4,5),add(easter,1),date(1,1))"_qs << 2026 << QDate(2026, 4, 6);
        QTest::newRow("untaken branch not evaluated")
            << u"ifequal(easter,easter,date(1,1),date(2,30))"_qs << 2026 << QDate(2026, 1, 1);
    }
    void evaluate()
    {
        QFETCH(QString, expression);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        QCOMPARE(ToQDate(EvaluateHolidayRule(expression, year)), expected);
    }

    void weekdayWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("weekday");
        const char16_t *words[7][2] = {{u"sunday", u"dimanche"},    {u"monday", u"lundi"},   {u"tuesday", u"mardi"},
                                       {u"wednesday", u"mercredi"}, {u"thursday", u"jeudi"}, {u"friday", u"vendredi"},
                                       {u"saturday", u"samedi"}};
        for (int day = 0; day < 7; ++day) {
            for (const char16_t *word : words[day])
                QTest::newRow(QString::fromUtf16(word).toLatin1()) << QString::fromUtf16(word) << day + 1;
        }
    }
    // January 2026 begins on a Thursday.
    void weekdayWords()
    {
        QFETCH(QString, word);
        QFETCH(int, weekday);
        const QDate first = QDate(2026, 1, 1).addDays((weekday - 5 + 7) % 7);
        QCOMPARE(ToQDate(EvaluateHolidayRule(word + u"(1,1)"_qs, 2026)), first);
        QCOMPARE(ToQDate(EvaluateHolidayRule(word.toUpper() + u"(1,2)"_qs, 2026)), first.addDays(7));
        QCOMPARE(ToQDate(EvaluateHolidayRule(word + u"<(1,14)"_qs, 2026)), first.addDays(7));
        QCOMPARE(ToQDate(EvaluateHolidayRule(u" "_qs + word + u"< (1,7)"_qs, 2026)), first);
    }

    void impossibleDatesRaise_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("year");
        QTest::newRow("30 February") << u"date(2,30)"_qs << 2026;
        QTest::newRow("month 13") << u"date(13,1)"_qs << 2026;
        QTest::newRow("negative month") << u"date(-1,1)"_qs << 2026;
        QTest::newRow("weekday in month 13") << u"sunday(13,1)"_qs << 2026;
        QTest::newRow("before 30 February") << u"sunday<(2,30)"_qs << 2026;
        QTest::newRow("inside add") << u"add(date(2,29),1)"_qs << 2026;
        QTest::newRow("past the year 9999") << u"add(easter,3000000)"_qs << 2026;
        QTest::newRow("before the year 1") << u"add(x,-700000)"_qs << 2026;
        QTest::newRow("before the first day") << u"sunday<(1,1)"_qs << 1;
    }
    void impossibleDatesRaise()
    {
        QFETCH(QString, expression);
        QFETCH(int, year);
        try {
            EvaluateHolidayRule(expression, year);
            QFAIL("no error raised");
        } catch (const EConvertError &error) {
            QCOMPARE(error.message(), DateError);
        }
    }

    void nestingIsLimited()
    {
        const int deepest = MaxRuleDepth - 1;
        QCOMPARE(EvaluateHolidayRule(nested(u"add("_qs, u"easter"_qs, u",1)"_qs, deepest), 2026),
                 FromQDate(QDate(2026, 4, 5)) + deepest);
        // One level further the innermost Easter is no date any more.
        QCOMPARE(EvaluateHolidayRule(nested(u"add("_qs, u"easter"_qs, u",1)"_qs, deepest + 1), 2026),
                 NoDate + deepest + 1);
        QCOMPARE(EvaluateHolidayRule(nested(u"ifequal("_qs, u"easter"_qs, u",x,y,z)"_qs, 4000), 2026), NoDate);
        QCOMPARE(EvaluateHolidayRule(u"add("_qs.repeated(20000), 2026), NoDate);
    }

    // Mistakes found whatever the year; the forms the shipped files use
    // ("none" for no day, a written 0, "Easter" in any case) are sound.
    void faults_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("fault");
        QTest::newRow("sound") << u"ifequal(sunday<(1,1),date(1,1),add( Easter ,+0),none)"_qs << QString();
        QTest::newRow("unknown keyword") << u"foo(1)"_qs << u"unknown keyword \"foo\""_qs;
        QTest::newRow("bare word") << u"add(eastr,1)"_qs << u"unknown keyword \"eastr\""_qs;
        QTest::newRow("space in number") << u"date(12 ,25)"_qs << u"\"12 \" is not a number above 0"_qs;
        QTest::newRow("zero week") << u"monday(5,0)"_qs << u"\"0\" is not a number above 0"_qs;
        QTest::newRow("days unread") << u"add(easter,seven)"_qs << u"\"seven\" is not a number above 0"_qs;
        QTest::newRow("short ifequal") << u"ifequal(easter,easter,date(1,1))"_qs
                                       << u"ifequal needs four parts, not 3"_qs;
        QTest::newRow("nested fault") << u"ifequal(easter,date(2,x),none,none)"_qs
                                      << u"\"x\" is not a number above 0"_qs;
    }

    void faults()
    {
        QFETCH(QString, expression);
        QFETCH(QString, fault);
        QCOMPARE(HolidayRuleFault(expression).value_or(QString()), fault);
    }

    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << u"12"_qs << 12;
        QTest::newRow("leading spaces") << u"   12"_qs << 12;
        QTest::newRow("leading zero") << u"012"_qs << 12;
        QTest::newRow("trailing space") << u"12 "_qs << 0;
        QTest::newRow("inner space") << u"1 2"_qs << 0;
        QTest::newRow("leading tab") << u"\t12"_qs << 0;
        QTest::newRow("minus") << u"-47"_qs << -47;
        QTest::newRow("plus") << u"+5"_qs << 5;
        QTest::newRow("space after sign") << u"- 5"_qs << 0;
        QTest::newRow("dollar") << u"$1F"_qs << 31;
        QTest::newRow("x") << u"x1f"_qs << 31;
        QTest::newRow("X") << u"X1F"_qs << 31;
        QTest::newRow("0x") << u"0x1F"_qs << 31;
        QTest::newRow("0X") << u"0X1f"_qs << 31;
        QTest::newRow("negative hexadecimal") << u"-$10"_qs << -16;
        QTest::newRow("hex digit without prefix") << u"1F"_qs << 0;
        QTest::newRow("prefix alone") << u"$"_qs << 0;
        QTest::newRow("sign alone") << u"-"_qs << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("fraction") << u"1.5"_qs << 0;
        QTest::newRow("largest") << u"2147483647"_qs << 2147483647;
        QTest::newRow("smallest") << u"-2147483648"_qs << int(-2147483648LL);
        QTest::newRow("too large") << u"2147483648"_qs << 0;
        QTest::newRow("far too large") << u"99999999999999999999999"_qs << 0;
        QTest::newRow("hexadecimal too large") << u"$FFFFFFFF"_qs << 0;
        QTest::newRow("non-ASCII digit") << u"١٢"_qs << 0;
    }
    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ReadRuleInteger(text), value);
    }

    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isRule");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expression");
        QTest::newRow("empty") << QString() << false << QString() << QString();
        QTest::newRow("spaces and controls") << u" \t\x01 "_qs << false << QString() << QString();
        QTest::newRow("semicolon") << u"; Noël=date(12,25)"_qs << false << QString() << QString();
        QTest::newRow("indented slashes") << u"   // x=easter"_qs << false << QString() << QString();
        QTest::newRow("one slash") << u"/x=easter"_qs << false << QString() << QString();
        QTest::newRow("name as written") << u"Noël = date(12,25)"_qs << true << u"Noël "_qs << u" date(12,25)"_qs;
        QTest::newRow("empty name") << u"=date(1,1)"_qs << true << QString() << u"date(1,1)"_qs;
        QTest::newRow("no equals") << u"easter"_qs << true << QString() << u"easter"_qs;
        QTest::newRow("first equals") << u"a=b=c"_qs << true << u"a"_qs << u"b=c"_qs;
    }
    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, isRule);
        QFETCH(QString, name);
        QFETCH(QString, expression);
        const std::optional<THolidayRule> rule = ParseHolidayRuleLine(line);
        QCOMPARE(rule.has_value(), isRule);
        if (rule) {
            QCOMPARE(rule->Name, name);
            QCOMPARE(rule->Expression, expression);
        }
    }

    void splitLines()
    {
        QCOMPARE(SplitRuleFileLines(u"a\r\nb\rc\nd\n\ne"_qs),
                 QStringList({u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, QString(), u"e"_qs}));
        QCOMPARE(SplitRuleFileLines(u"a\r\n"_qs), QStringList({u"a"_qs}));
        QCOMPARE(SplitRuleFileLines(u"\r\r\n"_qs), QStringList({QString(), QString()}));
    }

    // A bad line drops itself only and is reported with its number and text.
    void buildFromFile()
    {
        const QString path = writeRuleFile(u"mixed.fjf"_qs, "Nouvel an=date(1,1)\r\n"
                                                            "Bad=date(2,30)\r"
                                                            "Second on the day=date(1,1)\n"
                                                            " Noël = date(12,25)\n"
                                                            "; Comment=date(3,3)\n"
                                                            "\n"
                                                            "=date(4,4)\n"
                                                            "Gone=date(13,1)\r\n"
                                                            "Nothing=date(12 ,25)\r\n"
                                                            "Turn of the century=add(nonsense,10)\r\n"
                                                            "Last=add(easter,1)");
        THolidayList list;
        list.Build(2026, false, path);
        const QList<QPair<QString, QDate>> expected = {
            {u"Nouvel an"_qs, QDate(2026, 1, 1)}, {u"Second on the day"_qs, QDate(2026, 1, 1)},
            {u" Noël "_qs, QDate(2026, 12, 25)},  {u"Turn of the century"_qs, QDate(1900, 1, 10)},
            {u"Last"_qs, QDate(2026, 4, 6)},
        };
        QCOMPARE(entriesOf(list), expected);
        QCOMPARE(list.NameOf(FromQDate(QDate(2026, 1, 1))), u"Nouvel an"_qs);
        // Typing mistakes are listed too, though the line still counts as
        // the rule language reads it.
        QStringList errors;
        for (const THolidayRuleError &error : list.Errors())
            errors.append(u"%1 %2: %3"_qs.arg(error.LineNumber).arg(error.LineText, error.Message));
        QCOMPARE(errors, (QStringList{u"2 Bad=date(2,30): "_qs + DateError, u"8 Gone=date(13,1): "_qs + DateError,
                                      u"9 Nothing=date(12 ,25): \"12 \" is not a number above 0"_qs,
                                      u"10 Turn of the century=add(nonsense,10): unknown keyword \"nonsense\""_qs}));

        // A rebuild for the built-in calendar forgets the file's errors.
        list.Build(2026, true, path);
        QVERIFY(list.Errors().isEmpty());
        QCOMPARE(list.Entries().size(), 19);
    }

    void fileEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("No\xC3\xABl=date(12,25)");
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBFNo\xC3\xABl=date(12,25)");
        QTest::newRow("Windows-1252") << QByteArray("No\xEBl=date(12,25)");
    }
    void fileEncodings()
    {
        QFETCH(QByteArray, bytes);
        THolidayList list;
        list.Build(2026, false, writeRuleFile(u"encoding.fjf"_qs, bytes));
        QCOMPARE(entriesOf(list), (QList<QPair<QString, QDate>>{{u"Noël"_qs, QDate(2026, 12, 25)}}));
    }

    // No file chosen is no error; a chosen file that is gone is one.
    void missingFileGivesEmptyList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("error");
        QTest::newRow("empty path") << QString() << false;
        QTest::newRow("no such file") << m_dir.filePath(u"missing.fjf"_qs) << true;
    }
    void missingFileGivesEmptyList()
    {
        QFETCH(QString, path);
        QFETCH(bool, error);
        THolidayList list;
        list.Add(u"old"_qs, 100);
        list.Build(2026, false, path);
        QVERIFY(list.Entries().isEmpty());
        QCOMPARE(list.Errors().size(), error ? 1 : 0);
        QCOMPARE(list.ErrorMessage().isEmpty(), !error);
        QVERIFY(list.ErrorMessage().contains(QDir::toNativeSeparators(path)));
    }

    void unreadableFileGivesEmptyList()
    {
        const QString folder = m_dir.filePath(u"folder.fjf"_qs);
        QVERIFY(QDir().mkpath(folder));
        THolidayList list;
        list.Build(2026, false, folder);
        QVERIFY(list.Entries().isEmpty());
        QCOMPARE(list.Errors().size(), 1);
        QCOMPARE(list.Errors()[0].LineNumber, 0);
        QVERIFY(list.Errors()[0].Message.contains(QDir::toNativeSeparators(folder)));

        const QString locked = writeRuleFile(u"locked.fjf"_qs, "Noël=date(12,25)");
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        if (QFile(locked).open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
        list.Build(2026, false, locked);
        QVERIFY(list.Entries().isEmpty());
        QCOMPARE(list.Errors().size(), 1);
    }

    // Rule files come from outside: arbitrary bytes and garbled or deep
    // expressions must give a date in range, no date or the date error, and
    // never crash or hang.
    void arbitraryInputIsSafe()
    {
        QRandomGenerator random(20261224);
        const QByteArray alphabet("(),<$x0123456789-+ =;/\r\nadeiqfnstuyrEAS");
        const QStringList words = {u"easter"_qs, u"paques"_qs, u"date"_qs,    u"add"_qs,    u"ifequal"_qs,
                                   u"sunday"_qs, u"lundi<"_qs, u"friday<"_qs, u"samedi"_qs, u"x"_qs};
        const auto checkExpression = [](const QString &expression, int year) {
            try {
                const TDateTime date = EvaluateHolidayRule(expression, year);
                if (date < -693593 || date > LastDayNumber)
                    QFAIL(qPrintable(u"out of range: "_qs + expression));
            } catch (const EConvertError &error) {
                if (error.message() != DateError)
                    QFAIL(qPrintable(error.message()));
            }
        };
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes(random.bounded(120), Qt::Uninitialized);
            for (char &byte : bytes)
                byte = random.bounded(4) == 0 ? char(random.bounded(256)) : alphabet[random.bounded(alphabet.size())];
            const int year = random.bounded(1, 10000);
            for (const QString &line : SplitRuleFileLines(DecodeLocalText(bytes))) {
                if (const std::optional<THolidayRule> rule = ParseHolidayRuleLine(line))
                    checkExpression(rule->Expression, year);
            }

            // A random tree of keywords, then a few characters garbled.
            QString expression;
            const int depth = random.bounded(1, 90);
            for (int level = 0; level < depth; ++level)
                expression = words[random.bounded(words.size())] + u'(' + expression + u',' +
                             QString::number(random.bounded(-40, 40)) +
                             (random.bounded(2) ? u",easter,date(2,29))"_qs : u")"_qs);
            for (int garble = random.bounded(4); garble > 0; --garble)
                expression[random.bounded(expression.size())] = QChar(alphabet[random.bounded(alphabet.size())]);
            checkExpression(expression, year);
        }
    }
};

QTEST_GUILESS_MAIN(TestHolidayRules)
#include "tst_holidayrules.moc"
