#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;
class QWidget;
class TDiary;
class TFileNotice;
struct TDiaryWrite;

// Between the diary and the window that edits it: writes what was edited
// once the typing pauses, takes in what a sync tool changed in the storage
// folder once it has settled (after that pause while the user types, never
// under the user's fingers), has the window show again what a merge
// changed, and tells in its notice line of the files found changed behind
// the program's back.
class TDiarySync final : public QObject
{
    Q_OBJECT

public:
    // What the sync object asks of the window.
    struct TView
    {
        // Something is being edited that the diary does not hold yet (a
        // phone entry whose editor is open).
        std::function<bool()> Editing;
        // Shows again the parts (TDiary::TPart) that a merge changed.
        std::function<void(int parts)> ShowMerged;
        // The program is ending: nothing may wait for an answer.
        std::function<bool()> Terminating;
    };

    // The notice line goes into noticeParent, for the window to lay out.
    TDiarySync(TDiary &diary, QWidget &window, QWidget *noticeParent, TView view);

    TFileNotice *Notice() const { return m_notice; }
    // Something was edited: it is written at the next pause.
    void NoteEdit();
    // Writes what changed of the parts now, shows what was merged and tells
    // of the conflicts; returns what failed, one message per file. Writing
    // everything leaves no pause to wait for.
    QStringList Save(int parts);
    // Tells of the conflicts that the store met by itself (at a change of
    // month).
    void TellConflicts();
    // Shows the whole text of what the notice line tells, if anything, and
    // empties it: at the close, when the event loop may not run again.
    void ShowConflicts();

private:
    void SaveAfterPause();
    void TakeDiskChanges();
    // Tells of the conflicts and shows again what was merged.
    void Show(TDiaryWrite &written);
    // Shows the problems met, unless they are the ones shown last time: a
    // folder that keeps refusing is told once, not at every pause.
    static void ShowUnlessRepeated(const QStringList &problems, QString &lastShown);

    TDiary &m_diary;
    QWidget &m_window;
    TView m_view;
    TFileNotice *m_notice;
    QTimer *m_pause;
    // Since the first change that is not saved yet: typing without a pause
    // is saved all the same once this gets too old.
    QElapsedTimer m_unsavedSince;
    QString m_saveProblem;
    bool m_diskChangedWhileTyping = false;
    QString m_diskChangeProblem;
};
