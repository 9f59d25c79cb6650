#include "app/mainwindow.h"

#include "app/diarysync.h"
#include "app/memotext.h"
#include "app/phonepage.h"
#include "calendar/store/diary.h"

#include <QPlainTextEdit>

void TfrmMainDiarix::ShowMerged(int parts)
{
    if (parts & TDiary::Months)
        ShowMergedDay();
    if (parts & TDiary::ToDo)
        ReplaceMemoText(moToDo, MemoText(m_diary->ToDoText()));
    if (parts & TDiary::PhoneList)
        ShowPhoneList();
}

void TfrmMainDiarix::CreateDiarySync(QWidget *noticeParent)
{
    m_diarySync = new TDiarySync(*m_diary, *this, noticeParent,
                                 {.Editing = [this] { return tsTel->Editing(); },
                                  .ShowMerged = [this](int parts) { ShowMerged(parts); },
                                  .Terminating = [this] { return m_terminating; }});
}

void TfrmMainDiarix::NoteEdit()
{
    m_diarySync->NoteEdit();
}
