#include "app/diarysync.h"

#include "app/filenotice.h"
#include "calendar/store/diary.h"
#include "frame/windows/command.h"
#include "frame/windows/messages.h"
#include "tools/errors.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The pause in typing after which what was typed is written: short enough
// that a crash loses little, long enough that no keystroke writes a file.
constexpr int IdleSaveDelayMs = 2000;
// Typing without such a pause is written this long after its first change.
constexpr qint64 LongestUnsavedMs = 10000;

} // namespace

TDiarySync::TDiarySync(TDiary &diary, QWidget &window, QWidget *noticeParent, TView view)
    : QObject(&window)
    , m_diary(diary)
    , m_window(window)
    , m_view(std::move(view))
    , m_notice(new TFileNotice(noticeParent))
    , m_pause(new QTimer(this))
{
    m_pause->setSingleShot(true);
    m_pause->setInterval(IdleSaveDelayMs);
    connect(m_pause, &QTimer::timeout, this, AsCommand([this] { SaveAfterPause(); }));
    connect(&m_diary, &TDiary::ChangedOnDisk, this, AsCommand([this] { TakeDiskChanges(); }));
}

void TDiarySync::NoteEdit()
{
    if (!m_unsavedSince.isValid())
        m_unsavedSince.start();
    const qint64 left = LongestUnsavedMs - m_unsavedSince.elapsed();
    m_pause->start(int(std::clamp<qint64>(left, 0, IdleSaveDelayMs)));
}

QStringList TDiarySync::Save(int parts)
{
    if (parts == TDiary::Everything) {
        m_pause->stop();
        m_unsavedSince.invalidate();
    }
    TDiaryWrite written = m_diary.SaveChanges(parts);
    Show(written);
    return written.Problems;
}

void TDiarySync::TellConflicts()
{
    m_notice->Add(m_diary.TakeConflicts());
}

void TDiarySync::SaveAfterPause()
{
    m_unsavedSince.invalidate();
    // What fails keeps its changes, so that the next pause tries again.
    TDiaryWrite written = m_diary.SaveChanges();
    Show(written);
    ShowUnlessRepeated(written.Problems, m_saveProblem);
    if (m_diskChangedWhileTyping)
        TakeDiskChanges();
}

void TDiarySync::TakeDiskChanges()
{
    // Typing in progress is merged at the pause, never replaced under the
    // user's fingers; a phone entry being edited reaches the list, and
    // starts that pause, when its editor closes.
    if (m_pause->isActive() || m_view.Editing()) {
        m_diskChangedWhileTyping = true;
        return;
    }
    m_diskChangedWhileTyping = false;
    TDiaryWrite written = m_diary.TakeDiskChanges();
    Show(written);
    // A file that stays unreadable is told once, not at every change.
    ShowUnlessRepeated(written.Problems, m_diskChangeProblem);
}

void TDiarySync::Show(TDiaryWrite &written)
{
    m_notice->Add(written.Conflicts);
    // Also at the close, where no error may leave the handler: a problem
    // showing the merge joins the write's.
    if (written.Merged)
        Attempt(written.Problems, [&] { m_view.ShowMerged(written.Merged); });
}

void TDiarySync::ShowConflicts()
{
    const QString text = m_notice->TakeText();
    if (text.isEmpty())
        return;
    if (m_view.Terminating())
        Messages::Report(text);
    else
        Messages::Show(Messages::TKind::Information, text, &m_window, m_window.windowTitle());
}

void TDiarySync::ShowUnlessRepeated(const QStringList &problems, QString &lastShown)
{
    const QString problem = problems.join(QStringLiteral("\n\n"));
    if (problem.isEmpty() || problem == lastShown) {
        lastShown = problem;
        return;
    }
    lastShown = problem;
    Messages::ShowError(problem);
}
