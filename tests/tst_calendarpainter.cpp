#include "calendarfixture.h"

#include <QImage>
#include <QPalette>

namespace {

const QColor BaseColor(255, 255, 255);
const QColor ButtonColor(200, 200, 200);
const QColor DarkColor(100, 100, 100);
const QColor LightColor(240, 240, 240);
const QColor HighlightColor(0, 0, 128);
const TColor Strip1 = 0x00336699; // 0x00BBGGRR
const TColor Strip2 = 0x00CC9933;

QPalette TestPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, BaseColor);
    palette.setColor(QPalette::Button, ButtonColor);
    palette.setColor(QPalette::Dark, DarkColor);
    palette.setColor(QPalette::Light, LightColor);
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Highlight, HighlightColor);
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    return palette;
}

QColor Rgb(TColor color)
{
    return ToQColor(color, QPalette());
}

} // namespace

class TestCalendarPainter : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<TCalendarFixture> m_fixture;

    // 25 March 2026 is today, so the cells checked below are not current.
    std::unique_ptr<TkvCalendar> createMarch(int startOfWeek = 0)
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 25), startOfWeek);
        calendar->setPalette(TestPalette());
        TCalendarSettings look = calendar->Settings();
        look.Color1 = Strip1;
        look.Color2 = Strip2;
        calendar->SetSettings(look);
        return calendar;
    }

    static QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

    // Colour of a cell's strip between its bars, away from the day text.
    static QColor stripColor(const QImage &image, const QRect &cell)
    {
        return pixel(image, cell.left() + 3, cell.top() + 8);
    }

    // Columns of a cell (inside its edge) that hold anything but the background.
    static int inkWidth(const QImage &image, const QRect &cell, const QColor &background)
    {
        int first = -1;
        int last = -1;
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
                if (pixel(image, x, y) != background) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return first < 0 ? 0 : last - first + 1;
    }

private slots:
    void init() { m_fixture = std::make_unique<TCalendarFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void systemColours()
    {
        const QPalette palette = TestPalette();
        QCOMPARE(ToQColor(SystemColorButtonFace, palette), ButtonColor);
        QCOMPARE(ToQColor(SystemColorButtonShadow, palette), DarkColor);
        QCOMPARE(ToQColor(ColorRed, palette), QColor(255, 0, 0));
        QCOMPARE(ToQColor(ColorBlue, palette), QColor(0, 0, 255));
        QCOMPARE(FromQColor(QColor(0x99, 0x66, 0x33)), Strip1);
        QCOMPARE(SystemColorButtonFace, TColor(-16777201));
    }

    void stripColours_data()
    {
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<int>("colorChange");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("strips"); // 1 or 2 for columns 1..7

        // Row 2 of March 2026 holds ISO week 10, row 3 week 11.
        QTest::newRow("even week, no change") << 0 << 0 << 2 << QList<int>{1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("odd week, no change") << 0 << 0 << 3 << QList<int>{2, 2, 2, 2, 2, 2, 2};
        QTest::newRow("even week, weekend apart") << 1 << 5 << 2 << QList<int>{2, 2, 2, 2, 2, 1, 1};
        QTest::newRow("odd week, weekend apart") << 1 << 5 << 3 << QList<int>{1, 1, 1, 1, 1, 2, 2};
    }

    void stripColours()
    {
        QFETCH(int, startOfWeek);
        QFETCH(int, colorChange);
        QFETCH(int, row);
        QFETCH(QList<int>, strips);

        auto calendar = createMarch(startOfWeek);
        TCalendarSettings look = calendar->Settings();
        look.ColorChange = colorChange;
        calendar->SetSettings(look);
        const QImage image = calendar->grab().toImage();
        for (int col = 1; col <= 7; ++col) {
            const QColor expected = Rgb(strips[col - 1] == 1 ? Strip1 : Strip2);
            QCOMPARE(stripColor(image, calendar->CellRectOf(col, row)), expected);
        }
    }

    void defaultStripsFollowThePalette()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 25));
        calendar->setPalette(TestPalette());
        const QImage image = calendar->grab().toImage();
        QCOMPARE(stripColor(image, calendar->CellRectOf(1, 2)), ButtonColor);
        QCOMPARE(stripColor(image, calendar->CellRectOf(1, 3)), DarkColor);
    }

    void marksEdgeAndNotes()
    {
        auto calendar = createMarch();
        const TDateTime marked = DateOf(2026, 3, 15);
        calendar->MonthData().SetHoliday(true, marked);
        calendar->MonthData().SetField(1, true, marked);
        calendar->MonthData().SetField(2, true, marked);
        calendar->MonthData().SetDayText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\r\nsecond"), marked);
        const QImage image = calendar->grab().toImage();
        const QRect cell = DayRect(*calendar, 15); // week 11: Color2
        const int x = cell.left() + 3;
        const QColor strip = Rgb(Strip2);

        const QList<QPair<int, QColor>> rows{
            {0, LightColor},
            {1, QColor(255, 0, 0)},
            {3, QColor(255, 0, 0)},
            {4, strip},
            {11, strip},
            {12, QColor(255, 255, 0)},
            {14, QColor(255, 255, 0)},
            {15, QColor(0, 0, 255)},
            {17, QColor(0, 0, 255)},
            {cell.height() - 1, DarkColor},
        };
        for (const auto &[y, color] : rows)
            QVERIFY2(pixel(image, x, cell.top() + y) == color, qPrintable(QStringLiteral("row %1").arg(y)));
        QCOMPARE(pixel(image, cell.left(), cell.top() + 30), LightColor);
        QCOMPARE(pixel(image, cell.right(), cell.top() + 30), DarkColor);

        // The notes are drawn below the strip and cut off at the cell's edge.
        QVERIFY(inkWidth(image, cell.adjusted(0, 18, 0, 0), BaseColor) > cell.width() - 8);
        const QRect right = DayRect(*calendar, 16);
        QCOMPARE(inkWidth(image, right.adjusted(0, 18, 0, 0), BaseColor), 0);

        const QRect plain = DayRect(*calendar, 16);
        QCOMPARE(pixel(image, plain.left() + 3, plain.top() + 2), strip);
        QCOMPARE(pixel(image, plain.left() + 3, plain.top() + 16), strip);
    }

    void blankCellsInTheFixedColour()
    {
        auto calendar = createMarch(1); // the first in column 7
        const QImage image = calendar->grab().toImage();
        const QRect blank = calendar->CellRectOf(3, 1);
        QCOMPARE(pixel(image, blank.left() + 3, blank.top() + 8), ButtonColor);
        QCOMPARE(pixel(image, blank.left() + 3, blank.top() + 40), ButtonColor);
        QCOMPARE(pixel(image, blank.left(), blank.top()), LightColor);
        QCOMPARE(pixel(image, blank.right(), blank.bottom()), DarkColor);
    }

    void currentCellHighlightsItsNotes()
    {
        auto calendar = createMarch();
        const QImage image = calendar->grab().toImage();
        const QRect current = calendar->CellRectOf(calendar->Col(), calendar->Row());
        QCOMPARE(current, DayRect(*calendar, 25));
        QCOMPARE(stripColor(image, current), Rgb(Strip1)); // week 14
        QCOMPARE(pixel(image, current.left() + 3, current.top() + 40), HighlightColor);
        QCOMPARE(pixel(image, current.left(), current.top()), LightColor);
    }

    void dragPreview()
    {
        auto calendar = createMarch();
        calendar->MonthData().SetField(1, true, DateOf(2026, 3, 10));
        QTest::mousePress(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 10, TkvCalendar::Field1BarTop));
        QTest::mouseMove(calendar.get(), DayPoint(*calendar, 6, TkvCalendar::Field1BarTop));
        const QImage image = calendar->grab().toImage();
        const QColor yellow(255, 255, 0);
        for (int day = 5; day <= 11; ++day) {
            const QRect cell = DayRect(*calendar, day);
            const bool shown = day >= 6 && day <= 10;
            QVERIFY2((pixel(image, cell.left() + 3, cell.top() + 13) == yellow) == shown,
                     qPrintable(QString::number(day)));
        }
        QVERIFY(!calendar->MonthData().GetField(1, DateOf(2026, 3, 7)));
        QTest::mouseRelease(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 6, TkvCalendar::Field1BarTop));
    }

    // Each header cell shows the long weekday name while it fits and falls
    // back to the short one on its own.
    void headerFallsBackColumnByColumn()
    {
        auto calendar = createMarch();
        const QFontMetrics metrics(calendar->font());
        const int width = metrics.horizontalAdvance(QStringLiteral("Wednesday")) + 5;
        calendar->resize(24 + 7 * width, TCalendarFixture::GridSize.height());
        QCOMPARE(calendar->ColWidth(1), width);
        const QImage image = calendar->grab().toImage();

        int longNames = 0;
        for (int col = 1; col <= 7; ++col) {
            const QStringList names = calendar->CellText(col, 0).split(u'|');
            const bool fits = metrics.horizontalAdvance(names[0]) <= width - 6;
            longNames += fits ? 1 : 0;
            const int expected = metrics.horizontalAdvance(fits ? names[0] : names[1]);
            const int ink = inkWidth(image, calendar->CellRectOf(col, 0), ButtonColor);
            QVERIFY2(qAbs(ink - expected) <= 4,
                     qPrintable(QStringLiteral("%1: %2 vs %3").arg(names[0]).arg(ink).arg(expected)));
        }
        QVERIFY(longNames > 0 && longNames < 7);
    }

    // At a device pixel ratio of 2 every logical pixel row of a bar is two
    // device rows of the exact colour: nothing is blended at its edges.
    void hiDpiDrawsCrisp()
    {
        auto calendar = createMarch();
        calendar->MonthData().SetHoliday(true, DateOf(2026, 3, 15));
        QImage image(TCalendarFixture::GridSize * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::black);
        calendar->render(&image);

        const QRect cell = DayRect(*calendar, 15);
        const int x = (cell.left() + 3) * 2;
        const int top = cell.top() * 2;
        for (int y = 0; y < 2; ++y)
            QCOMPARE(pixel(image, x, top + y), LightColor);
        for (int y = 2; y < 8; ++y)
            QCOMPARE(pixel(image, x, top + y), QColor(255, 0, 0));
        for (int y = 8; y < 24; ++y)
            QCOMPARE(pixel(image, x, top + y), Rgb(Strip2));
    }
};

QTEST_MAIN(TestCalendarPainter)
#include "tst_calendarpainter.moc"
