#include "app/mainwindow.h"

#include "app/filenotice.h"
#include "calendar/store/diary.h"
#include "frame/windows/messages.h"

#include <QTimer>

#include <algorithm>

namespace {

// The pause in typing after which what was typed is written: short enough
// that a crash loses little, long enough that no keystroke writes a file.
constexpr int IdleSaveDelayMs = 2000;
// Typing without such a pause is written this long after its first change.
constexpr qint64 LongestUnsavedMs = 10000;

} // namespace

void TfrmMainDiarix::CreateIdleSave()
{
    m_idleSave = new QTimer(this);
    m_idleSave->setSingleShot(true);
    m_idleSave->setInterval(IdleSaveDelayMs);
}

void TfrmMainDiarix::NoteEdit()
{
    if (!m_unsavedSince.isValid())
        m_unsavedSince.start();
    const qint64 left = LongestUnsavedMs - m_unsavedSince.elapsed();
    m_idleSave->start(int(std::clamp<qint64>(left, 0, IdleSaveDelayMs)));
}

void TfrmMainDiarix::SaveAfterPause()
{
    m_unsavedSince.invalidate();
    // What fails keeps its changes, so that the next pause tries again.
    ShowWritten(m_diary->SaveChanges(), m_idleSaveProblem);
    if (m_diskChangedWhileTyping)
        TakeDiskChanges();
}

void TfrmMainDiarix::ShowConflicts()
{
    const QString text = m_fileNotice->TakeText();
    if (text.isEmpty())
        return;
    if (m_terminating)
        Messages::Report(text);
    else
        Messages::Show(Messages::TKind::Information, text, this, windowTitle());
}
