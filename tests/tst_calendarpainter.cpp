#include "calendarfixture.h"

#include "calendar/grid/notelines.h"
#include "controls/colors.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPalette>
#include <QToolTip>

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

// A dark desktop theme: light texts on dark fields.
QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    palette.setColor(QPalette::Text, QColor(0xEF, 0xF0, 0xF1));
    palette.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3B));
    palette.setColor(QPalette::ButtonText, QColor(0xEF, 0xF0, 0xF1));
    palette.setColor(QPalette::Dark, QColor(0x1B, 0x1E, 0x20));
    palette.setColor(QPalette::Light, QColor(0x46, 0x4C, 0x52));
    palette.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    palette.setColor(QPalette::HighlightedText, QColor(0xFC, 0xFC, 0xFC));
    return palette;
}

// The palette Qt's own style gives a light desktop.
QPalette LightDesktopPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Dark, QColor(0x9F, 0x9F, 0x9F));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// The strongest contrast any pixel of the box has against its background:
// that of the text's full ink.
double InkContrast(const QImage &image, const QRect &box, const QColor &background)
{
    double best = 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
    }
    return best;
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

    // Every text of the grid reads on what it is drawn on, whatever the
    // colours: the day numbers on light and dark strips, the selected
    // day's too, the notes on the field and on the highlight, the header
    // and the week numbers.
    void textsKeepTheirContrast_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<TColor>("color1");
        QTest::addColumn<TColor>("color2");

        QTest::newRow("default colours") << LightDesktopPalette() << SystemColorButtonFace << SystemColorButtonShadow;
        QTest::newRow("user's light and dark") << LightDesktopPalette() << TColor(0x00C0FFFF) << TColor(0x00602010);
        QTest::newRow("user's middle greys") << LightDesktopPalette() << TColor(0x00808080) << TColor(0x00767676);
        QTest::newRow("dark palette") << DarkPalette() << SystemColorButtonFace << SystemColorButtonShadow;
        QTest::newRow("dark palette, user's pastels") << DarkPalette() << TColor(0x00FFE0E0) << TColor(0x00E0FFE0);
    }

    void textsKeepTheirContrast()
    {
        QFETCH(QPalette, palette);
        QFETCH(TColor, color1);
        QFETCH(TColor, color2);
        auto calendar = m_fixture->Create(QDate(2026, 3, 25));
        calendar->setPalette(palette);
        QFont bold = calendar->font();
        bold.setPixelSize(14);
        bold.setBold(true);
        calendar->setFont(bold);
        TCalendarSettings look = calendar->Settings();
        look.Color1 = color1;
        look.Color2 = color2;
        calendar->SetSettings(look);
        for (int day : {18, 25}) // the 25th is the selected day
            calendar->MonthData().SetDayText(QStringLiteral("IIII MMMM"), DateOf(2026, 3, day));
        const QImage image = calendar->grab().toImage();

        const auto check = [&](const QString &what, const QRect &box, const QColor &background) {
            const double contrast = InkContrast(image, box, background);
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(what).arg(contrast)));
        };
        for (int day : {18, 25}) {
            const QRect cell = DayRect(*calendar, day);
            const QRect strip(cell.left() + 1, cell.top() + 1, cell.width() - 2, TkvCalendar::StripHeight);
            check(QStringLiteral("day %1 number").arg(day), strip, stripColor(image, cell));
            const QRect notes(cell.left() + 1, strip.bottom() + 1, cell.width() - 2, cell.height() - 20);
            check(QStringLiteral("day %1 notes").arg(day), notes, pixel(image, cell.right() - 2, cell.bottom() - 2));
        }
        const QColor fixed = palette.color(QPalette::Button);
        check(QStringLiteral("header"), calendar->CellRectOf(3, 0).adjusted(1, 1, -1, -1), fixed);
        check(QStringLiteral("week number"), calendar->CellRectOf(0, 2).adjusted(1, 1, -1, -1), fixed);
    }

    // A long holiday name stays on the strip's one line: nothing is drawn
    // over the note area, and the text does not run past the cell.
    void holidayNameKeepsToTheStrip()
    {
        auto calendar = m_fixture->Create(QDate(2026, 7, 2));
        calendar->setPalette(TestPalette());
        const QString text =
            calendar->CellText(calendar->Layout().CellOfDay(14).Col, calendar->Layout().CellOfDay(14).Row);
        QCOMPARE(text, QStringLiteral("14 - Fête nationale"));
        const QImage image = calendar->grab().toImage();
        const QRect cell = DayRect(*calendar, 14);
        QVERIFY(QFontMetrics(calendar->font()).horizontalAdvance(text) > cell.width());
        QCOMPARE(inkWidth(image, cell.adjusted(0, TkvCalendar::StripHeight + 1, 0, 0), BaseColor), 0);
        const QColor strip = stripColor(image, cell);
        QVERIFY(inkWidth(image, QRect(cell.left(), cell.top() + 1, cell.width(), TkvCalendar::StripHeight), strip) <
                cell.width() - 2);
    }

    // Notes that do not fit end with an ellipsis on the last line shown;
    // notes that fit are shown as they are.
    void fittedNoteLines_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("lines");         // lines of the box
        QTest::addColumn<QStringList>("shown"); // "…" stands for a line that ends with it

        QTest::newRow("fits") << "dentist\nat 9" << 3 << QStringList{"dentist", "at 9"};
        QTest::newRow("too many lines") << "one\ntwo\nthree" << 2 << QStringList{"one", "…"};
        QTest::newRow("wraps past the end") << "aaaa bbbb cccc dddd eeee ffff gggg hhhh" << 1 << QStringList{"…"};
        QTest::newRow("blank lines at the end") << "one\n\n\n" << 1 << QStringList{"one"};
        QTest::newRow("box lower than a line") << "one\ntwo" << 0 << QStringList{"…"};
        QTest::newRow("rest fits the last line") << "one\ntwo\nx" << 2 << QStringList{"one", "two x …"};
        QTest::newRow("blank lines before more") << "one\n\n\ntwo" << 1 << QStringList{"…"};
        QTest::newRow("long paragraph") << QStringLiteral("aaaa bbbb cccc ").repeated(100000) << 2
                                        << QStringList{"aaaa bbbb cccc", "…"};
        QTest::newRow("many lines") << QStringLiteral("one\r\n").repeated(100000) << 2 << QStringList{"one", "…"};
        QTest::newRow("many blank lines at the end")
            << "one\n" + QStringLiteral("\n").repeated(100000) << 2 << QStringList{"one"};
    }

    void fittedNoteLines()
    {
        QFETCH(QString, notes);
        QFETCH(int, lines);
        QFETCH(QStringList, shown);
        const QFont font = QApplication::font();
        const QFontMetrics metrics(font);
        const QSize box(metrics.horizontalAdvance(QStringLiteral("aaaa bbbb cccc")),
                        std::max(lines * metrics.lineSpacing(), 4));
        const QStringList result = FittedNoteLines(notes, font, box);
        QCOMPARE(result.size(), shown.size());
        for (qsizetype i = 0; i < result.size(); ++i) {
            QVERIFY(metrics.horizontalAdvance(result[i]) <= box.width());
            if (shown[i] == u"…")
                QVERIFY2(result[i].endsWith(u'…') && result[i].size() > 1, qPrintable(result[i]));
            else
                QCOMPARE(result[i], shown[i]);
        }
    }

    // The grid keeps what it laid out of its texts between paints: after
    // each change a cell's texts depend on, it paints exactly what a new
    // grid in the same state paints.
    void repaintAfterAChangeLooksLikeANewGrid_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"notes", "size", "font", "holiday names", "first day of week"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void repaintAfterAChangeLooksLikeANewGrid()
    {
        QFETCH(QString, change);
        auto calendar = m_fixture->Create(QDate(2026, 7, 10));
        const TDateTime today = DateOf(2026, 7, 10);
        calendar->MonthData().SetDayText(QStringLiteral("Dentist at nine\r\nthen the garage about the brakes"), today);
        calendar->MonthData().SetDayText(QStringLiteral("Anne's birthday"), DateOf(2026, 7, 14));
        calendar->grab();

        if (change == u"notes")
            m_fixture->Diary().SetDayText(today, QStringLiteral("Dentist at ten\r\nthen the garage"));
        else if (change == u"size")
            calendar->resize(TCalendarFixture::GridSize - QSize(70, 40));
        else if (change == u"font")
            calendar->setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
        else if (change == u"holiday names")
            m_fixture->Diary().SetHolidays({.Shown = false, .BuiltIn = true, .RuleFile = {}});
        else
            calendar->SetStartOfWeek(1);
        const QImage repainted = calendar->grab().toImage();

        auto fresh = m_fixture->Create(QDate(2026, 7, 10), calendar->StartOfWeek());
        fresh->resize(calendar->size());
        fresh->setFont(calendar->font());
        QCOMPARE(repainted, fresh->grab().toImage());
    }

    // The tooltip of a day tells all of it; other cells have none.
    void tooltipTellsTheWholeDay()
    {
        auto calendar = m_fixture->Create(QDate(2026, 7, 2));
        calendar->MarkCaptions[1] = QStringLiteral("Sport");
        const TDateTime day = DateOf(2026, 7, 14);
        calendar->MonthData().SetHoliday(true, day);
        calendar->MonthData().SetField(1, true, day);
        calendar->MonthData().SetDayText(QStringLiteral("fireworks <b>late</b>\r\nbring a coat"), day);
        const TGridCell cell = calendar->Layout().CellOfDay(14);
        const QString expected =
            QLocale().toString(QDate(2026, 7, 14), QLocale::LongFormat) +
            QStringLiteral("\nFête nationale\nHoliday, Sport\nfireworks <b>late</b>\nbring a coat");
        QCOMPARE(calendar->CellDescription(cell.Col, cell.Row), expected);
        QCOMPARE(calendar->CellDescription(0, 1), QString());
        QCOMPARE(calendar->CellDescription(1, 0), QString());

        const QPoint inside = calendar->CellRectOf(cell.Col, cell.Row).center();
        QHelpEvent help(QEvent::ToolTip, inside, calendar->mapToGlobal(inside));
        QApplication::sendEvent(calendar.get(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // Shown as plain text: the notes' angle brackets are escaped.
        QVERIFY(QToolTip::text().contains(QStringLiteral("fireworks &lt;b&gt;late&lt;/b&gt;<br>bring a coat")));
        QToolTip::hideText();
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
