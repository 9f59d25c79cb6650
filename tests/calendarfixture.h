#pragma once

#include "calendar/store/diary.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/monthinifile.h"
#include "frame/settings/contexte.h"
#include "testsupport.h"
#include "tools/clock.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// A calendar over a fresh temporary storage folder on a fixed today, laid
// out at the main window's sizes (column 0 24 pixels, day columns 64, header
// row 21, week rows 54) without grid lines. The test program keeps one
// TestHome for its whole run, created before the first fixture.
class TCalendarFixture
{
public:
    static constexpr QSize GridSize{24 + 7 * 64, 21 + 6 * 54};

    TCalendarFixture()
    {
        m_contexte.SetDocumentPath(Folder());
        m_diary.Open(Folder());
    }

    ~TCalendarFixture() { Clock::SetFixedToday(QDate()); }

    TDiary &Diary() { return m_diary; }
    QString Folder() const { return m_storage.filePath(QStringLiteral("diary")); }
    QString MonthFile(int year, int month) const
    {
        return Folder() + QStringLiteral("/%1-%2.data").arg(year, 4, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
    }

    std::unique_ptr<TkvCalendar> Create(QDate today, int startOfWeek = 0)
    {
        Clock::SetFixedToday(today);
        auto calendar = std::make_unique<TkvCalendar>(m_diary);
        calendar->SetGridLineWidth(0);
        calendar->SetStartOfWeek(startOfWeek);
        calendar->resize(GridSize);
        calendar->show();
        return calendar;
    }

private:
    QTemporaryDir m_storage;
    TkvContexte m_contexte;
    TDiary m_diary;
};

inline TDateTime DateOf(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// A point inside the day's cell, a given number of pixels below its top.
inline QPoint DayPoint(const TkvCalendar &calendar, int day, int below = 30)
{
    const TGridCell cell = calendar.Layout().CellOfDay(day);
    const QRect rect = calendar.CellRectOf(cell.Col, cell.Row);
    return {rect.left() + 20, rect.top() + below};
}

inline QRect DayRect(const TkvCalendar &calendar, int day)
{
    const TGridCell cell = calendar.Layout().CellOfDay(day);
    return calendar.CellRectOf(cell.Col, cell.Row);
}
