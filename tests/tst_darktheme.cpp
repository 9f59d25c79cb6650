#include "app/application.h"
#include "app/parameters.h"
#include "controls/colors.h"
#include "controls/focusframestyle.h"
#include "frame/windows/aboutbox.h"
#include "mainwindowfixture.h"

#include <QMap>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

namespace {

// The contrast between a picture's ground (its commonest colour) and the
// colour that stands out most from it: the ink of a text or a glyph.
double InkContrast(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, ContrastRatio(QColor(it.key()), QColor(ground)));
    return best;
}

double InkContrastOf(QWidget *widget)
{
    return InkContrast(widget->grab().toImage());
}

QPalette DarkPalette(const QColor &link)
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Link, link);
    return dark;
}

} // namespace

// Under a dark theme the window's own pictures and texts stay legible:
// the navigation arrows and the magnifier (at least 3:1 against their
// ground), the date and the links (at least 4.5:1), and the dialogs' bar
// turns dark with them.
class TestDarkTheme : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;
    QPalette m_lightPalette;

private slots:
    void initTestCase()
    {
        // The program's style over Fusion, whatever the desktop's is.
        QApplication::setStyle(new TFocusFrameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        m_lightPalette = QApplication::palette();
    }

    void init() { m_fixture.Init(); }
    void cleanup()
    {
        QApplication::setPalette(m_lightPalette);
        m_fixture.Cleanup();
    }

    void picturesAndTextsStandOut_data()
    {
        QTest::addColumn<QColor>("link");
        // Themes bring their own link colour, or keep Qt's pure blue.
        QTest::newRow("light blue links") << QColor(0x8a, 0xb4, 0xf8);
        QTest::newRow("Fusion's dark blue links") << QColor(0x2a, 0x82, 0xda);
        QTest::newRow("pure blue links") << QColor(0, 0, 0xff);
    }

    void picturesAndTextsStandOut()
    {
        QFETCH(QColor, link);
        QApplication::setPalette(DarkPalette(link));
        auto window = TMainWindowFixture::Open();
        for (const char *picture : {"_sbPrevYear", "_sbPrev", "_sbPrevDay", "_sbNext", "sbMenu", "_sbSearch"})
            QVERIFY2(InkContrastOf(Control<QToolButton>(*window, picture)) >= 3.0, picture);
        for (const char *text : {"_lbDate", "_sbDoc1", "_sbDoc2"}) {
            const double contrast = InkContrastOf(Control<QWidget>(*window, text));
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(text)).arg(contrast)));
        }

        TfrmBaseAboutBox about;
        about.show();
        QVERIFY(InkContrastOf(about.findChild<QWidget *>(QStringLiteral("_lbStorageFolder"))) >= 4.5);
    }

    // Every control that Tab reaches shows, once focused, a frame that
    // stands out from the window by 3:1 at least: the focus changes a line
    // of pixels at least a quarter of the control's perimeter long into
    // colours 3:1 away from the window's. The document links, the window's buttons and the
    // parameters' first page, in a light and a dark theme.
    void focusFramesStandOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void focusFramesStandOut()
    {
        QFETCH(bool, dark);
        if (dark)
            QApplication::setPalette(DarkPalette(QColor(0x2a, 0x82, 0xda)));
        const auto focusContrast = [](QWidget *control) {
            control->clearFocus();
            QCoreApplication::processEvents();
            const QImage unfocused = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // As after a Tab: styles show the focus of the keyboard only.
            control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            control->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            const QImage focused = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The pixels the focus changes into a colour 3:1 away from the
            // window's: a frame around the control, or around its caption,
            // has at least a quarter of the control's perimeter of them.
            const QColor window = control->palette().color(QPalette::Window);
            int framed = 0;
            for (int y = 0; y < focused.height(); ++y) {
                for (int x = 0; x < focused.width(); ++x) {
                    const QColor now(focused.pixel(x, y));
                    framed += now != QColor(unfocused.pixel(x, y)) && ContrastRatio(now, window) >= 3.0;
                }
            }
            return double(framed) / (control->width() + control->height());
        };
        const auto check = [&](QWidget *control) {
            const double frame = focusContrast(control);
            QVERIFY2(frame >= 0.5, qPrintable(QStringLiteral("%1: %2").arg(control->objectName()).arg(frame)));
        };
        auto window = TMainWindowFixture::Open();
        for (const char *name : {"_sbDoc1", "_sbDoc2", "_sbSearch", "sbMenu", "_sbPrevYear", "_meDayData", "moToDo",
                                 "qt_tabwidget_tabbar"})
            check(Control<QWidget>(*window, name));

        TFrmParameters dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int checked = 0;
        for (QWidget *control : dialog.findChildren<QWidget *>()) {
            if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus) || control->objectName().isEmpty() ||
                control->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            check(control);
            ++checked;
        }
        QVERIFY(checked > 5);
    }

    void dialogBarFollowsTheTheme()
    {
        const auto barGround = [] {
            TFrmParameters dialog;
            dialog.show();
            const QImage bar = dialog.findChild<QWidget *>(QStringLiteral("pnXP"))->grab().toImage();
            return QColor(bar.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
        };
        const QColor light = barGround();
        QVERIFY(ContrastRatio(light, Qt::black) >= 4.5);
        QApplication::setPalette(DarkPalette(Qt::blue));
        const QColor dark = barGround();
        QVERIFY2(ContrastRatio(dark, QColor(0xee, 0xee, 0xee)) >= 4.5, qPrintable(dark.name()));
    }
};

int main(int argc, char **argv)
{
    TDiarixApplication application(argc, argv);
    TestDarkTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_darktheme.moc"
