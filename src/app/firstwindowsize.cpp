#include "app/firstwindowsize.h"

#include "calendar/grid/kvcalendar.h"
#include "calendar/holidays/builtinholidays.h"
#include "calendar/holidays/holidaylist.h"
#include "tools/clock.h"

#include <algorithm>

namespace {

// What the window manager adds around the window: the title bar and the
// borders, not known before the window shows.
constexpr QSize FrameAllowance(16, 48);
// The splitter's handle between the grid and the right panel.
constexpr int HandleWidth = 4;

int WidestBuiltInHolidayCell(const QFontMetrics &font)
{
    THolidayList holidays;
    AddBuiltInHolidays(Clock::Today().year(), holidays);
    int widest = 0;
    for (const THolidayEntry &holiday : holidays.Entries()) {
        // The widest day number: the name is shown after it.
        widest = std::max(widest, font.horizontalAdvance(QStringLiteral("28 - ") + holiday.Name));
    }
    return widest;
}

} // namespace

QSize FirstWindowSize(const QFontMetrics &gridFont, int rightPanelWidth, QSize designSize, const QRect &freeArea)
{
    // The cell's raised edge on each side, and a pixel of air.
    const int column = WidestBuiltInHolidayCell(gridFont) + 4;
    const int width = TkvCalendar::WeekColumnWidth + 7 * column + HandleWidth + rightPanelWidth;
    // As high, for its width, as the design.
    const int height = width * designSize.height() / designSize.width();
    const QSize wanted = designSize.expandedTo(QSize(width, height));
    return wanted.boundedTo(freeArea.size() - FrameAllowance);
}
