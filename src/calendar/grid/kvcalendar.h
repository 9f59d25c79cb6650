#pragma once

#include "calendar/month/calendarsettings.h"
#include "calendar/grid/celltextcache.h"
#include "calendar/month/monthlayout.h"
#include "controls/basegrid.h"
#include "tools/dates.h"

class TDiary;
class TMonthIniFile;
class TTypedDayText;

// The state of a mark drag: the user pressed on one of a day's three mark
// bars and extends that mark over the days up to the one under the pointer.
struct TMarkDrag
{
    TDateTime Start = 0;
    TDateTime End = 0;
    int Mode = 0; // 0 none, 1 holiday mark, 2 Field 1, 3 Field 2
    bool Value = false;

    // Whether a day shows the dragged value instead of its own mark: every
    // day after the start up to the end, or from the end up to the start.
    bool Previews(TDateTime date) const;
};

// The month calendar: a header row of weekday names, a column of ISO week
// numbers and six week rows of day cells. It shows and edits the month
// store of a diary, keeps the current date, follows the current cell with it and lets the user copy
// a day's mark over a run of days by dragging its bar.
class TkvCalendar : public TkvBaseGrid
{
    Q_OBJECT

public:
    // Pixel rows of the mark bars below the top of a day cell.
    static constexpr int HolidayBarTop = 1;
    static constexpr int Field1BarTop = 12;
    static constexpr int Field2BarTop = 15;
    static constexpr int MarkBarHeight = 3;
    static constexpr int StripHeight = 17;
    static constexpr int HeaderRowHeight = 21;
    static constexpr int WeekColumnWidth = 24;

    // Opens today's month in the diary's store. A folder that could not be
    // made or read does not stop the grid from being built: it then shows no
    // month data until ReloadData succeeds, and ReloadData raises the error.
    explicit TkvCalendar(TDiary &diary, QWidget *parent = nullptr);
    ~TkvCalendar() override;

    TDateTime CurrentDate() const { return m_currentDate; }
    void SetCurrentDate(TDateTime date);
    int Year() const;
    void SetYear(int year);
    int Month() const;
    void SetMonth(int month);
    int Day() const;
    void SetDay(int day);

    void MonthBack();
    void MonthForward();
    void YearBack();
    void YearForward();

    int StartOfWeek() const { return m_settings.StartOfWeek; }
    void SetStartOfWeek(int startOfWeek);
    // The look and holiday settings. Setting them repaints, and rebuilds
    // when the first day of the week changed; the holiday settings and
    // Annual reach the store at the next rebuild (ReloadData).
    const TCalendarSettings &Settings() const { return m_settings; }
    void SetSettings(const TCalendarSettings &settings);
    bool UseCurrentDate() const { return m_useCurrentDate; }
    void SetUseCurrentDate(bool use);

    // Has the diary write the pending changes of its store and replace it
    // by a fresh one that reads the storage folder and the holiday settings
    // anew. When the writing fails the old store stays.
    void ReloadData();
    virtual void RebuildLayout();
    bool Updating() const { return m_updating; }

    virtual int DaysOfMonth(int year, int month) const;
    virtual int DaysOfCurrentMonth() const;
    virtual bool IsLeap(int year) const;

    int MonthOffset() const { return m_layout.MonthOffset(); }
    const TMonthLayout &Layout() const { return m_layout; }

    bool CellDate(int col, int row, TDateTime &date) const;
    bool IsDayCell(int col, int row) const { return m_layout.IsDayCell(col, row); }
    QString CellText(int col, int row) const;
    QString CellNotes(int col, int row) const;
    // At least the first length characters of a day cell's notes, or all of
    // them: what the cell shows, the typing included while it goes on.
    QString CellNotesStart(int col, int row, qsizetype length) const;
    bool CellHoliday(int col, int row) const;
    bool CellField(int col, int row, int n) const;
    QString DayNotes(TDateTime date) const;
    int RowWeekNumber(int col, int row) const;
    QRect CellRectOf(int col, int row) const { return CellRect(col, row); }

    // Repaints the current cell when the part of its notes that it shows
    // changed since it was painted: typing further down costs no painting.
    void UpdateCurrentCellNotes();

    TMonthIniFile &MonthData() const;
    TDiary &Diary() const { return m_diary; }
    const TMarkDrag &MarkDrag() const { return m_markDrag; }

    bool ReadOnly = false;
    // The captions of the holiday mark and the two fields, as the host
    // shows them; a day's tooltip names its marks with them.
    QString MarkCaptions[3] = {QStringLiteral("Holiday"), QStringLiteral("Field 1"), QStringLiteral("Field 2")};

    // The whole day of a day cell (date, holiday, marks, notes) in plain
    // text; empty for other cells.
    QString CellDescription(int col, int row) const;

signals:
    void OnChange(TkvCalendar *sender);

protected:
    bool SelectCell(int col, int row) override;
    void Click() override;
    void DrawCell(QPainter &painter, int col, int row, const QRect &rect, TGridDrawState state) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void DoChange();

private:
    // Stores the date, rebuilds and fires OnChange.
    void ChangeDate(TDateTime date);
    // Stores the date and rebuilds, without OnChange.
    void RebuildAt(TDateTime date);
    void ApplyMarkDrag(int mode);
    void SetMark(int mode, bool value, TDateTime date);
    bool GetMark(int mode, TDateTime date) const;
    // Whether the store has the shown month open. The painter asks only
    // then, so that a store that failed to open never raises while painting.
    bool HoldsShownMonth() const;
    bool HoldsMonthOf(TDateTime date) const;
    // How much of a day's notes a cell of that rectangle may show
    // (CellNotesStart).
    qsizetype NotesLengthShown(const QRect &cell) const;

    TDiary &m_diary;
    TDateTime m_currentDate;
    TCalendarSettings m_settings;
    bool m_useCurrentDate = true;
    bool m_updating = false;
    TMonthLayout m_layout;
    TMarkDrag m_markDrag;
    // What the current cell last painted of its notes.
    QString m_currentNotesShown;
    TCellTextCache m_cellTexts;
};
