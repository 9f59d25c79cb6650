#include "app/parameters.h"
#include "controls/colorshape.h"
#include "fakedesktop.h"
#include "fakeosservices.h"
#include "frame/settings/contexte.h"
#include "frame/windows/formtranslator.h"
#include "platform/desktop/dialogs.h"
#include "testsupport.h"
#include "tools/atomicfile.h"
#include "tools/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TestParameters : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<TkvContexte> m_contexte;

    // The program lives in <home>/bin, so its rule files are in
    // <home>/bin/holidays.
    QString ProgramFolder() const { return m_home.path() + u"/bin"_s; }
    QString UserFolder() const { return m_home.path() + u"/diary"_s; }

    template <typename Control> static Control *Find(const TFrmParameters &dialog, const QString &name)
    {
        auto *control = dialog.findChild<Control *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

    static QStringList Memo(const TFrmParameters &dialog)
    {
        return Find<QPlainTextEdit>(dialog, u"MemoFeries"_s)->toPlainText().split(u'\n');
    }

    static QString ShortDate(QDate date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

    static void ReleaseOn(QWidget *widget, Qt::MouseButton button)
    {
        QTest::mouseRelease(widget, button, Qt::NoModifier, widget->rect().center());
    }

private slots:
    void initTestCase()
    {
        Clock::SetFixedToday(QDate(2026, 5, 4));
        m_contexte =
            std::make_unique<TkvContexte>(std::make_unique<TFakeOsServices>(ProgramFolder() + u"/diarix"_s, u"anne"_s));
    }

    void init()
    {
        m_contexte->SetDocumentPath(QString());
        m_contexte->SetAutoStart(false);
    }

    void cleanup() { QCOMPARE(Dialogs::PendingAnswers(), 0); }

    void controlsAndCaptions()
    {
        TFrmParameters dialog;
        dialog.show();
        QMap<QString, QString> captions;
        for (const TComponentTexts &component : FormTexts(&dialog).Components)
            captions.insert(component.Name, component.Caption);
        const QMap<QString, QString> expected = {
            {u"tsDisplay"_s, u"Display"_s},
            {u"sbColor1"_s, u"Color 1"_s},
            {u"sbColor2"_s, u"Color 2"_s},
            {u"lbColorChange"_s, u"Change color on"_s},
            {u"lbStartOfWeek"_s, u"Start of week"_s},
            {u"lbHoliday"_s, u"Holiday"_s},
            {u"lbField1"_s, u"Field 1"_s},
            {u"lbField2"_s, u"Field 2"_s},
            {u"lbDoc1"_s, u"Document 1"_s},
            {u"lbDoc2"_s, u"Document 2"_s},
            {u"_sbDoc1"_s, u"..."_s},
            {u"_sbDoc2"_s, u"..."_s},
            {u"lbFont"_s, u"Font"_s},
            {u"tsEvents"_s, u"Events"_s},
            {u"cbAnnual"_s, u"Data starting by >> occurs every year"_s},
            {u"cbJoursFeries"_s, u"Display french holidays"_s},
            {u"cbUserHolidays"_s, u"Display user defined holidays"_s},
            {u"_sbUserDefinedHolidays"_s, u"..."_s},
            {u"tsPath"_s, u"Path"_s},
            {u"cbDefaultPath"_s, u"Use default storage location"_s},
            {u"cbUserPath"_s, u"Use user defined storage location"_s},
            {u"_sbUserPath"_s, u"..."_s},
            {u"cbTrayIcon"_s, u"Show Diarix in Tray Icon"_s},
            {u"CbDemarrage"_s, u"Launch Diarix at startup"_s},
            {u"BtOK"_s, u"OK"_s},
            {u"BtCancel"_s, u"Cancel"_s},
        };
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(captions.value(it.key(), u"(missing)"_s), it.value());
        for (const char *name : {"ShColor1", "shColor2", "_sbColorHoliday", "_sbColorField1", "_sbColorField2"})
            QVERIFY(dialog.findChild<TColorShape *>(QString::fromLatin1(name)));
        for (const char *name : {"cbDays", "cbStartOfWeek"})
            QVERIFY(dialog.findChild<QComboBox *>(QString::fromLatin1(name)));
        for (const char *name : {"edField1", "edField2", "edDoc1", "edDoc2", "edUserDefinedHolidays", "edUserPath"})
            QVERIFY(dialog.findChild<QLineEdit *>(QString::fromLatin1(name)));
        QCOMPARE(dialog.edField1()->text(), u"Field 1"_s);
        QCOMPARE(dialog.edField2()->text(), u"Field 2"_s);
        QVERIFY(dialog.cbTrayIcon()->isChecked());
        QCOMPARE(Find<QLabel>(dialog, u"_lbDefaultPath"_s)->text(),
                 QDir::toNativeSeparators(m_contexte->GetDefaultDocumentPath()));
        dialog.BtCancel()->click();
    }

    void okWithoutChange_data()
    {
        QTest::addColumn<bool>("userFolder");
        QTest::newRow("default folder") << false;
        QTest::newRow("user folder") << true;
    }

    void okWithoutChange()
    {
        QFETCH(bool, userFolder);
        if (userFolder)
            m_contexte->SetDocumentPath(UserFolder());
        m_contexte->SetAutoStart(true);
        TFrmParameters dialog;
        dialog.Color1 = 0x123456;
        dialog.ColorHoliday = SystemColorButtonFace;
        dialog.ColorChange = 3;
        dialog.StartOfWeek = 1;
        dialog.show();
        QVERIFY(dialog.CbDemarrage()->isChecked());
        QCOMPARE(Find<QCheckBox>(dialog, u"cbUserPath"_s)->isChecked(), userFolder);
        QCOMPARE(Find<QLineEdit>(dialog, u"edUserPath"_s)->text(), userFolder ? UserFolder() : QString());
        dialog.BtOK()->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Color1, 0x123456);
        QCOMPARE(dialog.ColorHoliday, SystemColorButtonFace);
        QCOMPARE(dialog.ColorChange, 3);
        QCOMPARE(dialog.StartOfWeek, 1);
        QCOMPARE(m_contexte->IsDocumentPathUserDefined(), userFolder);
        QCOMPARE(m_contexte->GetDocumentPath(), userFolder ? UserFolder() : m_contexte->GetDefaultDocumentPath());
    }

    void cancelChangesNoFolder()
    {
        TFrmParameters dialog;
        dialog.show();
        Find<QCheckBox>(dialog, u"cbUserPath"_s)->click();
        Find<QLineEdit>(dialog, u"edUserPath"_s)->setText(UserFolder());
        dialog.CbDemarrage()->click();
        dialog.BtCancel()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!m_contexte->IsDocumentPathUserDefined());
        QVERIFY(!m_contexte->GetAutoStart());
    }

    void storageFolderOnOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QString defaultFolder = m_contexte->GetDefaultDocumentPath();
        QTest::newRow("a folder of the user's") << UserFolder() << UserFolder();
        QTest::newRow("trailing separator") << UserFolder() + u'/' << UserFolder();
        QTest::newRow("the default folder") << defaultFolder << QString();
        QTest::newRow("the default folder, trailing separator") << defaultFolder + u'/' << QString();
        QTest::newRow("nothing typed") << QString() << QString();
    }

    void storageFolderOnOk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        {
            TFrmParameters dialog;
            dialog.show();
            Find<QCheckBox>(dialog, u"cbUserPath"_s)->click();
            QVERIFY(!Find<QCheckBox>(dialog, u"cbDefaultPath"_s)->isChecked());
            Find<QLineEdit>(dialog, u"edUserPath"_s)->setText(typed);
            dialog.BtOK()->click();
        }
        QCOMPARE(m_contexte->ReadInitialString(u"DocumentPath"_s), stored);
        TFrmParameters again;
        again.show();
        QCOMPARE(Find<QCheckBox>(again, u"cbDefaultPath"_s)->isChecked(), stored.isEmpty());
        QCOMPARE(Find<QLineEdit>(again, u"edUserPath"_s)->text(), stored);
        again.BtCancel()->click();
    }

    void changeColorOnStartsWithTheFirstDayOfTheWeek()
    {
        TFrmParameters dialog;
        dialog.StartOfWeek = 1;
        dialog.ColorChange = 4;
        dialog.show();
        auto *days = Find<QComboBox>(dialog, u"cbDays"_s);
        auto *startOfWeek = Find<QComboBox>(dialog, u"cbStartOfWeek"_s);
        QCOMPARE(days->count(), 7);
        QCOMPARE(days->itemText(0), QLocale::system().dayName(1));
        QCOMPARE(days->itemText(6), QLocale::system().dayName(7));
        QCOMPARE(days->currentIndex(), 4);
        QCOMPARE(startOfWeek->itemText(0), QLocale::system().dayName(7));
        QCOMPARE(startOfWeek->currentIndex(), 1);
        // The list follows a new first day of the week, keeping its day.
        days->setCurrentIndex(0);
        startOfWeek->setCurrentIndex(3);
        QCOMPARE(days->itemText(0), QLocale::system().dayName(3));
        QCOMPARE(days->currentText(), QLocale::system().dayName(1));
        dialog.BtOK()->click();
        QCOMPARE(dialog.ColorChange, 5);
        QCOMPARE(dialog.StartOfWeek, 3);
    }

    void pairedBoxesKeepOneChecked()
    {
        TFrmParameters dialog;
        QCheckBox *builtIn = dialog.cbJoursFeries();
        QCheckBox *user = dialog.cbUserHolidays();
        QVERIFY(builtIn->isChecked() && !user->isChecked());
        builtIn->click();
        QVERIFY(!builtIn->isChecked() && user->isChecked());
        user->click();
        QVERIFY(builtIn->isChecked() && !user->isChecked());
        user->setChecked(true);
        QVERIFY(!builtIn->isChecked() && user->isChecked());
        QVERIFY(!dialog.InToggle);

        dialog.show();
        auto *defaultPath = Find<QCheckBox>(dialog, u"cbDefaultPath"_s);
        auto *userPath = Find<QCheckBox>(dialog, u"cbUserPath"_s);
        QVERIFY(defaultPath->isChecked() && !userPath->isChecked());
        defaultPath->click();
        QVERIFY(!defaultPath->isChecked() && userPath->isChecked());
        dialog.BtCancel()->click();
    }

    void holidayPreview_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QString>("warning");

        const QString christmas = u"No\u00ebl : "_s + ShortDate(QDate(2026, 12, 25));
        const QString ascension = u"Ascension : "_s + ShortDate(QDate(2026, 5, 14));
        QTest::newRow("valid") << QByteArray("No\xc3\xabl=date(12,25)\r\n; comment\r\nAscension=add(easter,39)\r\n")
                               << QStringList{christmas, ascension} << QString();
        QTest::newRow("faulty") << QByteArray("No\xc3\xabl=date(12,25)\nBad=date(2,30)\nAscension=add(easter,39)\n"
                                              "Worse=monday(13,1)")
                                << QStringList{
                                       christmas, ascension, QString(),
                                       u"Line 2 left out (Invalid argument to date encode): Bad=date(2,30)"_s,
                                       u"Line 4 left out (Invalid argument to date encode): Worse=monday(13,1)"_s}
                                << u"2 lines left out; the first is line 2, Invalid argument to date encode."_s;
        QTest::newRow("typing mistake") << QByteArray("; Mine\nNo\xc3\xabl=dat(12,25)\n")
                                        << QStringList{u"Line 2 left out (unknown keyword \"dat\"): No\u00ebl=dat(12,25)"_s}
                                        << u"1 line left out: line 2, unknown keyword \"dat\"."_s;
    }

    void holidayPreview()
    {
        QFETCH(QByteArray, rules);
        QFETCH(QStringList, memo);
        QFETCH(QString, warning);
        const QString path = m_home.path() + u"/rules.fjf"_s;
        WriteFileAtomically(path, rules);
        TFrmParameters dialog;
        dialog.show();
        dialog.edUserDefinedHolidays()->setText(path);
        QCOMPARE(Memo(dialog), memo);
        const auto *line = Find<QLabel>(dialog, u"_lbRuleWarning"_s);
        QCOMPARE(line->text(), warning);
        QCOMPARE(line->isHidden(), warning.isEmpty());
        dialog.BtCancel()->click();
    }

    void holidayPreviewOfMissingOrNoFile()
    {
        const QString path = m_home.path() + u"/none.fjf"_s;
        TFrmParameters dialog;
        dialog.edUserDefinedHolidays()->setText(path);
        QCOMPARE(Memo(dialog), QStringList{u"The rule file \"%1\" does not exist."_s.arg(path)});
        dialog.edUserDefinedHolidays()->clear();
        QCOMPARE(Memo(dialog), QStringList{QString()});
    }

    void ruleFileChooser()
    {
        TFrmParameters dialog;
        auto *choose = Find<QToolButton>(dialog, u"_sbUserDefinedHolidays"_s);
        Dialogs::QueueAnswer(std::nullopt);
        choose->click();
        QCOMPARE(Dialogs::LastRequest().Initial.toString(), ProgramFolder() + u"/holidays"_s);
        QVERIFY(Dialogs::LastRequest().Filter.startsWith(u"*.fjf"_s));
        QCOMPARE(dialog.edUserDefinedHolidays()->text(), QString());
        QVERIFY(dialog.cbJoursFeries()->isChecked());

        // A chosen file is a file to use.
        const QString path = m_home.path() + u"/mine.fjf"_s;
        WriteFileAtomically(path, "Easter=easter");
        Dialogs::QueueAnswer(path);
        choose->click();
        QCOMPARE(dialog.edUserDefinedHolidays()->text(), path);
        QVERIFY(dialog.cbUserHolidays()->isChecked() && !dialog.cbJoursFeries()->isChecked());
        QCOMPARE(Memo(dialog), QStringList{u"Easter : "_s + ShortDate(QDate(2026, 4, 5))});
        Dialogs::QueueAnswer(std::nullopt);
        choose->click();
        QCOMPARE(Dialogs::LastRequest().Initial.toString(), path);
    }

    void documentChoosers()
    {
        TFrmParameters dialog;
        for (const char *name : {"_sbDoc1", "_sbDoc2"}) {
            QLineEdit *edit = QByteArrayView(name) == "_sbDoc1" ? dialog.edDoc1() : dialog.edDoc2();
            edit->setText(u"/old/place/list.ods"_s);
            Dialogs::QueueAnswer(u"/new/place/report.ods"_s);
            Find<QToolButton>(dialog, QString::fromLatin1(name))->click();
            QCOMPARE(Dialogs::LastRequest().Initial.toString(), u"/old/place/list.ods"_s);
            QCOMPARE(edit->text(), u"/new/place/report.ods"_s);
            Dialogs::QueueAnswer(std::nullopt);
            Find<QToolButton>(dialog, QString::fromLatin1(name))->click();
            QCOMPARE(edit->text(), u"/new/place/report.ods"_s);
        }
    }

    void folderChooserStartsInTheTypedFolder()
    {
        FakeDesktop desktop;
        TFrmParameters dialog;
        auto *edit = Find<QLineEdit>(dialog, u"edUserPath"_s);
        edit->setText(m_home.path());
        desktop.NextFolder = UserFolder();
        Find<QToolButton>(dialog, u"_sbUserPath"_s)->click();
        QCOMPARE(desktop.ShownWith, m_home.path());
        QCOMPARE(edit->text(), UserFolder());
    }

    void colourChoosers_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("fromKeyboard");
        QTest::newRow("first color button") << u"sbColor1"_s << 1 << false;
        QTest::newRow("1st color shape") << u"ShColor1"_s << 1 << false;
        QTest::newRow("2nd color button") << u"sbColor2"_s << 2 << false;
        QTest::newRow("2nd color shape") << u"shColor2"_s << 2 << false;
        QTest::newRow("holiday") << u"_sbColorHoliday"_s << 3 << false;
        QTest::newRow("field 1") << u"_sbColorField1"_s << 4 << false;
        QTest::newRow("field 2") << u"_sbColorField2"_s << 5 << false;
        QTest::newRow("field 2, Space") << u"_sbColorField2"_s << 5 << true;
    }

    void colourChoosers()
    {
        QFETCH(QString, control);
        QFETCH(int, field);
        QFETCH(bool, fromKeyboard);
        TFrmParameters dialog;
        TColor *const fields[] = {&dialog.Color1, &dialog.Color2, &dialog.ColorHoliday, &dialog.ColorField1,
                                  &dialog.ColorField2};
        TColor &value = *fields[field - 1];
        value = 0x00AABBCC;
        dialog.show();
        QWidget *widget = Find<QWidget>(dialog, control);
        const auto choose = [&] {
            if (fromKeyboard)
                QTest::keyClick(widget, Qt::Key_Space);
            else if (auto *button = qobject_cast<QToolButton *>(widget))
                button->click();
            else
                ReleaseOn(widget, Qt::LeftButton);
        };

        Dialogs::QueueColorAnswer(std::nullopt);
        choose();
        QCOMPARE(qvariant_cast<QColor>(Dialogs::LastRequest().Initial), QColor(0xCC, 0xBB, 0xAA));
        Dialogs::QueueColorAnswer(QColor(0x12, 0x34, 0x56));
        if (!qobject_cast<QToolButton *>(widget)) {
            ReleaseOn(widget, Qt::RightButton);
            QCOMPARE(Dialogs::PendingAnswers(), 1);
        }
        choose();
        QCOMPARE(value, 0x00AABBCC); // taken back when the dialog closes
        dialog.BtOK()->click();
        QCOMPARE(value, 0x00563412);
    }

    void fontChooserTakesOnlyNameAndSize()
    {
        TFrmParameters dialog;
        QFont initial(u"Sans"_s, 9);
        dialog.setFont(initial);
        dialog.show();
        auto *button = Find<QToolButton>(dialog, u"_sbFont"_s);
        QCOMPARE(button->text(), u"Sans"_s);

        QFont chosen(u"Serif"_s, 14, QFont::Bold, true);
        chosen.setUnderline(true);
        Dialogs::QueueFontAnswer(chosen);
        button->click();
        QCOMPARE(Dialogs::LastRequest().Initial.value<QFont>(), initial);
        const QFont font = dialog.font();
        QCOMPARE(font.family(), u"Serif"_s);
        QCOMPARE(font.pointSize(), 14);
        QVERIFY(!font.bold() && !font.italic() && !font.underline());
        QCOMPARE(button->text(), u"Serif"_s);
        QCOMPARE(dialog.edField1()->font().family(), u"Serif"_s);

        Dialogs::QueueFontAnswer(std::nullopt);
        button->click();
        QCOMPARE(dialog.font(), font);
        dialog.BtCancel()->click();
    }
};

QTEST_MAIN(TestParameters)
#include "tst_parameters.moc"
