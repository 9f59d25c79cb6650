#include "app/mainwindow.h"

#include "calendar/monthinifile.h"
#include "platform/systemlog.h"
#include "tools/datafile.h"
#include "tools/errors.h"

#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace {

// The pause in typing after which what was typed is written: short enough
// that a crash loses little, long enough that no keystroke writes a file.
constexpr int IdleSaveDelayMs = 2000;

} // namespace

void TfrmMainDiarix::CreateIdleSave()
{
    m_idleSave = new QTimer(this);
    m_idleSave->setSingleShot(true);
    m_idleSave->setInterval(IdleSaveDelayMs);
}

void TfrmMainDiarix::NoteEdit(TPendingSave what)
{
    m_pendingSaves |= what;
    m_idleSave->start();
}

void TfrmMainDiarix::SaveAfterPause()
{
    const int pending = std::exchange(m_pendingSaves, 0);
    QStringList problems;
    const auto attempt = [&](int what, const auto &write) {
        if (!(pending & what))
            return;
        try {
            write();
        } catch (const EDiarixError &error) {
            // Kept pending, so that the next pause tries again.
            m_pendingSaves |= what;
            problems.append(error.message());
        }
    };
    attempt(SaveMonth, [this] { Store()->Flush(); });
    attempt(SaveToDo, [this] { SaveToDoFile(); });
    attempt(SavePhoneList, [this] { SavePhoneListFile(); });
    const QString problem = problems.join(QStringLiteral("\n\n"));
    if (problem.isEmpty() || problem == m_idleSaveProblem) {
        m_idleSaveProblem = problem;
        return;
    }
    m_idleSaveProblem = problem;
    throw EDiarixError(problem);
}

void TfrmMainDiarix::ShowConflicts()
{
    QStringList messages;
    for (const TFileConflict &conflict : DataFileConflicts().Take())
        messages.append(conflict.Message());
    if (messages.isEmpty())
        return;
    const QString text = messages.join(QStringLiteral("\n\n"));
    if (m_terminating)
        ReportToSystemLog(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}
