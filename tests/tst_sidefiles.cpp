#include "calendar/store/phonefile.h"
#include "calendar/store/todofile.h"
#include "tools/atomicfile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSideFiles : public QObject
{
    Q_OBJECT

    // What the program saw of the side files.
    TDataFiles m_files;

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void todoLineEnds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");

        QTest::newRow("CR LF kept, no break added") << QByteArray("a\r\nb") << u"a\r\nb"_s;
        QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc\r\n") << u"a\r\nb\r\nc\r\n"_s;
        QTest::newRow("NUL ends the text") << QByteArray("a\0b", 3) << u"a"_s;
        QTest::newRow("Windows-1252 fall-back") << QByteArray("F\xeate") << u"Fête"_s;
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void todoLineEnds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        const QString todo = path(u"ToDo.data"_s);
        WriteFileAtomically(todo, file);
        QCOMPARE(LoadTodoText(m_files, todo), text);
    }

    void todoSavesTheTextAsItIs()
    {
        const QString todo = path(u"ToDo.data"_s);
        SaveTodoText(m_files, todo, u"Fête\nb\r\n"_s);
        QCOMPARE(ReadFileIfExists(todo).value(), QByteArray("F\xc3\xaate\r\nb\r\n"));
        SaveTodoText(m_files, todo, QString());
        QCOMPARE(ReadFileIfExists(todo).value(), QByteArray());
        QCOMPARE(LoadTodoText(m_files, path(u"none"_s)), QString());
    }

    void phoneFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("other");

        QTest::newRow("no bar") << u"Anne"_s << u"Anne"_s << QString() << QString();
        QTest::newRow("one bar") << u"x|y"_s << u"x"_s << u"y"_s << QString();
        QTest::newRow("more bars go to the third field") << u"x|y|z|w"_s << u"x"_s << u"y"_s << u"z|w"_s;
        QTest::newRow("empty fields") << u"||"_s << QString() << QString() << QString();
    }

    void phoneFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, other);
        QCOMPARE(TPhoneEntry::FromLine(line), (TPhoneEntry{name, phone, other}));
    }

    void phoneFileSortedAndBlankEntriesDropped()
    {
        const QString phone = path(u"Phone.data"_s);
        WriteFileAtomically(phone, "zoe|1\r\nAnne|2\nbruno|3|a|b\r\n\xc9mile|4\r\n");
        const QList<TPhoneEntry> entries = LoadPhoneFile(m_files, phone, QLocale(QLocale::French, QLocale::France));
        QStringList names;
        for (const TPhoneEntry &entry : entries)
            names.append(entry.Name);
        QCOMPARE(names, (QStringList{u"Anne"_s, u"bruno"_s, u"Émile"_s, u"zoe"_s}));
        QCOMPARE(entries[1].Other, u"a|b"_s);

        SavePhoneFile(m_files, phone,
                      {{u"x"_s, QString(), QString()}, {u"  "_s, u" \t"_s, QString()}, {u"a"_s, u"b"_s, u"c"_s}});
        QCOMPARE(ReadFileIfExists(phone).value(), QByteArray("x||\r\na|b|c\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestSideFiles)
#include "tst_sidefiles.moc"
