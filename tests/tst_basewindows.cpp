#include "calendar/holidays/holidaylist.h"
#include "fakedesktop.h"
#include "frame/windows/aboutbox.h"
#include "frame/windows/basedialog.h"
#include "frame/windows/basemainform.h"
#include "frame/settings/contexte.h"
#include "frame/language/framestrings.h"
#include "frame/language/language.h"
#include "frame/language/stringlist.h"
#include "platform/desktop/dialogs.h"
#include "support/frameglobals.h"
#include "testsupport.h"
#include "tools/errors.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

class TfrmSampleMain : public TFrmBaseMain
{
    Q_OBJECT
};

class TestBaseWindows : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<TFrameStrings> m_strings;
    std::unique_ptr<TkvContexte> m_contexte;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TkvLanguage> m_language;

    QString Folder(const QString &relative = {}) const
    {
        return m_dir->filePath(QStringLiteral("Languages/") + relative);
    }

    void WriteFile(const QString &relative, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(Folder(relative)).absolutePath());
        QFile file(Folder(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QStringList Captions(const QMenu *menu)
    {
        QStringList captions;
        for (const QAction *item : menu->actions())
            captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }

private slots:
    void initTestCase()
    {
        m_strings = std::make_unique<TFrameStrings>();
        m_contexte = std::make_unique<TkvContexte>();
    }

    void init()
    {
        m_language.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        m_language = EnglishLanguage(Folder());
    }

    void cleanup()
    {
        m_language.reset();
        QCOMPARE(Dialogs::PendingAnswers(), 0);
    }

    void languageMenuPositionsAndCheckMark()
    {
        QDir().mkpath(Folder(QStringLiteral("Deutsch")));
        WriteFile(QStringLiteral("Italiano/CaptionList.txt"), "frmSampleMain.cmAbout.Caption=Informazioni\r\n");
        TfrmSampleMain form;
        form.EnsureFormCreated();
        QMenu *languages = form.LanguageMenu();
        QCOMPARE(
            Captions(languages),
            (QStringList{QStringLiteral("Add a &new language"), QStringLiteral("&Edit the language"), QStringLiteral("-"),
                         QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Italiano")}));

        languages->actions().at(5)->trigger();
        QCOMPARE(m_language->LanguageIndex, 2);
        QCOMPARE(form.findChild<QAction *>(QStringLiteral("cmAbout"))->text(), QStringLiteral("Informazioni"));

        emit form.PopupMenu()->aboutToShow();
        for (int i = 3; i < 6; ++i)
            QCOMPARE(languages->actions().at(i)->isChecked(), i == 5);
    }

    void onlineHelpShowsOnlyWithAnAddress()
    {
        TfrmSampleMain form;
        form.EnsureFormCreated();
        auto *help = form.findChild<QAction *>(QStringLiteral("cmOnlineHelp"));
        emit form.PopupMenu()->aboutToShow();
        QVERIFY(!help->isVisible());
        m_language->HelpAddress = QStringLiteral("https://example.org/help");
        emit form.PopupMenu()->aboutToShow();
        QVERIFY(help->isVisible());
    }

    void addingALanguageRefreshesTheMenu()
    {
        FakeDesktop desktop;
        WriteFile(QStringLiteral("CaptionList.txt"), "strings.2=About\r\n");
        TfrmSampleMain form;
        form.EnsureFormCreated();
        auto *add = form.findChild<QAction *>(QStringLiteral("cmNewLanguage"));
        Dialogs::QueueAnswer(std::nullopt); // Cancel
        add->trigger();
        QCOMPARE(form.LanguageMenu()->actions().size(), 4);

        Dialogs::QueueAnswer(QStringLiteral("Brezhoneg"));
        add->trigger();
        QCOMPARE(Captions(form.LanguageMenu()).mid(3),
                 (QStringList{QStringLiteral("English"), QStringLiteral("Brezhoneg")}));
        QCOMPARE(m_language->LanguageIndex, 0);
        QCOMPARE(desktop.Opened.size(), 1);
        QVERIFY(QFile::exists(Folder(QStringLiteral("Brezhoneg/CaptionList.txt"))));
    }

    void mainWindowRestoresPlacementAndLanguage()
    {
        QDir().mkpath(Folder(QStringLiteral("Deutsch")));
        {
            TfrmSampleMain form;
            form.EnsureFormCreated();
            form.setGeometry(120, 130, 500, 400);
            form.LanguageMenu()->actions().at(4)->trigger();
            QVERIFY(form.close());
        }
        init(); // a new run: a fresh language manager
        QDir().mkpath(Folder(QStringLiteral("Deutsch")));
        TfrmSampleMain form;
        form.EnsureFormCreated();
        QCOMPARE(form.pos(), QPoint(120, 130));
        QCOMPARE(form.size(), QSize(500, 400));
        QCOMPARE(m_language->LanguageIndex, 1);
    }

    void unreadableLanguageFileDoesNotStopTheCreation()
    {
        QDir().mkpath(Folder(QStringLiteral("Deutsch/CaptionList.txt"))); // a folder in the file's place
        m_contexte->WriteInitialInteger(QStringLiteral("Language"), 1);
        TfrmSampleMain form;
        form.EnsureFormCreated();
        QCOMPARE(form.LanguageMenu()->actions().size(), 5);
        QCOMPARE(m_language->LanguageIndex, 1);
        m_contexte->WriteInitialInteger(QStringLiteral("Language"), 0);
    }

    void dialogRestoresItsPositionOnly()
    {
        QSize designed;
        {
            TFrmBaseDialog dialog;
            dialog.EnsureFormCreated();
            designed = dialog.size();
            dialog.move(40, 50);
            dialog.done(QDialog::Accepted);
        }
        m_contexte->WriteInteger(QStringLiteral("Settings/TFrmBaseDialog"), QStringLiteral("Width"), 999);
        TFrmBaseDialog dialog;
        dialog.EnsureFormCreated();
        QCOMPARE(dialog.pos(), QPoint(40, 50));
        QCOMPARE(dialog.size(), designed);
    }

    void dialogTranslatesItselfWhenCreated()
    {
        WriteFile(QStringLiteral("Deutsch/CaptionList.txt"), "FrmBaseDialog.BtCancel.Caption=Abbrechen\r\n");
        m_language->EnsureLanguagesListed();
        m_language->SetLanguageIndex(1);
        TFrmBaseDialog dialog;
        dialog.EnsureFormCreated();
        QCOMPARE(dialog.BtCancel()->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(dialog.BtOK()->text(), QStringLiteral("OK"));
    }

    // Dialogs are ordinary dialogs of their window: no minimise or maximise
    // button, not above other programs, and their buttons in the desktop's
    // order, under the names the language files use.
    void dialogsBehaveAsTheDesktopsOwn()
    {
        TfrmSampleMain form;
        TFrmBaseDialog dialog(&form);
        TfrmBaseAboutBox about(&form);
        for (QDialog *window : {static_cast<QDialog *>(&dialog), static_cast<QDialog *>(&about)}) {
            const Qt::WindowFlags flags = window->windowFlags();
            QVERIFY(
                !(flags & (Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QCOMPARE(window->parentWidget(), &form);
            auto *buttons = window->findChild<QDialogButtonBox *>();
            QVERIFY(buttons);
            QCOMPARE(buttons->buttonRole(window->findChild<QPushButton *>(QStringLiteral("BtOK"))),
                     QDialogButtonBox::AcceptRole);
        }
        QCOMPARE(dialog.findChild<QDialogButtonBox *>()->buttonRole(dialog.BtCancel()), QDialogButtonBox::RejectRole);
        // The order is the style's: Cancel first where the desktop puts it so.
        dialog.EnsureFormCreated();
        dialog.show();
        const bool okFirst =
            QApplication::style()->styleHint(QStyle::SH_DialogButtonLayout) == QDialogButtonBox::WinLayout;
        QCOMPARE(dialog.BtOK()->x() < dialog.BtCancel()->x(), okFirst);
    }

    void aboutItemOpensTheAboutBoxWithTheNumberedTexts()
    {
        TfrmSampleMain form;
        form.EnsureFormCreated();
        m_strings->Set(StrAbout, QStringLiteral("À propos"));
        m_strings->Set(StrEditAboutFile, QStringLiteral("Modifier"));
        QString title, editCaption;
        QWidget *parent = nullptr;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<TfrmBaseAboutBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            parent = box->parentWidget();
            title = box->windowTitle();
            editCaption = box->cmEdit()->text();
            box->reject();
        });
        form.findChild<QAction *>(QStringLiteral("cmAbout"))->trigger();
        QCOMPARE(parent, &form);
        QCOMPARE(title, QStringLiteral("À propos"));
        QCOMPARE(editCaption, QStringLiteral("Modifier"));
        m_strings->Set(StrAbout, QStringLiteral("About"));
        m_strings->Set(StrEditAboutFile, QStringLiteral("Edit about file"));
    }

    void aboutBoxShowsVersionFolderAndText()
    {
        FakeDesktop desktop;
        WriteFile(QStringLiteral("About.txt"), "Un agenda \xE0 poser\r\nsur le bureau");
        TfrmBaseAboutBox box;
        const QString version = box.findChild<QLabel *>(QStringLiteral("_lbNoVersion"))->text();
        QCOMPARE(version, QStringLiteral(DIARIX_VERSION));
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("_lbStorageFolder"))->text(), m_contexte->GetDocumentPath());
        QCOMPARE(box.findChild<QPlainTextEdit *>(QStringLiteral("moAPropos"))->toPlainText(),
                 QStringLiteral("Un agenda à poser\nsur le bureau"));

        box.cmEdit()->trigger();
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(Folder(QStringLiteral("About.txt")))});
    }

    // A hand-written text file of many megabytes is refused, naming the
    // file, instead of being read whole at every start.
    void oversizedTextFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("language file") << QStringLiteral("Deutsch/CaptionList.txt");
        QTest::newRow("about text") << QStringLiteral("About.txt");
        QTest::newRow("holiday rules") << QStringLiteral("rules.fjf");
    }

    void oversizedTextFilesAreRefused()
    {
        QFETCH(QString, file);
        WriteFile(file, {});
        QVERIFY(QFile::resize(Folder(file), 2 << 20)); // sparse: no disk space is used
        QString message;
        try {
            if (file.endsWith(u".fjf")) {
                THolidayList holidays;
                holidays.Build(2027, false, Folder(file));
                message = holidays.ErrorMessage();
            } else if (file.endsWith(u"About.txt")) {
                TfrmBaseAboutBox box;
            } else {
                m_language->EnsureLanguagesListed();
                m_language->SetLanguageIndex(1);
            }
        } catch (const EFileError &error) {
            message = error.message();
        }
        QVERIFY2(message.contains(QDir::toNativeSeparators(Folder(file))) && message.contains(u"2097152 bytes"),
                 qPrintable(message));
    }
};

QTEST_MAIN(TestBaseWindows)
#include "tst_basewindows.moc"
