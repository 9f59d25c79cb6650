#include "frame/windows/formtranslator.h"
#include "frame/language/framestrings.h"
#include "frame/language/stringlist.h"
#include "support/frameglobals.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

// A small window with the kinds of objects the language files reach.
class TfrmSample : public QWidget
{
    Q_OBJECT

public:
    TfrmSample()
    {
        auto *layout = new QVBoxLayout(this);
        title = AddTo<QLabel>(layout, "lbTitle", "Title");
        title->setToolTip(QStringLiteral("The title"));
        date = AddTo<QLabel>(layout, "_lbDate", "24/12/2026");
        date->setToolTip(QStringLiteral("Today"));
        check = AddTo<QCheckBox>(layout, "cbHoliday", "Holiday");
        button = AddTo<QPushButton>(layout, "BtOK", "OK");
        tabs = new QTabWidget(this);
        layout->addWidget(tabs);
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tsNotes"));
        tabs->addTab(page, QStringLiteral("Notes"));
        menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenu"));
        item = menu->addAction(QStringLiteral("Parameters"));
        item->setObjectName(QStringLiteral("cmParameters"));
        sub = menu->addMenu(QStringLiteral("Languages"));
        sub->setObjectName(QStringLiteral("cmLanguageList"));
        sub->addSeparator()->setObjectName(QStringLiteral("_N0"));
        RegisterOpenForm(this);
    }

    template <typename T> T *AddTo(QVBoxLayout *layout, const char *name, const char *text)
    {
        auto *widget = new T(QString::fromLatin1(text), this);
        widget->setObjectName(QString::fromLatin1(name));
        layout->addWidget(widget);
        return widget;
    }

    QLabel *title, *date;
    QCheckBox *check;
    QPushButton *button;
    QTabWidget *tabs;
    QMenu *menu, *sub;
    QAction *item;
};

class TestTranslation : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    QTemporaryDir m_dir;
    TFrameStrings m_strings;
    std::unique_ptr<TkvLanguage> m_language;

    QString Folder(const QString &relative = {}) const
    {
        return m_dir.filePath(QStringLiteral("Languages/") + relative);
    }

    void WriteFile(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void initTestCase() { m_language = EnglishLanguage(Folder()); }

    void exportWritesCaptionsHintsAndStrings()
    {
        TfrmSample form;
        const QString master = Folder(QStringLiteral("CaptionList.txt"));
        QDir().mkpath(Folder());
        m_language->ExportCaptions(master);
        QFile file(master);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        const QStringList expected{
            QStringLiteral("frmSample.lbTitle.Caption=Title"),
            QStringLiteral("frmSample.lbTitle.Hint=The title"),
            QStringLiteral("frmSample._lbDate.Hint=Today"),
            QStringLiteral("frmSample.cbHoliday.Caption=Holiday"),
            QStringLiteral("frmSample.BtOK.Caption=OK"),
            QStringLiteral("frmSample.tsNotes.Caption=Notes"),
            QStringLiteral("frmSample.cmParameters.Caption=Parameters"),
            QStringLiteral("frmSample.cmLanguageList.Caption=Languages"),
            QStringLiteral("strings.0=Language to add"),
        };
        QCOMPARE(lines.mid(0, expected.size()), expected);
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("strings.8=Replace"));
        QCOMPARE(lines.last(), QString()); // the last line ends with CR LF too
    }

    void translationRoundTrip()
    {
        TfrmSample form;
        WriteFile(Folder(QStringLiteral("Deutsch/CaptionList.txt")),
                  "FRMSAMPLE.LBTITLE.CAPTION=Titel\r\n"
                  "frmSample.lbTitle.Hint=Der Titel\r\n"
                  "frmSample._lbDate.Caption=<img src=\"x.png\">Datum\r\n"
                  "frmSample.cbHoliday.Caption=\r\n"
                  "frmSample.BtOK.Caption=Gut\r\n"
                  "frmSample.tsNotes.Caption=Notizen\r\n"
                  "frmSample.cmParameters.Caption=Einstellungen\r\n"
                  "frmSample.cmParameters.Hint=Alle Einstellungen\r\n"
                  "frmSample.cmLanguageList.Caption=Sprachen\r\n"
                  "frmOther.lbTitle.Caption=Elsewhere\r\n"
                  "strings.5=Abbrechen\r\n");
        m_language->Listed = false;
        m_language->EnsureLanguagesListed();
        m_language->SetLanguageIndex(1);
        QCOMPARE(form.title->text(), QStringLiteral("Titel"));
        QCOMPARE(form.title->toolTip(), QStringLiteral("Der Titel"));
        // No name is skipped when applying; markup is shown as written.
        QCOMPARE(form.date->text(), QStringLiteral("<img src=\"x.png\">Datum"));
        QCOMPARE(form.date->textFormat(), Qt::PlainText);
        QCOMPARE(form.check->text(), QStringLiteral("Holiday"));
        QCOMPARE(form.button->text(), QStringLiteral("Gut"));
        QCOMPARE(form.tabs->tabText(0), QStringLiteral("Notizen"));
        QCOMPARE(form.item->text(), QStringLiteral("Einstellungen"));
        QCOMPARE(form.item->statusTip(), QStringLiteral("Alle Einstellungen"));
        QCOMPARE(form.sub->title(), QStringLiteral("Sprachen"));
        QCOMPARE(m_strings.Get(StrCancel), QStringLiteral("Abbrechen"));

        // A window opened later takes the loaded translation.
        TfrmSample later;
        ApplyToForm(&later, *m_language);
        QCOMPARE(later.button->text(), QStringLiteral("Gut"));

        // Back to English without a master list: the window's own texts
        // come back, those set by the program ("_" names) stay.
        QFile::remove(Folder(QStringLiteral("CaptionList.txt")));
        m_language->SetLanguageIndex(0);
        QCOMPARE(form.button->text(), QStringLiteral("OK"));
        QCOMPARE(form.item->statusTip(), QString());
        QCOMPARE(form.tabs->tabText(0), QStringLiteral("Notes"));
        QCOMPARE(form.date->text(), QStringLiteral("<img src=\"x.png\">Datum"));
        QCOMPARE(m_strings.Get(StrCancel), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
