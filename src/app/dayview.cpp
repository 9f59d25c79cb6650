#include "app/mainwindow.h"

#include "app/diarysync.h"
#include "app/gridnotesbox.h"
#include "app/memotext.h"
#include "app/notesmirror.h"
#include "app/typednotes.h"
#include "calendar/store/diary.h"
#include "calendar/grid/kvcalendar.h"
#include "controls/kvlabel.h"
#include "tools/clock.h"
#include "tools/dates.h"

#include <QCheckBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScopeGuard>

void TfrmMainDiarix::CalendarChange()
{
    // The store's change of month writes and takes in its files.
    m_diarySync->TellConflicts();
    ShowDay();
}

void TfrmMainDiarix::ShowDay()
{
    ShowingDay = true;
    const auto done = qScopeGuard([this] { ShowingDay = false; });
    const QDate day = ToQDate(m_calendar->CurrentDate());
    const QLocale locale = QLocale::system();
    _lbDate->SetCaption(locale.toString(day, QLocale::LongFormat));
    // The desktop shows it as "<date> — Diarix": Qt adds the display name.
    setWindowTitle(FormatShortDate(day, locale));
    const int col = m_calendar->Col();
    const int row = m_calendar->Row();
    const QString notes = MemoText(m_calendar->CellNotes(col, row));
    _meDayDataGrid->Close();
    // The in-grid box follows the memo (TNotesMirror).
    _meDayData->setPlainText(notes);
    ShowDayMarks(col, row);
    // The month shown may have changed, or the folder.
    m_diary->WatchShownFiles();
}

void TfrmMainDiarix::ShowMergedDay()
{
    m_calendar->update();
    ShowingDay = true;
    const auto done = qScopeGuard([this] { ShowingDay = false; });
    const int col = m_calendar->Col();
    const int row = m_calendar->Row();
    const QString notes = MemoText(m_calendar->CellNotes(col, row));
    m_notesMirror->ReplaceText(notes);
    ShowDayMarks(col, row);
}

void TfrmMainDiarix::ShowDayMarks(int col, int row)
{
    cbHoliday->setChecked(m_calendar->CellHoliday(col, row));
    _cbField1->setChecked(m_calendar->CellField(col, row, 1));
    _cbField2->setChecked(m_calendar->CellField(col, row, 2));
}

void TfrmMainDiarix::MoveDays(int days)
{
    m_calendar->SetCurrentDate(m_calendar->CurrentDate() + days);
}

void TfrmMainDiarix::ShowDate(const QDate &day)
{
    m_calendar->SetCurrentDate(FromQDate(day));
}

void TfrmMainDiarix::_lbDateDblClick()
{
    m_calendar->SetCurrentDate(Clock::TodayDate());
}

void TfrmMainDiarix::_meDayDataChange()
{
    StoreDayNotes(*m_typedInMemo);
}

void TfrmMainDiarix::_meDayDataGridChange()
{
    StoreDayNotes(*m_typedInGridBox);
}

void TfrmMainDiarix::StoreDayNotes(const TTypedNotes &typed)
{
    if (ShowingDay)
        return;
    // The store takes the text when it is read or saved, not at each key.
    m_diary->NoteDayTextTyped(m_calendar->CurrentDate(), typed);
    m_calendar->UpdateCurrentCellNotes();
    NoteEdit();
}

void TfrmMainDiarix::cbHolidayClick()
{
    if (ShowingDay)
        return;
    m_diary->SetDayHoliday(m_calendar->CurrentDate(), cbHoliday->isChecked());
    m_calendar->update();
    NoteEdit();
}

void TfrmMainDiarix::_cbField1Click()
{
    StoreFieldMark(1);
}

void TfrmMainDiarix::_cbField2Click()
{
    StoreFieldMark(2);
}

void TfrmMainDiarix::StoreFieldMark(int field)
{
    if (ShowingDay)
        return;
    const bool marked = (field == 1 ? _cbField1 : _cbField2)->isChecked();
    m_diary->SetDayField(m_calendar->CurrentDate(), field, marked);
    m_calendar->update();
    NoteEdit();
}

void TfrmMainDiarix::CalendarDblClick()
{
    _meDayDataGrid->OpenOver(m_calendar->CellRectOf(m_calendar->Col(), m_calendar->Row()),
                             QSize(m_calendar->DefaultColWidth(), m_calendar->DefaultRowHeight()));
}
