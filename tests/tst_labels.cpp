#include "controls/kvlabellink.h"
#include "fakedesktop.h"
#include "testsupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

namespace {

// The bounding box of the pixels of one colour family in a render.
QRect PixelsWhere(const QImage &image, const std::function<bool(QColor)> &matches)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool IsTextColour(QColor c)
{
    return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

bool IsShadowColour(QColor c)
{
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

bool IsHighlightColour(QColor c)
{
    return c.green() > 180 && c.red() < 80 && c.blue() < 80;
}

// Fonts without smoothing, so that every pixel of a render is either the
// background or one of the drawing colours.
QFont CrispFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Text black, shadow (button shadow) red, highlight green, on white.
void UseTestColours(TkvCustomLabel &label)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::Dark, Qt::red);
    colours.setColor(QPalette::Light, Qt::green);
    label.setPalette(colours);
    label.setFont(CrispFont());
}

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The local file the file links open.
        QFile notes(m_files.filePath(QStringLiteral("My notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
    }

    void settersKeepTheirLimits()
    {
        TkvLabel label;
        label.SetShadowX(-4);
        QCOMPARE(label.ShadowX(), 4);
    }

    void emptyCaptionStillHasABox_data()
    {
        QTest::addColumn<bool>("shadow");
        QTest::newRow("plain") << false;
        QTest::newRow("shadow") << true;
    }

    void emptyCaptionStillHasABox()
    {
        QFETCH(bool, shadow);
        TkvLabel label;
        label.setFont(CrispFont());
        label.SetShadowX(3);
        label.SetShadowY(4);
        if (shadow)
            label.SetOptions(loShadow);
        label.SetAutoSize(false);
        label.SetAutoSize(true);
        const QFontMetricsF metrics(CrispFont());
        QSize expected(qCeil(metrics.horizontalAdvance(QStringLiteral("   "))), qCeil(metrics.height()));
        if (shadow)
            expected += QSize(3, 4);
        QCOMPARE(label.size(), expected);
    }

    void autoSizeFollowsCaptionAndKeepsTheRightEdge()
    {
        QWidget parent;
        TkvLabel label(&parent);
        label.setFont(CrispFont());
        label.SetAlignment(taRightJustify);
        label.move(200, 10);
        const int right = label.x() + label.width();
        label.SetCaption(QStringLiteral("A much longer caption"));
        QVERIFY(label.width() > 100);
        QCOMPARE(label.x() + label.width(), right);
        QCOMPARE(label.y(), 10);
    }

    void shadowOffsetsFollowAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("shadowX");
        QTest::addColumn<QPoint>("shadowFromText");
        QTest::newRow("left") << int(taLeftJustify) << 7 << QPoint(7, 5);
        QTest::newRow("right") << int(taRightJustify) << 7 << QPoint(7, 5);
        // Centred, each moves half the offset, rounded down: the shadow 2
        // right of the box and the text 2 left.
        QTest::newRow("centre 5") << int(taCenter) << 5 << QPoint(4, 5);
        QTest::newRow("centre 7") << int(taCenter) << 7 << QPoint(6, 5);
    }

    void shadowOffsetsFollowAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(int, shadowX);
        QFETCH(QPoint, shadowFromText);
        TkvLabel label;
        UseTestColours(label);
        label.SetAutoSize(false);
        label.resize(120, 50);
        label.SetAlignment(TAlignment(alignment));
        label.SetOptions(loShadow);
        label.SetShadowX(shadowX);
        label.SetShadowY(5);
        label.SetCaption(QStringLiteral("I"));
        const QImage image = label.grab().toImage();
        const QRect text = PixelsWhere(image, IsTextColour);
        const QRect shadow = PixelsWhere(image, IsShadowColour);
        QVERIFY(!text.isEmpty());
        QCOMPARE(shadow.bottomRight() - text.bottomRight(), shadowFromText);
    }

    void disabledLabelIsEmbossedWithoutShadow()
    {
        TkvLabel label;
        UseTestColours(label);
        label.SetAutoSize(false);
        label.resize(120, 50);
        label.SetOptions(loShadow);
        label.SetCaption(QStringLiteral("Diarix"));
        label.setEnabled(false);
        const QImage image = label.grab().toImage();
        QVERIFY(PixelsWhere(image, IsTextColour).isEmpty());
        const QRect dark = PixelsWhere(image, IsShadowColour);
        const QRect light = PixelsWhere(image, IsHighlightColour);
        QVERIFY(!dark.isEmpty());
        QCOMPARE(light.bottomRight(), dark.bottomRight() + QPoint(1, 1));
    }

    void acceleratorFocusesTheControl()
    {
        QWidget window;
        TkvLabel label(&window);
        label.SetCaption(QStringLiteral("&Notes"));
        auto *notes = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        label.SetFocusControl(notes);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        QVERIFY(notes->hasFocus());

        // The control may go away before the label.
        delete notes;
        QCOMPARE(label.FocusControl(), nullptr);
        other->setFocus();
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        QVERIFY(other->hasFocus());
    }

    void clickOpensTheCaption()
    {
        FakeDesktop desktop;
        TkvLabelLink link;
        link.SetCaption(m_files.filePath(QStringLiteral("My notes.txt")));
        const QString opened = QStringLiteral("file://") + m_files.path() + QStringLiteral("/My%20notes.txt");
        bool clickedFirst = false;
        connect(&link, &TkvLabelLink::OnClick, this, [&] { clickedFirst = desktop.Opened.isEmpty(); });
        QTest::mouseClick(&link, Qt::LeftButton);
        QVERIFY(clickedFirst);
        QCOMPARE(desktop.Opened.size(), 1);
        QCOMPARE(desktop.Opened.first().toString(QUrl::FullyEncoded), opened);
    }

    // From the keyboard a link is reached with Tab, shows that it has the
    // focus, and opens with Enter or Space.
    void linkWorksFromTheKeyboard()
    {
        FakeDesktop desktop;
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *link = new TkvLabelLink(&window);
        link->SetCaption(QStringLiteral("https://example.org/"));
        link->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QImage unfocused = link->grab().toImage();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        QVERIFY(link->grab().toImage() != unfocused);
        QTest::keyClick(link, Qt::Key_Return);
        QTest::keyClick(link, Qt::Key_Space);
        QCOMPARE(desktop.Opened.size(), 2);
    }

    void hoverUnderlinesTheFont()
    {
        TkvLabelLink link;
        const QFont normal = link.font();
        QVERIFY(!normal.underline());
        QCOMPARE(link.FontColor(), link.palette().color(QPalette::Link));
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&link, &enter);
        QVERIFY(link.font().underline());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
        QCOMPARE(link.font(), normal);
    }

private:
    TestHome m_home;
    QTemporaryDir m_files;
};

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
