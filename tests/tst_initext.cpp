#include "calendar/store/initext.h"

#include <QTest>

class TestIniText : public QObject
{
    Q_OBJECT

private slots:
    // Reading then writing shows every reading rule in the bytes that come out.
    void readAndWriteBack_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");

        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one section") << QByteArray("[Infos]\r\nVersion=2\r\n\r\n")
                                     << QByteArray("[Infos]\r\nVersion=2\r\n\r\n");
        QTest::newRow("lone CR and LF, no final break")
            << QByteArray("[a]\rk=1\nj=2") << QByteArray("[a]\r\nk=1\r\nj=2\r\n\r\n");
        QTest::newRow("blanks, controls and comments")
            << QByteArray("\t [ a b ] \x01\r\n;k=1\r\n\r\n  k  =  v  w \t\r\n")
            << QByteArray("[a b]\r\n;k=1\r\nk=v  w\r\n\r\n");
        QTest::newRow("lines before the first section kept as they are")
            << QByteArray(" x=1\r\n\r\n; free \r\n[s]\r\n") << QByteArray(" x=1\r\n\r\n; free \r\n[s]\r\n\r\n");
        QTest::newRow("unknown lines in a section kept byte for byte")
            << QByteArray("[s]\r\n  just text \t\r\n  ; note = x\r\nk=v\r\n")
            << QByteArray("[s]\r\n  just text \t\r\n  ; note = x\r\nk=v\r\n\r\n");
        QTest::newRow("first = splits, line without = kept") << QByteArray("[s]\r\nk=a=b\r\njust text\r\n=v\r\n")
                                                             << QByteArray("[s]\r\nk=a=b\r\njust text\r\n=v\r\n\r\n");
        QTest::newRow("duplicate sections stay apart")
            << QByteArray("[s]\r\na=1\r\n[S]\r\nb=2\r\n") << QByteArray("[s]\r\na=1\r\n\r\n[S]\r\nb=2\r\n\r\n");
        QTest::newRow("empty name") << QByteArray("[]\r\nk=v\r\n") << QByteArray("[]\r\nk=v\r\n\r\n");
        QTest::newRow("brackets alone are no section")
            << QByteArray("[s]\r\n[\r\n]\r\n") << QByteArray("[s]\r\n[\r\n]\r\n\r\n");
        QTest::newRow("NUL ends the text")
            << QByteArray("[s]\r\nk=v\0[t]\r\nx=1\r\n", 19) << QByteArray("[s]\r\nk=v\r\n\r\n");
        QTest::newRow("garbage bytes kept as they are")
            << QByteArray("[\xff\xfe]\r\n\x80\x81=\xc3\r\n") << QByteArray("[\xff\xfe]\r\n\x80\x81=\xc3\r\n\r\n");
    }

    void readAndWriteBack()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QCOMPARE(TIniText::FromBytes(input).ToBytes(), output);
        QCOMPARE(TIniText::FromBytes(output).ToBytes(), output);
    }

    void lookupTakesTheLastOccurrenceIgnoringCase()
    {
        const TIniText ini = TIniText::FromBytes("[Day]\r\nK=first\r\nk=second\r\n[other]\r\n[DAY]\r\nx=third\r\n");
        QCOMPARE(ini.ReadValue("day", "x"), QByteArray("third"));
        // The key lives in the first "day" section only, which lookups no
        // longer reach.
        QCOMPARE(ini.ReadValue("day", "k", "none"), QByteArray("none"));
        QCOMPARE(ini.Sections().first().Find("k")->Value, QByteArray("second"));
        QCOMPARE(ini.ReadValue("missing", "x", "none"), QByteArray("none"));
        QCOMPARE(TIniText::FromBytes("[s]\r\n;k=1\r\n").ReadValue("s", ";k", "none"), QByteArray("none"));

        const TIniText accents = TIniText::FromBytes("[F\xc3\x8aTE]\r\nk=v\r\n");
        QCOMPARE(accents.ReadValue("f\xc3\xaate", "K"), QByteArray("v"));
    }

    void namesMatchIgnoringCase_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("same");

        QTest::newRow("ASCII letters") << QByteArray("Holiday") << QByteArray("hOLIDAY") << true;
        QTest::newRow("one longer") << QByteArray("Field1") << QByteArray("Field12") << false;
        QTest::newRow("UTF-8 accents") << QByteArray("F\xc3\x8aTE") << QByteArray("f\xc3\xaate") << true;
        QTest::newRow("differs before an accent") << QByteArray("x\xc3\xa9") << QByteArray("y\xc3\xa9") << false;
        QTest::newRow("accent after a common start") << QByteArray("abc") << QByteArray("abc\xc3\xa9") << false;
        QTest::newRow("Windows-1252 against UTF-8")
            << QByteArray("\xe9t\xe9") << QByteArray("\xc3\x89T\xc3\x89") << true;
    }

    void namesMatchIgnoringCase()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, same);
        QCOMPARE(SameIniName(a, b), same);
        QCOMPARE(SameIniName(b, a), same);
    }

    void lineWithoutEqualsIsNeverFound()
    {
        const TIniText ini = TIniText::FromBytes("[s]\r\nlonely\r\n");
        QCOMPARE(ini.ReadValue("s", "lonely", "none"), QByteArray("none"));
    }

    void writeReplacesInPlaceOrAppends()
    {
        TIniText ini = TIniText::FromBytes("[s]\r\na=1\r\nb=2\r\na=3\r\n[t]\r\nx=1\r\n");
        ini.WriteValue("S", "A", "new");
        ini.WriteValue("t", "y", "2");
        ini.WriteValue("u", "z", "3");
        QCOMPARE(ini.ToBytes(), QByteArray("[s]\r\na=1\r\nb=2\r\nA=new\r\n\r\n"
                                           "[t]\r\nx=1\r\ny=2\r\n\r\n"
                                           "[u]\r\nz=3\r\n\r\n"));
    }

    void valuesStayOnOneLine()
    {
        TIniText ini;
        ini.WriteValue("s", "k", QByteArrayView("a\r\nb\0c", 6));
        ini.WriteValue("t", "k", "after");
        const TIniText again = TIniText::FromBytes(ini.ToBytes());
        QCOMPARE(again.ReadValue("s", "k"), QByteArray("a  bc"));
        QCOMPARE(again.ReadValue("t", "k"), QByteArray("after"));
    }

    void valuesKeepBlanksUntilReadAgain()
    {
        TIniText ini;
        ini.WriteValue("s", "k", " padded ");
        QCOMPARE(ini.ReadValue("s", "k"), QByteArray(" padded "));
        QCOMPARE(TIniText::FromBytes(ini.ToBytes()).ReadValue("s", "k"), QByteArray("padded"));
    }
};

QTEST_APPLESS_MAIN(TestIniText)
#include "tst_initext.moc"
