#include "app/diarysync.h"

#include "calendar/store/diary.h"
#include "frame/windows/command.h"
#include "frame/windows/messages.h"
#include "tools/datafile.h"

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

TDiarySync::TDiarySync(TDiary &diary, QWidget &window, TView view)
    : QObject(&window)
    , m_diary(diary)
    , m_window(window)
    , m_view(std::move(view))
    , m_pause(new QTimer(this))
{
    m_pause->setSingleShot(true);
    m_pause->setInterval(IdleSaveDelayMs);
    connect(m_pause, &QTimer::timeout, this, AsCommand([this] { SaveAfterPause(); }));
    // Shown once the write that met the conflict is done.
    connect(&DataFileConflicts(), &TFileConflicts::Raised, this, AsCommand([this] { ShowConflicts(); }),
            Qt::QueuedConnection);
    connect(&m_diary, &TDiary::ChangedOnDisk, this, AsCommand([this] { TakeDiskChanges(); }));
    // Showing a merge hands the typing to the store, which may refuse it.
    connect(&m_diary, &TDiary::Merged, this, [this](int parts) { RunCommand([&] { m_view.ShowMerged(parts); }); });
}

void TDiarySync::NoteEdit()
{
    if (!m_unsavedSince.isValid())
        m_unsavedSince.start();
    const qint64 left = LongestUnsavedMs - m_unsavedSince.elapsed();
    m_pause->start(int(std::clamp<qint64>(left, 0, IdleSaveDelayMs)));
}

void TDiarySync::ForgetPause()
{
    m_pause->stop();
    m_unsavedSince.invalidate();
}

void TDiarySync::SaveAfterPause()
{
    m_unsavedSince.invalidate();
    // What fails keeps its changes, so that the next pause tries again.
    ShowUnlessRepeated(m_diary.SaveChanges(), m_saveProblem);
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
    // A file that stays unreadable is told once, not at every change.
    ShowUnlessRepeated(m_diary.TakeDiskChanges(), m_diskChangeProblem);
}

void TDiarySync::ShowConflicts()
{
    QStringList messages;
    for (const TFileConflict &conflict : DataFileConflicts().Take())
        messages.append(conflict.Message());
    if (messages.isEmpty())
        return;
    const QString text = messages.join(QStringLiteral("\n\n"));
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
