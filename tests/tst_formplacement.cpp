#include "fakeosservices.h"
#include "frame/settings/contexte.h"
#include "frame/windows/formplacement.h"
#include "frame/windows/kvform.h"
#include "testsupport.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TFrmProbe final : public TkvForm
{
    Q_OBJECT

public:
    TFrmProbe() { setGeometry(10, 20, 300, 200); }
};

class TestFormPlacement : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<TkvContexte> m_contexte;

    void store(const QString &section, int left, int top, int height, int width)
    {
        m_contexte->WriteInteger(section, QStringLiteral("Left"), left);
        m_contexte->WriteInteger(section, QStringLiteral("Top"), top);
        m_contexte->WriteInteger(section, QStringLiteral("Height"), height);
        m_contexte->WriteInteger(section, QStringLiteral("Width"), width);
    }

    QList<int> stored(const QString &section) const
    {
        QList<int> values;
        for (const char *ident : {"Left", "Top", "Height", "Width"})
            values << m_contexte->ReadInteger(section, QString::fromLatin1(ident), -1);
        return values;
    }

private slots:
    // Each test has a settings file of its own: the program's name is the
    // test's.
    void init()
    {
        QString name = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag())
            name += u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        m_contexte = std::make_unique<TkvContexte>(
            std::make_unique<TFakeOsServices>(m_home.path() + QStringLiteral("/bin/") + name, QStringLiteral("bob")));
        QCOMPARE(GlobalContexte, m_contexte.get());
    }

    void cleanup() { m_contexte.reset(); }

    void sectionOfAForm()
    {
        TFrmProbe form;
        QCOMPARE(GetFormSection(&form), QStringLiteral("Settings/TFrmProbe"));
        QCOMPARE(GetFormSection(&form, QStringLiteral("Given")), QStringLiteral("Given"));
        form.SettingsName = QStringLiteral("Probe2");
        QCOMPARE(GetFormSection(&form), QStringLiteral("Settings/Probe2"));
        m_contexte->UseRegistry = false;
        QCOMPARE(GetFormSection(&form), QStringLiteral("Probe2"));
        QDialog dialog;
        QCOMPARE(GetFormSection(&dialog), QStringLiteral("QDialog"));
    }

    void restoreSizesOnlySizeableWindows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sizeable");

        QTest::newRow("sizeable") << QStringLiteral("sizeable") << true;
        QTest::newRow("fixed size") << QStringLiteral("fixed") << false;
        QTest::newRow("layout fixes the size") << QStringLiteral("layout") << false;
    }

    void restoreSizesOnlySizeableWindows()
    {
        QFETCH(QString, kind);
        QFETCH(bool, sizeable);
        QDialog dialog;
        dialog.setGeometry(10, 20, 300, 200);
        if (kind == u"fixed")
            dialog.setFixedSize(300, 200);
        if (kind == u"layout") {
            auto *layout = new QVBoxLayout(&dialog);
            layout->setSizeConstraint(QLayout::SetFixedSize);
        }
        QCOMPARE(IsFormSizeable(&dialog), sizeable);

        store(QStringLiteral("Settings/QDialog"), 110, 120, 250, 350);
        RestoreFormPlacement(&dialog);
        QCOMPARE(dialog.pos(), QPoint(110, 120));
        QCOMPARE(dialog.size(), sizeable ? QSize(350, 250) : QSize(300, 200));

        // All four values are saved, whatever the window's border.
        dialog.move(30, 40);
        SaveFormPlacement(&dialog);
        const int height = dialog.height(), width = dialog.width();
        QCOMPARE(stored(QStringLiteral("Settings/QDialog")), (QList<int>{30, 40, height, width}));
    }

    // A position stored for a screen that is gone brings the window back
    // whole on the nearest screen, where it is then stored.
    void windowOffScreenComesBack_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");

        QTest::newRow("far left and below") << -90000 << 70000;
        QTest::newRow("far right and above") << 90000 << -70000;
        QTest::newRow("half over the right edge") << -1 << -1;
    }

    void windowOffScreenComesBack()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (left == -1) {
            left = area.right() - 100;
            top = area.top() + 10;
        }
        TFrmProbe form;
        store(QStringLiteral("Settings/TFrmProbe"), left, top, 200, 300);
        RestoreFormPlacement(&form);
        QVERIFY2(area.contains(QRect(form.pos(), form.size())),
                 qPrintable(QStringLiteral("%1,%2").arg(form.x()).arg(form.y())));
        QCOMPARE(form.size(), QSize(300, 200));
        if (left == area.right() - 100)
            QCOMPARE(form.y(), top);
    }

    void restoreKeepsWhatIsNotStored()
    {
        TkvForm unplaced;
        RestoreFormPlacement(&unplaced);
        QVERIFY(!unplaced.testAttribute(Qt::WA_Moved)); // placed by the window system

        TFrmProbe form;
        m_contexte->WriteInteger(QStringLiteral("Settings/TFrmProbe"), QStringLiteral("Top"), 99);
        RestoreFormPlacement(&form);
        QCOMPARE(form.geometry(), QRect(10, 99, 300, 200));
    }

    void notNormalWindowsAreLeftAlone_data()
    {
        QTest::addColumn<Qt::WindowState>("state");

        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("minimised") << Qt::WindowMinimized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void notNormalWindowsAreLeftAlone()
    {
        QFETCH(Qt::WindowState, state);
        TFrmProbe form;
        form.setWindowState(state);
        const QRect before = form.geometry();
        store(QStringLiteral("Settings/TFrmProbe"), 1, 2, 3, 4);

        RestoreFormPlacement(&form);
        QCOMPARE(form.geometry(), before);
        SaveFormPlacement(&form);
        QCOMPARE(stored(QStringLiteral("Settings/TFrmProbe")), (QList<int>{1, 2, 3, 4}));
    }

    void noFormOrNoContextDoesNothing()
    {
        RestoreFormPlacement(nullptr);
        SaveFormPlacement(nullptr);
        m_contexte.reset();
        TFrmProbe form;
        RestoreFormPlacement(&form);
        SaveFormPlacement(&form);
        QCOMPARE(form.geometry(), QRect(10, 20, 300, 200));
    }
};

QTEST_MAIN(TestFormPlacement)
#include "tst_formplacement.moc"
