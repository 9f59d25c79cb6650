#include "calendar/grid/kvcalendar.h"

#include "calendar/grid/calendaraccessible.h"
#include "calendar/store/diary.h"
#include "calendar/month/monthcells.h"
#include "calendar/store/monthinifile.h"
#include "frame/windows/command.h"
#include "tools/clock.h"
#include "tools/errors.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QToolTip>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

TMonthLayout LayoutOf(TDateTime date, int startOfWeek)
{
    const QDate day = ToQDate(date);
    return TMonthLayout(day.year(), day.month(), startOfWeek);
}

// Which mark a press at a height inside a day cell starts to drag: the top
// two pixel rows of each bar.
int MarkModeAt(int y)
{
    const auto onBar = [y](int barTop) {
        return y == barTop || y == barTop + 1;
    };
    if (onBar(TkvCalendar::HolidayBarTop))
        return 1;
    if (onBar(TkvCalendar::Field1BarTop))
        return 2;
    if (onBar(TkvCalendar::Field2BarTop))
        return 3;
    return 0;
}

} // namespace

bool TMarkDrag::Previews(TDateTime date) const
{
    if (Mode <= 0)
        return false;
    const int day = DayNumber(date);
    const int start = DayNumber(Start);
    const int end = DayNumber(End);
    return (end > start && day > start && day <= end) || (end < start && day >= end && day < start);
}

TkvCalendar::TkvCalendar(TDiary &diary, QWidget *parent)
    : TkvBaseGrid(parent)
    , m_diary(diary)
    , m_currentDate(Clock::TodayDate())
    , m_layout(LayoutOf(m_currentDate, m_settings.StartOfWeek))
{
    InstallCalendarAccessibility();
    SetColCount(8);
    SetRowCount(7);
    SetFixedCols(1);
    SetFixedRows(1);
    SetDefaultColWidth(64);
    SetDefaultRowHeight(54);
    SetColWidth(0, WeekColumnWidth);
    SetRowHeight(0, HeaderRowHeight);
    // Without its folder, or when the month cannot be read, the grid stays
    // without an open month, so that the program can start and the user can
    // choose another folder: the host's ReloadData at start-up meets the
    // same error and shows it.
    if (m_diary.FolderReady()) {
        try {
            RebuildLayout();
            return;
        } catch (const EDiarixError &) {
        }
    }
    const TGridCell cell = m_layout.CellOfDay(Day());
    MoveCurrent(cell.Col, cell.Row);
}

TkvCalendar::~TkvCalendar() = default;

TMonthIniFile &TkvCalendar::MonthData() const
{
    return m_diary.Store();
}

bool TkvCalendar::HoldsShownMonth() const
{
    return HoldsMonthOf(m_layout.FirstOfMonth());
}

bool TkvCalendar::HoldsMonthOf(TDateTime date) const
{
    const QDate day = ToQDate(date);
    const TMonthIniFile &store = m_diary.StoreAsIs();
    return store.CurYear == day.year() && store.CurMonth == day.month();
}

int TkvCalendar::Year() const
{
    return ToQDate(m_currentDate).year();
}

int TkvCalendar::Month() const
{
    return ToQDate(m_currentDate).month();
}

int TkvCalendar::Day() const
{
    return ToQDate(m_currentDate).day();
}

void TkvCalendar::SetYear(int year)
{
    if (year < 1 || year == Year())
        return;
    // A day that the target month lacks (29 February) becomes its last day.
    const int day = std::min(Day(), DaysOfMonth(year, Month()));
    const TDateTime date = EncodeDate(year, Month(), day);
    m_useCurrentDate = false;
    ChangeDate(date);
}

void TkvCalendar::SetMonth(int month)
{
    if (month < 1 || month > 12 || month == Month())
        return;
    const int day = std::min(Day(), DaysOfMonth(Year(), month));
    const TDateTime date = EncodeDate(Year(), month, day);
    m_useCurrentDate = false;
    ChangeDate(date);
}

void TkvCalendar::SetDay(int day)
{
    if (day < 1 || day > DaysOfCurrentMonth() || day == Day())
        return;
    const TDateTime date = EncodeDate(Year(), Month(), day);
    m_useCurrentDate = false;
    ChangeDate(date);
}

void TkvCalendar::SetCurrentDate(TDateTime date)
{
    ChangeDate(date);
}

void TkvCalendar::MonthBack()
{
    ChangeDate(IncDate(m_currentDate, 0, -1, 0));
}

void TkvCalendar::MonthForward()
{
    ChangeDate(IncDate(m_currentDate, 0, 1, 0));
}

void TkvCalendar::YearBack()
{
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() - 1);
}

void TkvCalendar::YearForward()
{
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() + 1);
}

void TkvCalendar::SetStartOfWeek(int startOfWeek)
{
    startOfWeek = ((startOfWeek % 7) + 7) % 7;
    if (startOfWeek == m_settings.StartOfWeek)
        return;
    m_settings.StartOfWeek = startOfWeek;
    RebuildLayout();
}

void TkvCalendar::SetSettings(const TCalendarSettings &settings)
{
    const int shownStartOfWeek = m_settings.StartOfWeek;
    m_settings = settings;
    m_settings.StartOfWeek = shownStartOfWeek;
    update();
    SetStartOfWeek(settings.StartOfWeek);
}

void TkvCalendar::SetUseCurrentDate(bool use)
{
    if (use == m_useCurrentDate)
        return;
    m_useCurrentDate = use;
    if (use)
        RebuildAt(Clock::TodayDate());
}

void TkvCalendar::ReloadData()
{
    // A pending drag belongs to the month the old store holds; the fresh
    // store has no month open before the rebuild.
    if (m_markDrag.Mode > 0)
        ApplyMarkDrag(std::exchange(m_markDrag.Mode, 0));
    m_diary.Reload();
    RebuildLayout();
}

void TkvCalendar::ChangeDate(TDateTime date)
{
    try {
        RebuildAt(date);
    } catch (...) {
        // The store opened the new month but reported a problem with it: the
        // date did change, and the host must show the day it now edits.
        if (SameDay(m_currentDate, date) && HoldsMonthOf(date))
            DoChange();
        throw;
    }
    DoChange();
}

void TkvCalendar::RebuildAt(TDateTime date)
{
    const TDateTime previous = std::exchange(m_currentDate, date);
    try {
        RebuildLayout();
    } catch (...) {
        // When the store could not leave its month, the day goes back to one
        // of that month, so that what the host then edits lands where the
        // store keeps it.
        if (!HoldsMonthOf(date))
            m_currentDate = previous;
        throw;
    }
}

void TkvCalendar::RebuildLayout()
{
    m_updating = true;
    const auto done = qScopeGuard([this] { m_updating = false; });
    if (m_markDrag.Mode > 0)
        ApplyMarkDrag(std::exchange(m_markDrag.Mode, 0));
    TMonthIniFile &store = MonthData();
    store.AnnualMode = m_settings.Annual;
    std::exception_ptr problem;
    try {
        store.OpenMonth(m_currentDate);
    } catch (...) {
        if (!HoldsMonthOf(m_currentDate))
            throw;
        // The month opened despite the problem; the grid shows it before the
        // problem is reported, so that cells and dates agree with the store.
        problem = std::current_exception();
    }
    m_layout = LayoutOf(m_currentDate, m_settings.StartOfWeek);
    const TGridCell cell = m_layout.CellOfDay(Day());
    MoveCurrent(cell.Col, cell.Row);
    update();
    if (problem)
        std::rethrow_exception(problem);
}

int TkvCalendar::DaysOfMonth(int year, int month) const
{
    return ::DaysInMonth(month, year);
}

int TkvCalendar::DaysOfCurrentMonth() const
{
    return DaysOfMonth(Year(), Month());
}

bool TkvCalendar::IsLeap(int year) const
{
    return IsLeapYear(year);
}

bool TkvCalendar::CellDate(int col, int row, TDateTime &date) const
{
    if (!IsDayCell(col, row))
        return false;
    date = m_layout.DateAt(col, row);
    return true;
}

QString TkvCalendar::CellText(int col, int row) const
{
    return TMonthCells(m_layout, m_diary.StoreAsIs(), m_diary.Holidays().Shown).CellText(col, row);
}

QString TkvCalendar::CellDescription(int col, int row) const
{
    TDateTime date = 0;
    if (!CellDate(col, row, date))
        return {};
    QStringList marks;
    const bool set[3] = {CellHoliday(col, row), CellField(col, row, 1), CellField(col, row, 2)};
    for (int i = 0; i < 3; ++i) {
        if (set[i])
            marks.append(MarkCaptions[i]);
    }
    return DayDescription(ToQDate(date),
                          TMonthCells(m_layout, m_diary.StoreAsIs(), m_diary.Holidays().Shown).CellHolidayName(col, row), marks,
                          CellNotes(col, row));
}

QString TkvCalendar::CellNotes(int col, int row) const
{
    return TMonthCells(m_layout, MonthData(), m_diary.Holidays().Shown).CellNotes(col, row);
}

QString TkvCalendar::CellNotesStart(int col, int row, qsizetype length) const
{
    TDateTime date = 0;
    if (!HoldsShownMonth() || !CellDate(col, row, date))
        return {};
    return m_diary.DayTextStart(date, length);
}

bool TkvCalendar::CellHoliday(int col, int row) const
{
    TDateTime date = 0;
    return HoldsShownMonth() && CellDate(col, row, date) && m_diary.StoreAsIs().GetHoliday(date);
}

bool TkvCalendar::CellField(int col, int row, int n) const
{
    TDateTime date = 0;
    return HoldsShownMonth() && CellDate(col, row, date) && m_diary.StoreAsIs().GetField(n, date);
}

QString TkvCalendar::DayNotes(TDateTime date) const
{
    return MonthData().GetDayText(date);
}

int TkvCalendar::RowWeekNumber(int col, int row) const
{
    return col <= 0 || row <= 0 ? -1 : m_layout.RowWeekNumber(row);
}

bool TkvCalendar::GetMark(int mode, TDateTime date) const
{
    return mode == 1 ? MonthData().GetHoliday(date) : MonthData().GetField(mode - 1, date);
}

void TkvCalendar::SetMark(int mode, bool value, TDateTime date)
{
    if (mode == 1)
        m_diary.SetDayHoliday(date, value);
    else
        m_diary.SetDayField(date, mode - 1, value);
}

void TkvCalendar::ApplyMarkDrag(int mode)
{
    // The current cell is read in the layout the drag was made in, which is
    // the month the store holds, so the run never reaches another month.
    TDateTime target = 0;
    if (!CellDate(Col(), Row(), target))
        return;
    const int start = DayNumber(m_markDrag.Start);
    const int end = DayNumber(target);
    const int step = end > start ? 1 : -1;
    for (int day = start; day != end;) {
        day += step;
        SetMark(mode, m_markDrag.Value, day);
    }
    update();
}

bool TkvCalendar::SelectCell(int col, int row)
{
    if (m_markDrag.Mode > 0) {
        TDateTime date = 0;
        if (CellDate(col, row, date)) {
            m_markDrag.End = date;
            update();
        }
    }
    return m_updating || !ReadOnly;
}

void TkvCalendar::Click()
{
    // Called from the mouse and key handlers: the move is a command.
    RunCommand([this] {
        TkvBaseGrid::Click();
        if (IsDayCell(Col(), Row()))
            SetDay(m_layout.DayAt(Col(), Row()));
        else
            SetCurrentDate(m_layout.DateAt(Col(), Row()));
    });
}

void TkvCalendar::mousePressEvent(QMouseEvent *event)
{
    int col = 0;
    int row = 0;
    TDateTime date = 0;
    const QPoint pos = event->position().toPoint();
    // A drag runs to the current cell, which a read-only grid does not let
    // the user move: there it would copy a mark onto days never dragged over.
    if (event->button() == Qt::LeftButton && !ReadOnly && MouseToCell(pos, col, row) && CellDate(col, row, date)) {
        const int mode = MarkModeAt(pos.y() - CellRect(col, row).top());
        if (mode > 0)
            m_markDrag = {date, date, mode, GetMark(mode, date)};
    }
    TkvBaseGrid::mousePressEvent(event);
}

bool TkvCalendar::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return TkvBaseGrid::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    int col = 0;
    int row = 0;
    const QString description = MouseToCell(help->pos(), col, row) ? CellDescription(col, row) : QString();
    if (description.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The notes are the user's plain text: escaped, so that nothing in them
    // is taken for markup.
    const QString shown = QStringLiteral("<p style='white-space:pre-wrap'>") +
                          description.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
    QToolTip::showText(help->globalPos(), shown, this, CellRect(col, row));
    return true;
}

void TkvCalendar::resizeEvent(QResizeEvent *event)
{
    TkvBaseGrid::resizeEvent(event);
    const int lines = 6 * GridLineWidth();
    SetDefaultColWidth((width() - lines - WeekColumnWidth) / TMonthLayout::DayColumns);
    SetDefaultRowHeight((height() - lines - HeaderRowHeight) / TMonthLayout::WeekRows);
    SetRowHeight(0, HeaderRowHeight);
    SetColWidth(0, WeekColumnWidth);
}

void TkvCalendar::DoChange()
{
    emit OnChange(this);
    AnnounceCurrentCell();
}
