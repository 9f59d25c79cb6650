#include "app/application.h"
#include "app/parameters.h"
#include "controls/colors.h"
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
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
