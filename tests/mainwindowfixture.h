#pragma once

#include "app/mainwindow.h"
#include "fakeosservices.h"
#include "frame/settings/contexte.h"
#include "frame/language/framestrings.h"
#include "frame/language/language.h"
#include "frame/language/stringlist.h"
#include "support/frameglobals.h"
#include "testsupport.h"
#include "tools/clock.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

// The main window over a fresh storage folder and settings file of its
// own for every test, on a fixed today (5 March 2024). The test program
// runs on the application object of the program (see the main of each
// test), so that errors reaching the event loop are shown in message
// boxes as they are for the user.
class TMainWindowFixture
{
public:
    static inline const QDate Today{2024, 3, 5};

    void Init()
    {
        Clock::SetFixedToday(Today);
        m_contexte = std::make_unique<TkvContexte>(
            std::make_unique<TFakeOsServices>(m_home.path() + QStringLiteral("/bin/diarix"), QStringLiteral("bob")));
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            name += u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        m_contexte->ApplicationNameOverride = name;
        m_storage = m_home.path() + QStringLiteral("/store/") + name;
        m_contexte->SetDocumentPath(m_storage);
        m_strings = std::make_unique<TFrameStrings>();
        m_language = EnglishLanguage(m_home.path() + QStringLiteral("/Languages"));
    }

    void Cleanup()
    {
        m_language.reset();
        m_strings.reset();
        m_contexte.reset();
        Clock::SetFixedToday({});
    }

    TkvContexte &Contexte() const { return *m_contexte; }
    QString Home() const { return m_home.path(); }
    QString Storage() const { return m_storage; }
    QString StorageFile(const QString &name) const { return m_storage + u'/' + name; }
    int Setting(const char *key) const { return m_contexte->ReadInitialInteger(QString::fromLatin1(key), -999); }

    // Opens the window the way the program does: showing it runs its
    // creation step. With a message box shown at start, the window cannot
    // become active.
    static std::unique_ptr<TfrmMainDiarix> Open(bool activate = true)
    {
        auto window = std::make_unique<TfrmMainDiarix>();
        window->show();
        if (activate) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window.get()))
                qWarning("the main window did not become active");
        }
        return window;
    }

private:
    TestHome m_home;
    std::unique_ptr<TkvContexte> m_contexte;
    std::unique_ptr<TFrameStrings> m_strings;
    std::unique_ptr<TkvLanguage> m_language;
    QString m_storage;
};

template <typename T> T *Control(const QWidget &window, const char *name)
{
    T *control = window.findChild<T *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// A control as the user reaches it: one on a tab page once that page
// shows, since a page may build its controls only then.
template <typename T> T *Reach(const QWidget &window, const char *name)
{
    auto *pages = Control<QTabWidget>(window, "PageControl");
    const QString wanted = QString::fromLatin1(name);
    if (T *control = window.findChild<T *>(wanted)) {
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(control))
                pages->setCurrentIndex(page);
        }
        return control;
    }
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        if (T *control = pages->widget(page)->findChild<T *>(wanted))
            return control;
    }
    qFatal("no control %s", name);
}

inline QString DayNotes(const TfrmMainDiarix &window)
{
    return Control<QPlainTextEdit>(window, "_meDayData")->toPlainText();
}
