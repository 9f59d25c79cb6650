#include "app/mainwindow.h"

#include "app/filenotice.h"
#include "app/memotext.h"
#include "app/phonepage.h"
#include "calendar/store/diary.h"
#include "frame/windows/messages.h"

#include <QPlainTextEdit>

void TfrmMainDiarix::TakeDiskChanges()
{
    // Typing in progress is merged at the pause, never replaced under the
    // user's fingers; a phone entry being edited reaches the list, and
    // starts that pause, when its editor closes.
    if (m_idleSave->isActive() || tsTel->Editing()) {
        m_diskChangedWhileTyping = true;
        return;
    }
    m_diskChangedWhileTyping = false;
    // A file that stays unreadable is told once, not at every change.
    ShowWritten(m_diary->TakeDiskChanges(), m_diskChangeProblem);
}

void TfrmMainDiarix::ShowWritten(const TDiaryWrite &written, QString &lastProblem)
{
    ShowMerged(written.Merged);
    m_fileNotice->Add(written.Conflicts);
    ShowUnlessRepeated(written.Problems, lastProblem);
}

void TfrmMainDiarix::ShowMerged(int parts)
{
    if (parts & TDiary::Months)
        ShowMergedDay();
    if (parts & TDiary::ToDo)
        ReplaceMemoText(moToDo, MemoText(m_diary->ToDoText()));
    if (parts & TDiary::PhoneList)
        ShowPhoneList();
}

void TfrmMainDiarix::ShowUnlessRepeated(const QStringList &problems, QString &lastShown)
{
    const QString problem = problems.join(QStringLiteral("\n\n"));
    if (problem.isEmpty() || problem == lastShown) {
        lastShown = problem;
        return;
    }
    lastShown = problem;
    Messages::ShowError(problem);
}
